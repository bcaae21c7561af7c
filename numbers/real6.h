// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// The six-byte real: the one number type of the suite.
//
// A Real6 is a sign, an 8-bit exponent e biased by 129 and a 40-bit significand m
// whose leading bit (bit 39) is always set. For e from 1 to 255 the value is
//     (-1)^sign * 2^(e - 129) * m / 2^39,
// so the magnitudes run from 2^-128 (e = 1, m = 2^39) to 2^126 * (2 - 2^-39).
// e = 0 is zero, and then m is 0 too. Zeros made by reading or arithmetic have no sign;
// a zero with the sign set only arises from negating a zero. There are no infinities
// and no not-a-number values.
//
// Arithmetic rounds to nearest with halfway cases away from zero. Every operation that can
// fail returns its value together with a status (Real6Result): a rounded magnitude of 2^127
// or more is an overflow, a zero divisor a division by zero, a value outside a function's
// domain an invalid operation; the value is then zero. A rounded magnitude below 2^-128
// becomes zero with status ok and the flag real6Underflow (with real6Inexact): the one place
// a nonzero result is flushed to zero is the last step of every operation (round_pack.h). Nothing
// here prints or ends the program: the program frame turns a status into the runtime-error stop
// (stop.h).
//
// Preconditions are asserted (active in the Debug and sanitizer builds).
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "fault.h"

