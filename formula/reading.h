// What the reading of a formula text (evaluate.cpp) and its recording (prepared.cpp) share:
// the limits of the reading and the steps of RND. Internal to the formula engine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formula.h"

namespace sixbyte::reading {

// The end mark: current holds it once position has passed the end of the text.
inline constexpr char endMark = '\r';

// A text that still holds an X may be at most this long before each replacement, so the
// longest substituted text is 235 - 1 + 17 = 251 characters.
inline constexpr std::size_t longestTextBeforeReplacement = 235;

// Nesting is bounded by a fixed budget that stands for the evaluator's fixed stack, so the
// limits are the same on every machine and the real stack is never what runs out. An open
// function-name lookup is costly, a parenthesis level cheap: three lookups and twelve more
// parenthesis levels fit (135), a fourth lookup never does (160), and parentheses alone
// nest up to 150 deep.
inline constexpr int nestingBudget = 150;
inline constexpr int lookupCost = 40;
inline constexpr int parenthesisCost = 1;

// n! overflows a Real6 from here on (33! is about 8.68E36, 34! about 2.95E38).
inline constexpr std::int32_t firstFactorialOutOfRange = 34;

// ln(10^37), the bound on the logarithm of a power and on the argument of EP.
inline Real6 largestLogarithm() {
    static const Real6 limit = multiply(ln10Real(), wholeToReal(37)).value;
    return limit;
}

// The Real6 of a whole number below 2^40 in magnitude, exactly.
inline Real6 exactReal(std::int64_t n) {
    const Real6 magnitude = nearestToWhole(static_cast<WideWhole>(n < 0 ? -n : n)).value;
    return n < 0 ? negate(magnitude) : magnitude;
}

// The next value in [0, 1): the stepped seed / 2^32, exact in a Real6.
inline Real6 nextRandom(EvaluationContext& context) {
    constexpr std::uint32_t randomMultiplier = 134775813;
    constexpr int randomSeedBits = 32;
    context.randomSeed = context.randomSeed * randomMultiplier + 1;  // mod 2^32
    const Real6 seed = exactReal(context.randomSeed);
    return isZero(seed) ? seed : makeReal6(false, seed.exponent - randomSeedBits, seed.significand);
}

}  // namespace sixbyte::reading
