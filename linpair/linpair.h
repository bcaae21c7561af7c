// LINPAIR: two simultaneous linear equations in two unknowns, by Cramer's rule.
#pragma once

#include "program.h"

namespace sixbyte::linpair {

extern const ProgramTexts texts;

// The one-page instructions; stops with exit code 0.
[[noreturn]] void showInstructions();

// The main sequence: banner, then the argument count chooses the usage screen, the
// instructions (a lone "?") or the solution (6 or 7 arguments).
void run(const Arguments& arguments);

}  // namespace sixbyte::linpair
