// ZEROFIND's main sequence on arbitrary command lines (see fuzz_program.h). Its work can end
// with the engine's runtime-error stops: nesting (202), overflow (205), truncation (207).
#include "fuzz_program.h"
#include "zerofind.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sixbyte;
    static const fuzz::ProgramUnderTest program{
        .run = programBody<zerofind::program>,
        .banner =
            "\r\nRoot by bisection - by the sixbyte team, (Ver. 1.1a) 3-Nov-88\r\n"
            "sixbyte, 12 Example Road, 00100 Exampletown\r\n",
        .usageLines =
            "Usage: ZEROFIND f(x) {initial value left} {initial value right} [decimals]\r\n"
            "  e.g. ZEROFIND x^2-7*x+5 0 5 5\r\n",
        .name = "ZEROFIND",
        .fewestArguments = 3,
        .mostArguments = 4,
        .exitCodes = {0, faultStackOverflow, faultOverflow, faultInvalidOperation},
    };
    return fuzz::fuzzProgram(program, data, size);
}
