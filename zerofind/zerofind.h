// ZEROFIND: a root of f(x) = 0 between two initial values, by bisection.
#pragma once

#include "program.h"

namespace sixbyte::zerofind {

extern const ProgramTexts texts;

// Both pages of the instructions, with the one line read between them; gives the stop with exit
// code 0.
Stop showInstructions();

// The main sequence: banner, then the argument count chooses the usage screen, the
// instructions (a lone "?") or the search (3 or 4 arguments); gives the stop it ends with.
Stop run(const Arguments& arguments);

}  // namespace sixbyte::zerofind
