// The points of n equal steps from a to b: the points at which areacalc's Simpson sum
// evaluates f and the points of curveplot's table, plot and search grid. Each point is one or
// two Real6 operations in a fixed order, which fixes its last digits:
//     h = (b - a) / n                 one subtraction, one division by n
//     x0 = a,  xn = b
//     x(n-1) = b - h                  computed from b (n of 2 or more)
//     xk = k * h + a                  k odd, below n - 1: afresh from a
//     xk = x(k-1) + h                 k even, below n - 1: one step above the odd point
// Nothing here stops: a step or point beyond the range gives its status and the site of the
// operation that failed, for the caller to stop at or to refuse.
#pragma once

#include <cstdint>

#include "fault.h"
#include "real6.h"

namespace sixbyte {

struct StepValue {
    Real6Result result;
    FaultSite site = FaultSite::none;  // of the failed operation
    bool ok() const { return result.ok(); }
};

// h = (b - a) / n, n >= 1.
StepValue stepWidth(Real6 a, Real6 b, std::int32_t n);

inline StepValue stepValueAt(Real6Result result, FaultSite site) {
    return {result, result.ok() ? FaultSite::none : site};
}

// Point k for an odd k below n - 1: k * h + a. At a fault, site is where it arose (the value
// and the site are kept apart: a loop over many points then passes no structure through
// memory).
inline Real6Result oddStepPoint(Real6 a, Real6 h, std::int32_t k, FaultSite& site) {
    const Real6Result offset = multiply(wholeToReal(k), h);
    if (!offset.ok()) {
        site = FaultSite::realMultiply;
        return offset;
    }
    site = FaultSite::realAdd;
    return add(offset.value, a);
}

// Point k for an even k below n - 1: one step above point k - 1 (a fault arises at
// FaultSite::realAdd).
inline Real6Result evenStepPoint(Real6 h, Real6 before) { return add(before, h); }

// Point k (0 to n) of the steps of width h from a to b; `before` is point k - 1, which an even
// k below n - 1 is formed from. Inline: the loops over many points call it.
inline StepValue stepPoint(Real6 a, Real6 b, Real6 h, std::int32_t n, std::int32_t k,
                           Real6 before) {
    if (k == 0) {
        return {{a}};
    }
    if (k == n) {
        return {{b}};
    }
    if (k == n - 1) {
        return stepValueAt(subtract(b, h), FaultSite::realAdd);
    }
    if (k % 2 == 0) {
        return stepValueAt(evenStepPoint(h, before), FaultSite::realAdd);
    }
    FaultSite site = FaultSite::none;
    const Real6Result point = oddStepPoint(a, h, k, site);
    return stepValueAt(point, site);
}

}  // namespace sixbyte
