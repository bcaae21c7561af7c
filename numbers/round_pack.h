// The last step of every Real6 operation, shared by the arithmetic (real6.cpp), the
// elementary functions (elementary.cpp) and the number texts (numtext.cpp); and the check of
// a claim that an operation cannot fail. Private to the library: not installed.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "real6.h"
#include "wide_whole.h"

namespace sixbyte::detail {

inline int bitLength(std::uint64_t v) { return 64 - std::countl_zero(v); }

inline int bitLength(WideWhole v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return bitLength(static_cast<std::uint64_t>(v));
}

// A whole number of at most 40 bits, which a Real6 holds exactly: no rounding to do.
inline Real6 exactWhole(bool negative, std::uint64_t magnitude) {
    assert(magnitude >> real6SignificandBits == 0);
    if (magnitude == 0) {
        return real6Zero;
    }
    const int length = bitLength(magnitude);
    return makeReal6(negative, real6Bias + length - 1,
                     magnitude << (real6SignificandBits - length));
}

// The one step every operation ends in: a sign and a magnitude already rounded to 40 bits,
// significand * 2^power with the significand in [2^39, 2^40), become a Real6, the range
// checked on the rounded value: from 2^127 on an overflow, below 2^-128 zero with status ok.
// The rounding is the operation's: a whole number's in roundAndPack below, a fixed-point
// value's within its error bound in the elementary functions.
[[gnu::always_inline]] inline Real6Result pack(bool negative, std::uint64_t significand,
                                               int power) {
    assert(significand >> (real6SignificandBits - 1) == 1);
    // significand * 2^power = 2^(power + 39) * significand / 2^39.
    const int exponent = power + (real6SignificandBits - 1) + real6Bias;
    if (exponent > real6MaxExponent) {
        return {real6Zero, Real6Status::overflow};
    }
    if (exponent < 1) {
        return {real6Zero, Real6Status::ok};
    }
    return {makeReal6(negative, exponent, significand), Real6Status::ok};
}

// An exact magnitude m * 2^scale (m a whole number of 64 or 128 bits) rounded to 40 bits,
// halfway cases away from zero (up exactly when the dropped part is at least half, then
// renormalised after a carry), and packed. Zero gives zero.
// Always inlined: it is the tail of every arithmetic operation.
template <class Whole>
[[gnu::always_inline]] inline Real6Result roundAndPack(bool negative, Whole m, int scale) {
    if (m == 0) {
        return {real6Zero, Real6Status::ok};
    }
    const int shift = bitLength(m) - real6SignificandBits;
    if (shift > 0) {
        // The dropped part is at least half exactly when its highest bit is set.
        const bool roundUp = ((m >> (shift - 1)) & 1) != 0;
        m >>= shift;
        scale += shift;
        if (roundUp) {
            ++m;
            if (m >> real6SignificandBits != 0) {  // carried into a new bit
                m >>= 1;
                ++scale;
            }
        }
    } else {
        m <<= -shift;
        scale += shift;
    }
    return pack(negative, static_cast<std::uint64_t>(m), scale);
}

// The value of an operation that cannot fail where it is called (the caller says why); the
// claim is asserted, and so checked in the Debug and sanitizer builds.
template <class Result>
auto assumeOk(const Result& result) {
    assert(result.ok());
    return result.value;
}

}  // namespace sixbyte::detail
