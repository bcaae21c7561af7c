// LINPAIR: two simultaneous linear equations in two unknowns, by Cramer's rule.
#pragma once

#include "program.h"

namespace sixbyte::linpair {

extern const ProgramTexts texts;

// The one-page instructions; gives the stop with exit code 0.
Stop showInstructions();

// The main sequence: banner, then the argument count chooses the usage screen, the
// instructions (a lone "?") or the solution (6 or 7 arguments); gives the stop it ends with.
Stop run(const Arguments& arguments);

}  // namespace sixbyte::linpair
