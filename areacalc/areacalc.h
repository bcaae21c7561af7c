// AREACALC: the definite integral of f(x) between two bounds, by Simpson's rule (simpsonSum).
#pragma once

#include <cstdint>

#include "formula_program.h"
#include "program.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte::areacalc {

inline constexpr std::int32_t maxIntervals = 10000;

struct AreaArguments {
    ProgramFormula formula;
    Real6 lowerBound;
    Real6 upperBound;            // lowerBound < upperBound
    std::int16_t intervals = 0;  // even, 2 to maxIntervals
    std::int16_t decimals = 0;
};

// The program: banner, then the argument count chooses the usage screen, the instructions
// (a lone "?", two pages with the one line read between them) or the integration (3 to 5
// arguments).
extern const ProgramDescription<AreaArguments> program;

// Reads arguments 2 to 5 (3 to 5 arguments in all): the bounds after the leading-point
// completion and their order, the intervals ("100" when not given) and the decimals ("5");
// then the formula (prepareFormula). The first fault of a number is reported with the echo
// line and a caret, columns counted on the texts as typed.
OrStop<AreaArguments> readAreaArguments(const Arguments& arguments);

// The display, the integration and the result line; gives the program's stop.
Stop writeAreaReport(const AreaArguments& area);

}  // namespace sixbyte::areacalc
