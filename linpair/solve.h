// Solving LINPAIR's pair by Cramer's rule, and the report.
#pragma once

#include <cstdint>
#include <string>

#include "arguments.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte::linpair {

struct PairSolution {
    Real6 x1, x2;             // not computed when noSolution is set
    bool noSolution = false;  // |determinant| below 1E-10
};

// det = a1*b2 - a2*b1, x1 = (b2*c1 - b1*c2) / det, x2 = (a1*c2 - a2*c1) / det, each step one
// rounded Real6 operation. The determinant test is absolute: small coefficients can make a
// solvable pair fail it. An overflow gives the runtime-error stop (205).
OrStop<PairSolution> solvePair(const PairArguments& pair);

// The sign ("-" below zero, else "+") and the compact text of |v|, right-aligned in 17
// characters; a longer field is kept whole.
std::string coefficientField(Real6 v, std::int16_t width, std::int16_t decimals);

// Both equation lines, then an empty line.
void writeEquations(const PairArguments& pair, std::int16_t width, std::int16_t decimals);

// An empty line, the equations, then the results or "NO SOLUTION FOUND".
void writePairReport(const PairArguments& pair, const PairSolution& solution);

}  // namespace sixbyte::linpair
