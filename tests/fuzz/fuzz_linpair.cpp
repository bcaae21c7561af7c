// LINPAIR's main sequence on arbitrary command lines (see fuzz_program.h). It evaluates no
// formula: its only runtime-error stop is an overflow (205) in solving the pair.
#include "fuzz_program.h"
#include "linpair.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sixbyte;
    static const fuzz::ProgramUnderTest program{
        .run = programBody<linpair::program>,
        .banner =
            "\r\nPair of linear equations - by the sixbyte team, (Ver. 1.1a) \r\n"
            "sixbyte, 12 Example Road, 00100 Exampletown 2-Nov-88\r\n",
        .usageLines =
            "Usage: LINPAIR a1 b1 c1 a2 b2 c2 [decimals]\r\n"
            "  e.g. LINPAIR 5 5 400 200 300 2100 5\r\n",
        .name = "LINPAIR",
        .fewestArguments = 6,
        .mostArguments = 7,
        .exitCodes = {0, faultOverflow},
    };
    return fuzz::fuzzProgram(program, data, size);
}
