#include "linpair.h"

#include "arguments.h"
#include "solve.h"

namespace sixbyte::linpair {

void run(const Arguments& arguments) {
    startProgram(texts, arguments, showInstructions);
    const std::optional<PairArguments> pair = readPairArguments(arguments);
    if (!pair) {
        parameterError(texts);
    }
    // Solving comes first: an overflow stops the program before any line of the report.
    const PairSolution solution = solvePair(*pair);
    writePairReport(*pair, solution);
}

}  // namespace sixbyte::linpair
