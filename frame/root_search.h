// The bisection search of zerofind as a pure function: it evaluates, halves and decides, and
// prints nothing and stops nothing. zerofind turns its outcome into the report; curveplot runs
// the very search that a command it prints would start, before it prints the command.
#pragma once

#include <cstdint>
#include <string_view>

#include "fault.h"
#include "formula.h"
#include "real6.h"

namespace sixbyte {

enum class RootStatus : std::uint8_t {
    found,
    sameSign,
    noRootFound,      // the iteration limit
    evaluationFault,  // an evaluation failed: fault holds its report
    arithmeticFault,  // the search's own sum or difference left the range: status and site
};

struct RootSearch {
    Real6 root;  // the end value or midpoint taken as the root; after the limit the last midpoint
    std::int16_t iterations = 0;  // midpoints evaluated (0 when an end value is the root)
    RootStatus status = RootStatus::noRootFound;
    EvaluationFault fault;
    Real6Status arithmetic = Real6Status::ok;
    FaultSite site = FaultSite::none;
};

// A point whose |f| is below this (1E-15) is taken as the root.
Real6 rootValueTolerance();
// An interval narrower than this (1E-10) ends the search.
Real6 rootIntervalTolerance();
inline constexpr std::int16_t rootIterationLimit = 60;

// The search from a to b (a <= b) for the formula ready for evaluation: the ends first (an
// end with |f| below the value tolerance is the root, the right end when both are), then
// same signs end it, then up to rootIterationLimit midpoints. Each iteration tests, in this
// order, the value at the midpoint, the width of the interval whose midpoint it is (fresh
// values at its ends, f(a) before f(b), decide whether the width test ends the search), then
// halves, then counts. It ends at the first fault, as the program that runs it must.
RootSearch bisectRoot(EvaluationContext& context, std::string_view formula, Real6 a, Real6 b);

}  // namespace sixbyte
