// AREACALC: the definite integral of f(x) between two bounds, by Simpson's rule.
#pragma once

#include "program.h"

namespace sixbyte::areacalc {

extern const ProgramTexts texts;

// Both pages of the instructions, with the one line read between them; stops with exit code 0.
[[noreturn]] void showInstructions();

// The main sequence: banner, then the argument count chooses the usage screen, the
// instructions (a lone "?") or the integration (3 to 5 arguments).
void run(const Arguments& arguments);

}  // namespace sixbyte::areacalc
