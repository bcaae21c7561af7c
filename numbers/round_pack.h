// The last step of every Real6 operation, shared by the arithmetic (real6.cpp), the
// elementary functions (elementary.cpp) and the number texts (numtext.cpp); and the check of
// a claim that an operation cannot fail. Private to the library: not installed.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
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

// The sign bit of a Real6's word (bit 48; a unit test checks the layout).
inline constexpr std::uint64_t signField = std::uint64_t{1} << (real6SignificandBits + 8);

// The rounding of every Real6 result, written once. k holds a magnitude's leading 41 bits: its
// leading 40 and the first bit below them (2^40 <= k < 2^41). Rounded to nearest with halfway
// cases away from zero, that is up exactly when that bit is set, they are (k + 1) / 2: below
// 2^40, or 2^40 itself after a carry out of the 40 bits.
[[gnu::always_inline]] inline std::uint64_t roundHalfUp(std::uint64_t k) { return (k + 1) >> 1; }

// The same, renormalised after a carry: a significand in [2^39, 2^40) and carry 1 when the
// carry raised the power by one (the significand is then 2^39), else 0.
struct RoundedSignificand {
    std::uint64_t significand;
    int carry;
};
[[gnu::always_inline]] inline RoundedSignificand roundSignificand(std::uint64_t k) {
    assert(k >> real6SignificandBits == 1);
    const std::uint64_t rounded = roundHalfUp(k);
    const auto carry = static_cast<int>(rounded >> real6SignificandBits);
    return {rounded >> carry, carry};
}

// A value of status ok with its flags, formed as the two words of a Real6Result: built from its
// fields, the second word is put together a byte at a time (GCC 12), an instruction or three
// more at the end of every operation.
[[gnu::always_inline]] inline Real6Result okResult(std::uint64_t word, std::uint8_t flags) {
    static_assert(static_cast<int>(Real6Status::ok) == 0);
    struct Words {
        std::uint64_t value;
        std::uint64_t statusAndFlags;  // status in its first byte, flags in the next
    };
    static_assert(offsetof(Real6Result, status) == sizeof(std::uint64_t) &&
                  offsetof(Real6Result, flags) == offsetof(Real6Result, status) + 1);
    // The second byte of the word in memory: bits 8 to 15, or 48 to 55 on a big-endian machine.
    constexpr int flagsShift = std::endian::native == std::endian::little ? 8 : 48;
    return std::bit_cast<Real6Result>(Words{word, std::uint64_t{flags} << flagsShift});
}

// The one step every operation ends in: the fields of a value already rounded to 40 bits (the
// sign as the word's sign bit, the biased exponent of the rounded value, whatever its size,
// and the significand in [2^39, 2^40)) become a Real6, the range checked on the rounded value:
// from 2^127 on an overflow; below 2^-128 zero with status ok and the flags real6Underflow and
// real6Inexact. This is the one place where a nonzero result is flushed to zero. flags is what
// the rounding met (real6Inexact or 0). A caller whose result cannot lie below its operands
// (a sum of like signs) leaves out that test with mayUnderflow false. The rounding is the
// operation's: a whole number's in roundAndPack below or the sums and products of real6.cpp, a
// fixed-point value's within its error bound in the elementary functions, each through
// roundSignificand.
template <bool mayUnderflow = true>
[[gnu::always_inline]] inline Real6Result packFields(std::uint64_t signBit, int exponent,
                                                     std::uint64_t significand,
                                                     std::uint8_t flags) {
    assert(significand >> (real6SignificandBits - 1) == 1);
    if constexpr (mayUnderflow) {
        // One test for both ends of the range (1 to 255) on the common path.
        if (static_cast<unsigned>(exponent - 1) >= unsigned{real6MaxExponent}) [[unlikely]] {
            if (exponent > real6MaxExponent) {
                return {real6Zero, Real6Status::overflow};
            }
            return {real6Zero, Real6Status::ok, real6Underflow | real6Inexact};
        }
    } else if (exponent > real6MaxExponent) {
        return {real6Zero, Real6Status::overflow};
    }
    assert(exponent >= 1);
    // The fields' bits do not overlap: the sums are their union (GCC allocates one register
    // less for them than for the ors at the end of a sum).
    return okResult(
        signBit + (static_cast<std::uint64_t>(exponent) << real6SignificandBits) + significand,
        flags);
}

// packFields for significand * 2^power.
[[gnu::always_inline]] inline Real6Result pack(bool negative, std::uint64_t significand, int power,
                                               std::uint8_t flags) {
    // significand * 2^power = 2^(power + 39) * significand / 2^39.
    return packFields(negative ? signField : 0, power + (real6SignificandBits - 1) + real6Bias,
                      significand, flags);
}

// An exact magnitude m * 2^scale (m a whole number of 64 or 128 bits) rounded to 40 bits,
// halfway cases away from zero, and packed. Zero gives zero. Inexact is not noted: the sums,
// products and quotients leave that flag clear (testing the dropped bits would cost every
// operation its instructions, and no caller asks).
// Always inlined: it is the tail of every arithmetic operation.
template <class Whole>
[[gnu::always_inline]] inline Real6Result roundAndPack(bool negative, Whole m, int scale) {
    if (m == 0) {
        return {real6Zero, Real6Status::ok};
    }
    const int shift = bitLength(m) - real6SignificandBits;
    if (shift <= 0) {
        return pack(negative, static_cast<std::uint64_t>(m) << -shift, scale + shift, 0);
    }
    const RoundedSignificand rounded =
        roundSignificand(static_cast<std::uint64_t>(m >> (shift - 1)));
    return pack(negative, rounded.significand, scale + shift + rounded.carry, 0);
}

// The value of an operation that cannot fail where it is called (the caller says why); the
// claim is asserted, and so checked in the Debug and sanitizer builds.
template <class Result>
auto assumeOk(const Result& result) {
    assert(result.ok());
    return result.value;
}

}  // namespace sixbyte::detail
