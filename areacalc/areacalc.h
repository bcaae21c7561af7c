// AREACALC: the definite integral of f(x) between two bounds, by Simpson's rule.
#pragma once

#include "program.h"

namespace sixbyte::areacalc {

extern const ProgramTexts texts;

// Both pages of the instructions, with the one line read between them; gives the stop with exit
// code 0.
Stop showInstructions();

// The main sequence: banner, then the argument count chooses the usage screen, the
// instructions (a lone "?") or the integration (3 to 5 arguments); gives the stop it ends with.
Stop run(const Arguments& arguments);

}  // namespace sixbyte::areacalc
