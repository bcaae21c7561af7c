// LINPAIR: two simultaneous linear equations in two unknowns, by Cramer's rule (solvePair),
// and the report.
#pragma once

#include <cstdint>
#include <string>

#include "methods.h"
#include "program.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte::linpair {

// The pair and the decimals D of the report (0 or more: fixed form with D decimals; below 0:
// exponential form).
struct PairArguments {
    LinearPair pair;
    std::int16_t decimals = 0;
};

// The program: banner, then the argument count chooses the usage screen, the one-page
// instructions (a lone "?") or the solution (6 or 7 arguments).
extern const ProgramDescription<PairArguments> program;

// Reads arguments 1 to 6 as reals (a text that begins with "." gets a "0" in front) and
// argument 7, or "5" when there are only six, as a whole number whose low 16 bits are the
// decimals. The first faulty text is reported by an empty line, the echo line of all seven
// texts as read and a caret under the character where reading stopped. Needs 6 or 7
// arguments.
OrStop<PairArguments> readPairArguments(const Arguments& arguments);

// The solve, then the report; an overflow gives the runtime-error stop (205) before any line
// of the report. Gives the program's stop.
Stop solveAndReport(const PairArguments& arguments);

// The sign ("-" below zero, else "+") and the compact text of |v|, right-aligned in 17
// characters; a longer field is kept whole.
std::string coefficientField(Real6 v, std::int16_t width, std::int16_t decimals);

}  // namespace sixbyte::linpair
