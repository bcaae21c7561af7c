#include "linpair.h"

#include "arguments.h"
#include "solve.h"

namespace sixbyte::linpair {

Stop run(const Arguments& arguments) {
    if (const std::optional<Stop> stop = startProgram(texts, arguments, showInstructions)) {
        return *stop;
    }
    const std::optional<PairArguments> pair = readPairArguments(arguments);
    if (!pair) {
        return parameterError(texts);
    }
    // Solving comes first: an overflow stops the program before any line of the report.
    const OrStop<PairSolution> solution = solvePair(*pair);
    if (solution.stopped()) {
        return solution.stop();
    }
    writePairReport(*pair, *solution);
    return stopProgram();
}

}  // namespace sixbyte::linpair
