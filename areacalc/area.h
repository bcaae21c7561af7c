// The work of areacalc: its arguments, the integral display, Simpson's rule and the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formula_program.h"
#include "program.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte::areacalc {

inline constexpr std::int32_t maxIntervals = 10000;

struct AreaArguments {
    ProgramFormula formula;  // filled in after the number arguments
    Real6 lowerBound;
    Real6 upperBound;            // lowerBound < upperBound
    std::int16_t intervals = 0;  // even, 2 to maxIntervals
    std::int16_t decimals = 0;
};

// Reads arguments 2 to 5 (3 to 5 arguments in all): the bounds after the leading-point
// completion and their order, the intervals ("100" when not given) and the decimals ("5").
// The first fault is reported with the echo line and a caret, columns counted on the texts
// as typed; nothing is given after a fault.
std::optional<AreaArguments> readAreaArguments(const Arguments& arguments);

// The composite Simpson sum of the formula (ready for evaluation) from a to b with n
// intervals, or the stop at a failed evaluation or an overflow.
OrStop<Real6> integrateSimpson(EvaluationContext& context, std::string_view formula, Real6 a,
                               Real6 b, std::int16_t n);

// The display, the integration and the result line; gives the program's stop.
Stop writeAreaReport(const AreaArguments& area);

}  // namespace sixbyte::areacalc
