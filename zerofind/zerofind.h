// ZEROFIND: a root of f(x) = 0 between two initial values, by bisection (bisectRoot), and the
// report of what the search found.
#pragma once

#include <cstdint>

#include "formula_program.h"
#include "methods.h"
#include "program.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte::zerofind {

struct RootArguments {
    ProgramFormula formula;
    Real6 left;
    Real6 right;  // left <= right
    std::int16_t decimals = 0;
};

// The program: banner, then the argument count chooses the usage screen, the instructions
// (a lone "?", two pages with the one line read between them) or the search (3 or 4
// arguments).
extern const ProgramDescription<RootArguments> program;

// Reads arguments 2 to 4 (3 or 4 arguments in all): the initial values after the
// leading-point completion, their order, and the decimals ("5" when not given); then the
// formula (prepareFormula). The first fault of a number is reported with the echo line and a
// caret, columns counted on the texts as typed.
OrStop<RootArguments> readRootArguments(const Arguments& arguments);

// "Solving F = 0", the search and its report; gives the program's stop.
Stop findRoot(const RootArguments& root);

// The report of a search that ended without a fault; gives the program's stop (a failed
// evaluation of the report's values ends it).
Stop writeRootReport(EvaluationContext& context, const RootArguments& root,
                     const RootSearch& search);

}  // namespace sixbyte::zerofind
