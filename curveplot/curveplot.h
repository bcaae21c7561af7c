// CURVEPLOT: a table and a plot of f(x) over a range, and the steps where a root or a pole
// lies, each root with the zerofind command that finds it.
#pragma once

#include "program.h"

namespace sixbyte::curveplot {

extern const ProgramTexts texts;

// The instructions, one page with no pause; gives the stop with exit code 0.
Stop showInstructions();

// The main sequence: banner, then the argument count chooses the usage screen, the
// instructions (a lone "?") or the table and plot (3 to 5 arguments); gives the stop it ends with.
Stop run(const Arguments& arguments);

}  // namespace sixbyte::curveplot
