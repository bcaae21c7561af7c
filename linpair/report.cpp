/*
 * Writes LINPAIR's report after the solve: solveAndReport runs solvePair on the pair and turns a
 * failed step into the program's stop before anything is printed. Otherwise it writes an empty
 * line, both equations, then either X1 and X2 or "NO SOLUTION FOUND". coefficientField writes each
 * sign apart from its magnitude, so the coefficients line up in 17-character fields.
 */
#include "console.h"
#include "linpair.h"
#include "numtext.h"
#include "stop.h"

namespace sixbyte::linpair {
namespace {

constexpr std::size_t coefficientFieldWidth = 17;
// Negative decimals print the 17-character exponential form right-aligned in this width.
constexpr std::int16_t exponentialWidth = 18;

void writeEquationLine(Real6 a, Real6 b, Real6 c, std::int16_t width, std::int16_t decimals) {
    writeText(coefficientField(a, width, decimals));
    writeText("X1 ");
    writeText(coefficientField(b, width, decimals));
    writeText("X2 = ");
    writeLine(coefficientField(c, width, decimals));
}

// Both equation lines, then an empty line.
void writeEquations(const LinearPair& pair, std::int16_t width, std::int16_t decimals) {
    writeEquationLine(pair.a1, pair.b1, pair.c1, width, decimals);
    writeEquationLine(pair.a2, pair.b2, pair.c2, width, decimals);
    endLine();
}

}  // namespace

std::string coefficientField(Real6 v, std::int16_t width, std::int16_t decimals) {
    // For example, -2.5 gives "-" followed by the text of 2.5, padded on the left to 17
    // characters.
    std::string field(v < real6Zero ? "-" : "+");
    field += compactRealText(absolute(v), width, decimals);
    // A field of 17 characters or more is left as it is, so a long fixed form widens its line
    // instead of being cut.
    if (field.size() < coefficientFieldWidth) {
        field.insert(0, coefficientFieldWidth - field.size(), ' ');
    }
    return field;
}

Stop solveAndReport(const PairArguments& arguments) {
    // Solving comes first: an overflow stops the program before any line of the report.
    const PairSolution solution = solvePair(arguments.pair);
    if (solution.fault.failed()) {
        return faultStop(solution.fault);
    }
    // Zero or more decimals pass width 0, and negative decimals pass the 18-wide field of the
    // exponential form.
    const std::int16_t width = arguments.decimals < 0 ? exponentialWidth : 0;
    endLine();
    writeEquations(arguments.pair, width, arguments.decimals);
    if (solution.noSolution) {
        writeLine("NO SOLUTION FOUND");
        return stopProgram();
    }
    writeResultLine("X1 = ", solution.x1, width, arguments.decimals);
    writeResultLine("X2 = ", solution.x2, width, arguments.decimals);
    return stopProgram();
}

}  // namespace sixbyte::linpair
