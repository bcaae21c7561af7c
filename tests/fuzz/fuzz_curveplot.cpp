// CURVEPLOT's main sequence on arbitrary command lines (see fuzz_program.h). A point where f
// has no value is a row of the table, so its work ends with exit code 0, or with the nesting
// stop (202) that it reports for the formula as zerofind does.
#include "curveplot.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sixbyte;
    static const fuzz::ProgramUnderTest program{
        .run = programBody<curveplot::program>,
        .banner =
            "\r\nTable and plot of f(x) - by the sixbyte team, (Ver. 1.0a) 5-Nov-88\r\n"
            "sixbyte, 12 Example Road, 00100 Exampletown\r\n",
        .usageLines =
            "Usage: CURVEPLOT f(x) {from} {to} [steps] [decimals]\r\n"
            "  e.g. CURVEPLOT x^2-7*x+5 0 10 10 5\r\n",
        .name = "CURVEPLOT",
        .fewestArguments = 3,
        .mostArguments = 5,
        .exitCodes = {0, faultStackOverflow},
    };
    return fuzz::fuzzProgram(program, data, size);
}