namespace sixbyte {

inline constexpr int real6Bias = 129;
inline constexpr int real6SignificandBits = 40;
inline constexpr int real6MaxExponent = 255;
inline constexpr std::uint64_t real6HiddenBit = std::uint64_t{1} << (real6SignificandBits - 1);
inline constexpr std::uint64_t real6SignificandMask =
    (std::uint64_t{1} << real6SignificandBits) - 1;

// The fields share one 64-bit word, so that a Real6 (and a Real6Result) travels in registers.
// All four are of one type, so that every compiler's layout puts them into that one word.
struct Real6 {
    std::uint64_t significand : real6SignificandBits = 0;  // hidden bit set; 0 for zero
    std::uint64_t exponent : 8 = 0;                        // biased by real6Bias; 0 means zero
    std::uint64_t negative : 1 = 0;                        // the sign bit
    // Unused, always zero (addition relies on it): with it the fields fill the word, which is
    // then copied as one.
    std::uint64_t unused : 15 = 0;
};
static_assert(sizeof(Real6) == sizeof(std::uint64_t));

inline constexpr Real6 real6Zero{};

// A value and what its operation met; value is zero unless status is ok. flags holds
// real6Inexact and real6Underflow (fault.h); the three fields travel in two registers.
struct Real6Result {
    Real6 value;
    Real6Status status = Real6Status::ok;
    std::uint8_t flags = 0;
    bool ok() const noexcept { return status == Real6Status::ok; }
    bool underflowed() const noexcept { return (flags & real6Underflow) != 0; }
    bool inexact() const noexcept { return (flags & real6Inexact) != 0; }
};
static_assert(sizeof(Real6Result) == 2 * sizeof(std::uint64_t));

struct WholeResult {
    std::int32_t value = 0;
    Real6Status status = Real6Status::ok;
    bool ok() const noexcept { return status == Real6Status::ok; }
};

// The small steps are defined here, so that every caller compiles them in place.
inline bool isZero(Real6 x) noexcept { return x.exponent == 0; }

// Builds a value from a sign, a biased exponent (0 to 255) and, for an exponent other than 0,
// a 40-bit significand with its hidden bit set.
inline Real6 makeReal6(bool negative, int exponent, std::uint64_t significand) noexcept {
    assert(exponent >= 0 && exponent <= real6MaxExponent);
    assert(exponent == 0 || (significand >> (real6SignificandBits - 1)) == 1);
    // Built as the word (significand, exponent and sign from the lowest bit; a unit test checks
    // the layout): set one by one, each field would be merged into the word on its own.
    return std::bit_cast<Real6>((std::uint64_t{negative} << (real6SignificandBits + 8)) |
                                (static_cast<std::uint64_t>(exponent) << real6SignificandBits) |
                                (exponent == 0 ? 0 : significand));
}

// flips the sign bit, also of a zero
inline Real6 negate(Real6 x) noexcept {
    x.negative = !x.negative;
    return x;
}

// clears the sign bit
inline Real6 absolute(Real6 x) noexcept {
    x.negative = false;
    return x;
}

// Magnitude order, ignoring signs: -1, 0 or 1; exponent first, then significand.
inline int compareMagnitude(Real6 a, Real6 b) noexcept {
    if (a.exponent != b.exponent) {
        return a.exponent < b.exponent ? -1 : 1;
    }
    if (isZero(a)) {
        return 0;  // e = 0 is zero, whatever the significand field holds
    }
    if (a.significand != b.significand) {
        return a.significand < b.significand ? -1 : 1;
    }
    return 0;
}

// The four operations. In a sum a zero second operand gives the first unchanged (x - 0 is x,
// 0 - 0 the zero without sign); otherwise a zero first operand gives the second unchanged.
// Overflow in each; divide also reports a zero divisor (then also for a zero dividend).
Real6Result add(Real6 a, Real6 b) noexcept;
Real6Result subtract(Real6 a, Real6 b) noexcept;
Real6Result multiply(Real6 a, Real6 b) noexcept;
Real6Result divide(Real6 a, Real6 b) noexcept;

// x * 2^power as multiply gives it for the factor 2^power (0 <= power <= 126): exact, zero for
// a zero x, an overflow from 2^127 on. Inline, for loops that weight many values.
inline Real6Result multiplyByPowerOfTwo(Real6 x, int power) noexcept {
    assert(power >= 0 && power <= 126);
    if (isZero(x)) {
        return {real6Zero, Real6Status::ok};
    }
    const int exponent = static_cast<int>(x.exponent) + power;
    if (exponent > real6MaxExponent) {
        return {real6Zero, Real6Status::overflow};
    }
    // Within the range the exponent field takes the power without a carry.
    return {std::bit_cast<Real6>(std::bit_cast<std::uint64_t>(x) +
                                 (static_cast<std::uint64_t>(power) << real6SignificandBits)),
            Real6Status::ok};
}

// -1, 0 or 1. Differing sign bits: the signed value is the smaller, zeros included.
inline int compare(Real6 a, Real6 b) noexcept {
    if (a.negative != b.negative) {
        return a.negative ? -1 : 1;
    }
    const int order = compareMagnitude(a, b);
    return a.negative ? -order : order;
}
inline bool operator<(Real6 a, Real6 b) noexcept { return compare(a, b) < 0; }
inline bool operator>(Real6 a, Real6 b) noexcept { return compare(a, b) > 0; }
inline bool operator<=(Real6 a, Real6 b) noexcept { return compare(a, b) <= 0; }
inline bool operator>=(Real6 a, Real6 b) noexcept { return compare(a, b) >= 0; }
inline bool operator==(Real6 a, Real6 b) noexcept { return compare(a, b) == 0; }

// Always exact (31 bits at most).
inline Real6 wholeToReal(std::int32_t n) noexcept {
    if (n == 0) {
        return real6Zero;
    }
    const std::uint32_t magnitude =
        n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    const auto length = static_cast<int>(std::bit_width(magnitude));
    return makeReal6(n < 0, real6Bias + length - 1,
                     std::uint64_t{magnitude} << (real6SignificandBits - length));
}

// Drops the fraction; invalid operation when the result is outside the 32-bit range.
WholeResult truncateToWhole(Real6 x) noexcept;
// Drops the fraction and stays a real, for any magnitude; a zero result has no sign.
Real6 integerPart(Real6 x) noexcept;

// Elementary functions, each rounded to a Real6.
Real6Result squareRoot(Real6 x) noexcept;  // x below zero: invalid operation
Real6Result naturalLog(Real6 x) noexcept;  // x zero or below: invalid operation
// |x| / ln 2 of 127 or more: overflow; negative x as 1 / e^|x|, and so from x = -127 ln 2 on an
// overflow too, flagged real6Underflow: e^x is then below about 2^-127 (below 2^-128 from
// x < -128 ln 2, about -88.72), a value below the range rather than beyond it.
Real6Result exponential(Real6 x) noexcept;
Real6Result sine(Real6 x) noexcept;
Real6Result cosine(Real6 x) noexcept;  // the sine of pi/2 - x
Real6Result arctangent(Real6 x) noexcept;

// Constants, each the Real6 nearest to the number (ln 10 is also what naturalLog gives).
Real6 piReal() noexcept;
Real6 ln10Real() noexcept;

}  // namespace sixbyte
