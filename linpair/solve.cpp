/*
 * Solves LINPAIR's pair by Cramer's rule and writes the report. solvePair gives either the
 * solution or the stop of its first failed Real6 step. writePairReport is given a solution that
 * has already been computed; it prints the equations through coefficientField, then X1 and X2 or
 * "NO SOLUTION FOUND".
 */
#include "solve.h"

#include "console.h"
#include "numtext.h"
#include "stop.h"

namespace sixbyte::linpair {
namespace {

constexpr std::size_t coefficientFieldWidth = 17;
// Negative decimals print the 17-character exponential form right-aligned in this width.
constexpr std::int16_t exponentialWidth = 18;

// The Real6 nearest to 1E-10.
Real6 determinantThreshold() {
    // This static local is computed on the first call and reused after that.
    static const Real6 threshold = powerOfTen(-10);
    return threshold;
}

void writeEquationLine(Real6 a, Real6 b, Real6 c, std::int16_t width, std::int16_t decimals) {
    writeText(coefficientField(a, width, decimals));
    writeText("X1 ");
    writeText(coefficientField(b, width, decimals));
    writeText("X2 = ");
    writeLine(coefficientField(c, width, decimals));
}

}  // namespace

OrStop<PairSolution> solvePair(const PairArguments& pair) {
    // The operands and their order are fixed: they decide the rounding of every step, and
    // the first that overflows is the one reported.
    RealSteps steps;
    // The determinant is q - p = a1*b2 - a2*b1. For 5 5 400 / 200 300 2100: q = 1500, p = 1000,
    // det = 500, x1 = (120000 - 10500) / 500 = 219, x2 = (10500 - 80000) / 500 = -139.
    const Real6 p = steps.multiply(pair.a2, pair.b1);
    const Real6 q = steps.multiply(pair.a1, pair.b2);
    const Real6 determinant = steps.subtract(q, p);
    // The fault check comes before the threshold test, so a failed determinant is never compared.
    if (steps.failed()) {
        return steps.stop();
    }
    // Below the threshold the pair counts as having no solution: x1 and x2 stay zero and no
    // further step runs.
    if (absolute(determinant) < determinantThreshold()) {
        return PairSolution{real6Zero, real6Zero, true};
    }
    const Real6 b1c2 = steps.multiply(pair.b1, pair.c2);
    const Real6 b2c1 = steps.multiply(pair.b2, pair.c1);
    const Real6 x1 = steps.divide(steps.subtract(b2c1, b1c2), determinant);
    const Real6 a2c1 = steps.multiply(pair.a2, pair.c1);
    const Real6 a1c2 = steps.multiply(pair.a1, pair.c2);
    const Real6 x2 = steps.divide(steps.subtract(a1c2, a2c1), determinant);
    // A single check after all six steps reports the first of them that failed.
    if (steps.failed()) {
        return steps.stop();
    }
    return PairSolution{x1, x2, false};
}

std::string coefficientField(Real6 v, std::int16_t width, std::int16_t decimals) {
    std::string field(v < real6Zero ? "-" : "+");
    field += compactRealText(absolute(v), width, decimals);
    if (field.size() < coefficientFieldWidth) {
        field.insert(0, coefficientFieldWidth - field.size(), ' ');
    }
    return field;
}

void writeEquations(const PairArguments& pair, std::int16_t width, std::int16_t decimals) {
    writeEquationLine(pair.a1, pair.b1, pair.c1, width, decimals);
    writeEquationLine(pair.a2, pair.b2, pair.c2, width, decimals);
    endLine();
}

void writePairReport(const PairArguments& pair, const PairSolution& solution) {
    // Fixed forms get width 0; negative decimals get the 18-wide exponential field.
    const std::int16_t width = pair.decimals < 0 ? exponentialWidth : 0;
    endLine();
    writeEquations(pair, width, pair.decimals);
    if (solution.noSolution) {
        writeLine("NO SOLUTION FOUND");
        return;
    }
    // Unlike the coefficients, the results carry no separate sign and no 17-character padding.
    writeText("X1 = ");
    writeReal(solution.x1, width, pair.decimals);
    endLine();
    writeText("X2 = ");
    writeReal(solution.x2, width, pair.decimals);
    endLine();
}

}  // namespace sixbyte::linpair
