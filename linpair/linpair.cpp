#include "linpair.h"

#include "arguments.h"
#include "solve.h"

namespace sixbyte::linpair {

void run(const Arguments& arguments) {
    startProgram(texts, arguments, showInstructions);
    const PairReading reading = readPairArguments(arguments);
    if (reading.failed) {
        parameterError(texts);
    }
    // Solving comes first: an overflow stops the program before any line of the report.
    const PairSolution solution = solvePair(reading.pair);
    writePairReport(reading.pair, solution);
}

}  // namespace sixbyte::linpair
