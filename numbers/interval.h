// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// Intervals of reals with Real6 ends, rounded outward: enclosures of the real operations and
// of the real elementary functions.
//
// An Interval [low, high] stands for every real between its ends. Each operation gives an
// interval that holds the exact real result for every choice of reals in its operands: the
// Real6 operations round to nearest, so a correctly rounded result r is within half a unit in
// its last place of the exact value, and one step outward (nextDown, nextUp) encloses it; a
// result flushed to zero (below 2^-128) is enclosed by the smallest values of either sign.
// Where an end would reach 2^127, the interval is the whole line (bounded false): no Real6
// bounds it.

#pragma once

#include <cstdint>

#include "real6.h"

namespace sixbyte {

// The ends cannot show a value between 0 and the smallest Real6: a real result there is
// enclosed from 0 (or from -2^-128) up. sign keeps what the operations know of it anyway: the
// exponential is above zero, a product of values above zero is, and so on.
struct Interval {
    Real6 low;
    Real6 high;
    bool bounded = true;   // false: the whole line, low and high mean nothing
    std::int8_t sign = 0;  // 1: every point above zero, -1: below, whatever the ends say;
                           // 0: as the ends say
};

inline Interval pointInterval(Real6 x) noexcept { return {x, x, true}; }
inline Interval wholeLine() noexcept { return {real6Zero, real6Zero, false}; }

// One unit in the last place up and down; nextUp of the largest value (and nextDown of the
// most negative) leave the range: ok is then false.
Real6Result nextUp(Real6 x) noexcept;
Real6Result nextDown(Real6 x) noexcept;

// The smallest positive Real6, 2^-128.
Real6 smallestReal6() noexcept;

// Whether every point is above zero, below zero; whether zero may be in it. A zero with its
// sign bit set (the negation of a zero) is zero here, though compare puts it below zero.
// The whole line with a sign stands for every value above (or below) zero: e^x beyond 2^127.
inline bool positive(const Interval& a) noexcept {
    return a.sign > 0 || (a.bounded && !isZero(a.low) && a.low > real6Zero);
}
inline bool negative(const Interval& a) noexcept {
    return a.sign < 0 || (a.bounded && !isZero(a.high) && a.high < real6Zero);
}
// 1, -1 or 0 (zero may be in it).
inline int signOf(const Interval& a) noexcept { return positive(a) ? 1 : negative(a) ? -1 : 0; }
// a with the sign its operation proved (none for 0).
inline Interval withSign(Interval a, int sign) noexcept {
    if (sign != 0) {
        a.sign = static_cast<std::int8_t>(sign);
    }
    return a;
}
inline bool holdsZero(const Interval& a) noexcept { return !positive(a) && !negative(a); }
inline bool isPoint(const Interval& a) noexcept {
    return a.bounded && a.sign == 0 && a.low == a.high;
}

Interval hull(const Interval& a, const Interval& b) noexcept;

// The interval of a correctly rounded result widened by ulps units on each side (the whole
// line when the result left the range).
Interval around(Real6Result rounded, int ulps) noexcept;
// The same for a result whose flags are reliable (the elementary functions'): a result without
// flags is exact, the point itself.
Interval aroundFlagged(Real6Result rounded, int ulps) noexcept;

Interval intervalNegate(const Interval& a) noexcept;
Interval intervalAdd(const Interval& a, const Interval& b) noexcept;
Interval intervalSubtract(const Interval& a, const Interval& b) noexcept;
Interval intervalMultiply(const Interval& a, const Interval& b) noexcept;
// The divisor must not hold zero (holdsZero false); otherwise the whole line.
Interval intervalDivide(const Interval& a, const Interval& b) noexcept;
Interval intervalSquare(const Interval& a) noexcept;

// The real number digits * 10^power (digits below 2^63, power from -80 to 80): the Real6
// itself when it is exact, else its nearest neighbours. The whole line outside the range.
Interval decimalInterval(std::uint64_t digits, int power) noexcept;

// The constants pi, ln 10, 180 / pi and pi / 180 as the real numbers.
Interval piInterval() noexcept;
Interval ln10Interval() noexcept;

// The real functions. e^y: the whole line where y may be 127 ln 2 or more.
Interval expInterval(const Interval& y) noexcept;
Interval lnInterval(const Interval& a) noexcept;    // a above zero
Interval sqrtInterval(const Interval& a) noexcept;  // a at or above zero
Interval sinInterval(const Interval& a) noexcept;
Interval cosInterval(const Interval& a) noexcept;
Interval arctanInterval(const Interval& a) noexcept;
// b^k for a whole k of 1 or more, for every real b in base.
Interval naturalPowerInterval(const Interval& base, Real6 k) noexcept;

}  // namespace sixbyte
