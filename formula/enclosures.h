// The formula language's operations and functions over intervals of reals: enclosures of the
// real function each of them denotes, where the language's rules (rules.h) give it a value,
// and where it may have none or may not be continuous. The refusals that are the six-byte
// range's and not the function's (EP beyond 37 ln 10, FACT from 34 on, a power beyond 10^37
// or below 10^-37) are not refusals here: the real value is enclosed. Internal to the engine;
// not installed.
#pragma once

#include <cstdint>
#include <optional>

#include "interval.h"

namespace sixbyte {

// Why the enclosed function may not be a continuous value at every point of the interval.
enum class Gap : std::uint8_t {
    none,
    noValue,   // a point outside a domain (SQRT, LN, LOG, a negative base's non-whole power)
    division,  // a divisor that may be zero, over a dividend that may be zero too
    pole,      // a divisor that may be zero, under a dividend away from zero: no bound on |f|
    jump,      // a jump of INT, FRAC or FACT, or of 0^e, between bounded sides
    overflow,  // a value that may reach 2^127: no Real6 bounds it
};

// The values over an interval: empty when no point has a value (then value means nothing);
// otherwise value holds every value there is, and gap says why some point may have none or
// the function may not be continuous.
struct Enclosure {
    Interval value;
    bool empty = false;
    Gap gap = Gap::none;
};

inline Enclosure noValueAnywhere() noexcept { return {wholeLine(), true, Gap::noValue}; }

// a / b; the divisor's zero refused.
Enclosure encloseQuotient(const Interval& a, const Interval& b) noexcept;
// The power and the fifteen functions but RND (the operand's own gap is the caller's).
Enclosure enclosePower(const Interval& base, const Interval& exponent) noexcept;
Enclosure encloseAbs(const Interval& a) noexcept;
Enclosure encloseSqrt(const Interval& a) noexcept;
Enclosure encloseSin(const Interval& a) noexcept;
Enclosure encloseCos(const Interval& a) noexcept;
Enclosure encloseLn(const Interval& a) noexcept;
Enclosure encloseLog(const Interval& a) noexcept;
Enclosure encloseExp(const Interval& a) noexcept;
Enclosure encloseFactorial(const Interval& a) noexcept;
Enclosure encloseInteger(const Interval& a) noexcept;
Enclosure encloseFraction(const Interval& a) noexcept;
Enclosure encloseDegrees(const Interval& a) noexcept;
Enclosure encloseRadians(const Interval& a) noexcept;
Enclosure encloseArctan(const Interval& a) noexcept;

// One side of a singular point, for an enclosure taken apart there: below it, or from it on.
enum class Side : std::uint8_t { below, above };

// a / b over the part of the divisor below zero, or above it (0 itself has no value): the
// quotient's sign where a's is known. The two sides together are a / b over all of b.
Enclosure encloseQuotientSide(const Interval& a, const Interval& b, Side side) noexcept;
// INT or FRAC over the part of v below the one whole number k where it jumps inside v, or from
// k on; nothing when v (at or above zero) does not hold exactly one such k.
std::optional<Enclosure> encloseJumpSide(bool fraction, const Interval& v, Side side) noexcept;

}  // namespace sixbyte
