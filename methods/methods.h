// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// The numerical methods of the suite over Real6 values and a prepared formula: the sign test,
// the points of n equal steps, the bisection search, Simpson's composite sum and the solve of
// a pair of linear equations by Cramer's rule. Each is a pure function: it gives its outcome
// and its first fault, and prints nothing and ends nothing; the programs turn the outcome
// into their reports and a fault into their stop.
//
// Every step is one rounded Real6 operation in the order written here: the order fixes the
// last digits, and the programs' outputs depend on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fault.h"
#include "formula.h"
#include "real6.h"
#include "real_steps.h"

namespace sixbyte {

// --- Signs ----------------------------------------------------------------------------------

// Whether one value is below zero and the other above it; a value of exactly zero has no sign.
inline bool oppositeSigns(Real6 u, Real6 v) noexcept {
    return (u < real6Zero && v > real6Zero) || (u > real6Zero && v < real6Zero);
}

// --- Faults -----------------------------------------------------------------------------------

// The first fault of a method that evaluates a formula: a failed evaluation of f (its fault,
// with the report it gives), or a failed number step of the method's own (status and site).
struct MethodFault {
    EvaluationFault evaluation;  // kind none when every evaluation gave a value
    StepFault step;
    bool failed() const noexcept { return evaluation.kind != FaultKind::none || step.failed(); }
};

// --- The points of n equal steps from a to b ------------------------------------------------
// Each point is one or two Real6 operations in a fixed order, which fixes its last digits:
//     h = (b - a) / n                 one subtraction, one division by n
//     x0 = a,  xn = b
//     x(n-1) = b - h                  computed from b (n of 2 or more)
//     xk = k * h + a                  k odd, below n - 1: afresh from a
//     xk = x(k-1) + h                 k even, below n - 1: one step above the odd point
// They are the points at which simpsonSum evaluates f.

// h = (b - a) / n, n >= 1.
RealStep stepWidth(Real6 a, Real6 b, std::int32_t n) noexcept;

// Point k for an odd k below n - 1: k * h + a. At a fault, site is where it arose (the value
// and the site are kept apart, so that a loop over many points passes no structure through
// memory).
inline Real6Result oddStepPoint(Real6 a, Real6 h, std::int32_t k, FaultSite& site) noexcept {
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
inline Real6Result evenStepPoint(Real6 h, Real6 before) noexcept { return add(before, h); }

// Point k (0 to n) of the steps of width h from a to b; `before` is point k - 1, which an even
// k below n - 1 is formed from.
inline RealStep stepPoint(Real6 a, Real6 b, Real6 h, std::int32_t n, std::int32_t k,
                          Real6 before) noexcept {
    if (k == 0) {
        return {a, {}};
    }
    if (k == n) {
        return {b, {}};
    }
    if (k == n - 1) {
        return realStep(subtract(b, h), FaultSite::realAdd);
    }
    if (k % 2 == 0) {
        return realStep(evenStepPoint(h, before), FaultSite::realAdd);
    }
    FaultSite site = FaultSite::none;
    const Real6Result point = oddStepPoint(a, h, k, site);
    return realStep(point, site);
}

// All n + 1 points (n >= 1), or nothing when a step or a point lies beyond the range of Real6.
std::optional<std::vector<Real6>> stepPoints(Real6 a, Real6 b, std::int32_t n);

// --- Bisection ------------------------------------------------------------------------------

enum class RootStatus : std::uint8_t {
    found,
    sameSign,
    noRootFound,  // the iteration limit
    fault,        // an evaluation or the search's own sum or difference failed
};

struct RootSearch {
    Real6 root;  // the end value or midpoint taken as the root; after the limit the last midpoint
    std::int16_t iterations = 0;  // midpoints evaluated (0 when an end value is the root)
    RootStatus status = RootStatus::noRootFound;
    MethodFault fault;  // status fault: the first fault
};

// A point whose |f| is below this (1E-15) is taken as the root.
Real6 rootValueTolerance() noexcept;
// An interval narrower than this (1E-10) ends the search.
Real6 rootIntervalTolerance() noexcept;
inline constexpr std::int16_t rootIterationLimit = 60;

// The search from a to b (a <= b) for the formula ready for evaluation (checked, upper-cased,
// completed): the ends first (an end with |f| below the value tolerance is the root, the
// right end when both are), then same signs end it, then up to rootIterationLimit midpoints.
// Each iteration tests, in this order, the value at the midpoint, the width of the interval
// whose midpoint it is (fresh values at its ends, f(a) before f(b), decide whether the width
// test ends the search), then halves, then counts. It ends at the first fault.
RootSearch bisectRoot(EvaluationContext& context, std::string_view formula, Real6 a, Real6 b);
// The same search for a formula already prepared: a program that evaluates f elsewhere too
// runs its searches on the PreparedFormula it has rather than preparing the text anew.
RootSearch bisectRoot(EvaluationContext& context, const PreparedFormula& formula, Real6 a, Real6 b);

// --- Simpson's rule -------------------------------------------------------------------------

struct SimpsonSum {
    Real6 value;  // zero after a fault
    MethodFault fault;
};

// The composite Simpson sum of the formula (ready for evaluation) from a to b with n intervals
// (n even, 2 or more): h/3 * (f(a) + 4 f(x1) + 2 f(x2) + ... + 4 f(x(n-1)) + f(b)), summed
// ((4 f1 + sum) + 2 f2) a pair of points at a time from x1 up, then 4 f(b - h), f(b) and f(a)
// are added, then the total is multiplied by h and divided by 3. f is evaluated at x1, x2,
// ..., x(n-2), then at b - h, b and a; the sum ends at the first fault, before the next point
// is evaluated. poll, when given, is called every 32 points: a program looks for a keyboard
// break there.
SimpsonSum simpsonSum(EvaluationContext& context, std::string_view formula, Real6 a, Real6 b,
                      std::int32_t n, void (*poll)() = nullptr);

// --- Cramer's rule ----------------------------------------------------------------------------

// a1*x1 + b1*x2 = c1, a2*x1 + b2*x2 = c2
struct LinearPair {
    Real6 a1, b1, c1;
    Real6 a2, b2, c2;
};

struct PairSolution {
    Real6 x1, x2;             // not computed when noSolution is set or after a fault
    bool noSolution = false;  // |determinant| below 1E-10
    StepFault fault;          // the first step that overflowed or divided by zero
};

// det = a1*b2 - a2*b1, x1 = (b2*c1 - b1*c2) / det, x2 = (a1*c2 - a2*c1) / det, each step one
// rounded Real6 operation. The determinant test is absolute: small coefficients can make a
// solvable pair fail it.
PairSolution solvePair(const LinearPair& pair) noexcept;

}  // namespace sixbyte
