// The work of zerofind: its arguments, the bisection search and the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formula_program.h"
#include "program.h"
#include "real6.h"
#include "root_search.h"
#include "stop.h"

namespace sixbyte::zerofind {

struct RootArguments {
    ProgramFormula formula;  // filled in after the number arguments
    Real6 left;
    Real6 right;  // left <= right
    std::int16_t decimals = 0;
};

// Reads arguments 2 to 4 (3 or 4 arguments in all): the initial values after the
// leading-point completion, their order, and the decimals ("5" when not given). The first
// fault is reported with the echo line and a caret, columns counted on the texts as typed,
// and nothing is given.
std::optional<RootArguments> readRootArguments(const Arguments& arguments);

// The search of bisectRoot, or the stop when an evaluation fails (after its report) or the
// search's own arithmetic overflows.
OrStop<RootSearch> searchRoot(EvaluationContext& context, std::string_view formula, Real6 a,
                              Real6 b);
// The report; gives the program's stop (a failed evaluation of the report's values ends it).
Stop writeRootReport(EvaluationContext& context, const RootArguments& root,
                     const RootSearch& search);

}  // namespace sixbyte::zerofind
