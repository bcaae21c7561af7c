#include "real6.h"
#include "wide_whole.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

#include "long_double.h"
#include "round_pack.h"

namespace sixbyte {
namespace {

using Wide = WideWhole;

// Addition keeps this many bits below the 40-bit significand of the larger operand.
constexpr int addGuardBits = 8;
// Exponents that differ by this much or more leave the larger operand unchanged in a sum.
constexpr int addExponentReach = 41;
// Extra quotient bits formed by division before rounding.
constexpr int divideExtraBits = 42;
// Low bits of a product dropped before its rounding (see multiply).
constexpr int productCutBits = 24;

using detail::exactWhole;
using detail::roundAndPack;
using detail::signField;

// An exact magnitude of up to 128 bits rounded and packed, on the cheaper 64-bit path when
// it fits.
Real6Result roundAndPackWide(bool negative, Wide magnitude, int scale) {
    if (magnitude >> 64 == 0) {
        return roundAndPack(negative, static_cast<std::uint64_t>(magnitude), scale);
    }
    return roundAndPack(negative, magnitude, scale);
}

Real6Result failed(Real6Status status) { return {real6Zero, status}; }

// A Real6 as its word: the bit-fields from the lowest bit in the order declared (a unit test
// checks the layout), no padding.
constexpr std::uint64_t exponentField = std::uint64_t{0xFF} << real6SignificandBits;
constexpr std::uint64_t magnitudeFields = exponentField | real6SignificandMask;
std::uint64_t wordOf(Real6 x) { return std::bit_cast<std::uint64_t>(x); }
Real6 realOf(std::uint64_t word) { return std::bit_cast<Real6>(word); }

// The power of two of the significand's lowest bit.
int unitScale(Real6 x) { return x.exponent - real6Bias - (real6SignificandBits - 1); }

}  // namespace

Real6Result add(Real6 a, Real6 b) noexcept {
    // On the words: significand in bits 0 to 39, exponent in 40 to 47, sign in bit 48.
    std::uint64_t large = wordOf(a);
    std::uint64_t small = wordOf(b);
    // The larger magnitude first: exponent, then significand, compared as one key. A zero
    // (exponent 0, significand 0) comes second, and so does b when both are zeros.
    std::uint64_t largeMagnitude = large & magnitudeFields;
    std::uint64_t smallMagnitude = small & magnitudeFields;
    if (largeMagnitude < smallMagnitude) {
        std::swap(large, small);
        std::swap(largeMagnitude, smallMagnitude);
    }
    const auto largeExponent = static_cast<int>(largeMagnitude >> real6SignificandBits);
    const auto smallExponent = static_cast<int>(smallMagnitude >> real6SignificandBits);
    const int distance = largeExponent - smallExponent;
    // With a zero the sum is the other operand unchanged; with two zeros it is a.
    if (smallExponent == 0 || distance >= addExponentReach) {
        return {realOf(large), Real6Status::ok};
    }
    // Align the smaller operand to the larger one, keeping only addGuardBits bits below the
    // larger's significand: whatever is shifted further out is dropped, not remembered as a
    // sticky bit, so a sum can differ from the exactly rounded one. 49 bits at most. Each
    // significand comes out of its magnitude by shifting the exponent out at the top.
    constexpr int exponentOut = 64 - real6SignificandBits;
    constexpr int backDown = exponentOut - addGuardBits;
    const std::uint64_t big = (largeMagnitude << exponentOut) >> backDown;
    const std::uint64_t little = (smallMagnitude << exponentOut) >> (backDown + distance);
    const int scale = largeExponent - real6Bias - (real6SignificandBits - 1) - addGuardBits;
    // Above the sign bit the words are zero: the signs agree when nothing from it up differs.
    if ((large ^ small) >> (real6SignificandBits + 8) == 0) {
        // The sum lies in [2^47, 2^49): 8 or 9 bits to round away. It keeps the larger
        // operand's sign; its exponent is raised by each carry.
        const std::uint64_t sum = big + little;
        const auto carry = static_cast<int>(sum >> (real6SignificandBits + addGuardBits));
        const detail::RoundedSignificand rounded =
            detail::roundSignificand(sum >> (addGuardBits - 1 + carry));
        // At least the larger operand: no underflow.
        return detail::packFields<false>(large & signField, largeExponent + carry + rounded.carry,
                                         rounded.significand, 0);
    }
    const std::uint64_t difference = big - little;
    if (difference == 0) {
        return {real6Zero, Real6Status::ok};
    }
    return roundAndPack((large & signField) != 0, difference, scale);
}

Real6Result subtract(Real6 a, Real6 b) noexcept { return add(a, negate(b)); }

Real6Result multiply(Real6 a, Real6 b) noexcept {
    const std::uint64_t first = wordOf(a);
    const std::uint64_t second = wordOf(b);
    if ((first & exponentField) == 0 || (second & exponentField) == 0) {
        return {real6Zero, Real6Status::ok};
    }
    const std::uint64_t m = first & real6SignificandMask;
    const std::uint64_t n = second & real6SignificandMask;
    // The product lies in [2^78, 2^80): 39 or 40 bits to round away. Rounding looks only at
    // the highest dropped bit (halfway cases go up), so the lowest productCutBits bits can be
    // dropped first and the rest rounded within 64 bits. The exponent is the sum of the two,
    // less the bias, raised by each carry.
    const Wide product = Wide{m} * n;
    const auto cut = static_cast<std::uint64_t>(product >> productCutBits);
    constexpr int cutLowest =
        2 * (real6SignificandBits - 1) - productCutBits;          // 2^78 after the cut
    const auto carry = static_cast<int>(cut >> (cutLowest + 1));  // 80 bits
    const detail::RoundedSignificand rounded =
        detail::roundSignificand(cut >> (cutLowest - real6SignificandBits + carry));
    const int exponent = static_cast<int>((first & exponentField) >> real6SignificandBits) +
                         static_cast<int>((second & exponentField) >> real6SignificandBits) -
                         real6Bias + carry + rounded.carry;
    return detail::packFields((first ^ second) & signField, exponent, rounded.significand, 0);
}

Real6Result divide(Real6 a, Real6 b) noexcept {
    if (isZero(b)) {
        return failed(Real6Status::divisionByZero);
    }
    if (isZero(a)) {
        return {real6Zero, Real6Status::ok};
    }
    // The truncated quotient is enough: with halfway cases rounded up, a remainder beyond
    // the quotient's last bit can never change the rounding decision.
    // a * 2^42 / b by long division in two steps of 21 bits, each within 64 bits.
    constexpr int step = divideExtraBits / 2;
    const std::uint64_t high = (a.significand << step) / b.significand;
    const std::uint64_t remainder = (a.significand << step) % b.significand;
    const std::uint64_t low = (remainder << step) / b.significand;
    const std::uint64_t quotient = (high << step) | low;  // at least 2^41: not zero
    return roundAndPack(a.negative != b.negative, quotient,
                        unitScale(a) - unitScale(b) - divideExtraBits);
}

Real6Result nearestToWhole(WideWhole n) noexcept {
    if (n >> real6SignificandBits == 0) {
        return {exactWhole(false, static_cast<std::uint64_t>(n)), Real6Status::ok};
    }
    return roundAndPackWide(false, n, 0);
}

WholeResult truncateToWhole(Real6 x) noexcept {
    const int power = x.exponent - real6Bias;  // |x| lies in [2^power, 2^(power + 1))
    if (isZero(x) || power < 0) {
        return {0, Real6Status::ok};
    }
    // Up to 2^32 the whole part fits in 64 bits; the range is then checked on the whole
    // part, so that -2147483648.5 still gives -2147483648.
    if (power > 31) {
        return {0, Real6Status::invalidOperation};
    }
    const auto magnitude =
        static_cast<std::int64_t>(x.significand >> (real6SignificandBits - 1 - power));
    const std::int64_t whole = x.negative ? -magnitude : magnitude;
    if (whole < INT32_MIN || whole > INT32_MAX) {
        return {0, Real6Status::invalidOperation};
    }
    return {static_cast<std::int32_t>(whole), Real6Status::ok};
}

Real6 integerPart(Real6 x) noexcept {
    const int power = x.exponent - real6Bias;
    if (isZero(x) || power < 0) {
        return real6Zero;
    }
    const int fractionBits = real6SignificandBits - 1 - power;
    if (fractionBits > 0) {
        x.significand =
            x.significand & ~((std::uint64_t{1} << fractionBits) - 1) & real6SignificandMask;
    }
    return x;
}

long double toLongDouble(Real6 x) {
    if (isZero(x)) {
        return x.negative ? -0.0L : 0.0L;
    }
    const long double magnitude = std::ldexp(static_cast<long double>(x.significand), unitScale(x));
    return x.negative ? -magnitude : magnitude;
}

Real6Result fromLongDouble(long double v) {
    assert(std::isfinite(v));
    if (v == 0.0L) {
        return {real6Zero, Real6Status::ok};
    }
    int power = 0;
    const long double fraction = std::frexp(std::fabs(v), &power);  // in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return roundAndPack(v < 0.0L, significand, power - 64);
}

}  // namespace sixbyte
