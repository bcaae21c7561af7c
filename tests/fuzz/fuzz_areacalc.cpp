// AREACALC's main sequence on arbitrary command lines (see fuzz_program.h). Its work can end
// with the engine's runtime-error stops: nesting (202), overflow (205), truncation (207).
#include "areacalc.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sixbyte;
    static const fuzz::ProgramUnderTest program{
        .run = programBody<areacalc::program>,
        .banner =
            "\r\nIntegral by Simpson's rule - by the sixbyte team, (Ver. 1.1a) 3-Nov-88\r\n"
            "sixbyte, 12 Example Road, 00100 Exampletown\r\n",
        .usageLines =
            "Usage: AREACALC f(x) {lower bound} {upper bound} [intervals] [decimals]\r\n"
            "  e.g. AREACALC x+ln(x) 1 2.7182818 100 5\r\n",
        .name = "AREACALC",
        .fewestArguments = 3,
        .mostArguments = 5,
        .exitCodes = {0, faultStackOverflow, faultOverflow, faultInvalidOperation},
    };
    return fuzz::fuzzProgram(program, data, size);
}
