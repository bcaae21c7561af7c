#include "real6.h"

#include <bit>
#include <cmath>

#include "stop.h"

namespace sixbyte {
namespace {

using Wide = WideWhole;

// Addition keeps this many bits below the 40-bit significand of the larger operand.
constexpr int addGuardBits = 8;
// Exponents that differ by this much or more leave the larger operand unchanged in a sum.
constexpr int addExponentReach = 41;
// Extra quotient bits formed by division before rounding.
constexpr int divideExtraBits = 42;

// An exact intermediate result: (-1)^negative * magnitude * 2^scale.
struct Unrounded {
    bool negative;
    Wide magnitude;
    int scale;
};

int bitLength(Wide v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// The one step every operation ends in: round the exact magnitude to 40 bits, halfway
// cases away from zero (round up exactly when the dropped part is at least half), then
// check the range on the rounded result.
CheckedReal6 roundAndPack(Unrounded u) {
    if (u.magnitude == 0) {
        return {real6Zero, RangeOutcome::inRange};
    }
    int scale = u.scale;
    Wide m = u.magnitude;
    const int shift = bitLength(m) - real6SignificandBits;
    if (shift > 0) {
        const Wide dropped = m & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        m >>= shift;
        scale += shift;
        if (dropped >= half) {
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
    // m is now in [2^39, 2^40) and the value is m * 2^scale = 2^(scale + 39) * m / 2^39.
    const int exponent = scale + (real6SignificandBits - 1) + real6Bias;
    if (exponent > real6MaxExponent) {
        return {real6Zero, RangeOutcome::overflow};
    }
    if (exponent < 1) {
        return {real6Zero, RangeOutcome::inRange};
    }
    return {makeReal6(u.negative, exponent, static_cast<std::uint64_t>(m)), RangeOutcome::inRange};
}

Real6 rangeCheckedOrStop(CheckedReal6 result, FaultSite site) {
    if (result.outcome == RangeOutcome::overflow) {
        runtimeErrorStop(faultOverflow, site);
    }
    return result.value;
}

// The power of two of the significand's lowest bit.
int unitScale(Real6 x) { return x.exponent - real6Bias - (real6SignificandBits - 1); }

// Magnitude order, ignoring signs: exponent first, then significand.
int compareMagnitude(Real6 a, Real6 b) {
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

}  // namespace

bool isZero(Real6 x) { return x.exponent == 0; }

Real6 makeReal6(bool negative, int exponent, std::uint64_t significand) {
    Real6 x;
    x.exponent = static_cast<std::uint8_t>(exponent);
    x.negative = negative;
    x.significand = exponent == 0 ? 0 : significand;
    return x;
}

Real6 negate(Real6 x) {
    x.negative = !x.negative;
    return x;
}

Real6 absolute(Real6 x) {
    x.negative = false;
    return x;
}

CheckedReal6 addChecked(Real6 a, Real6 b) {
    if (isZero(b)) {
        return {a, RangeOutcome::inRange};
    }
    if (isZero(a)) {
        return {b, RangeOutcome::inRange};
    }
    const Real6& larger = compareMagnitude(a, b) >= 0 ? a : b;
    const Real6& smaller = compareMagnitude(a, b) >= 0 ? b : a;
    const int distance = larger.exponent - smaller.exponent;
    if (distance >= addExponentReach) {
        return {larger, RangeOutcome::inRange};
    }
    // Align the smaller operand to the larger one, keeping only addGuardBits bits below the
    // larger's significand: whatever is shifted further out is dropped, not remembered as a
    // sticky bit, so a sum can differ from the exactly rounded one.
    const Wide big = Wide{larger.significand} << addGuardBits;
    const Wide little = (Wide{smaller.significand} << addGuardBits) >> distance;
    const Wide sum = larger.negative == smaller.negative ? big + little : big - little;
    return roundAndPack({larger.negative, sum, unitScale(larger) - addGuardBits});
}

Real6 add(Real6 a, Real6 b) { return rangeCheckedOrStop(addChecked(a, b), FaultSite::realAdd); }

Real6 subtract(Real6 a, Real6 b) { return add(a, negate(b)); }

CheckedReal6 multiplyChecked(Real6 a, Real6 b) {
    if (isZero(a) || isZero(b)) {
        return {real6Zero, RangeOutcome::inRange};
    }
    const Wide product = Wide{a.significand} * Wide{b.significand};
    return roundAndPack({a.negative != b.negative, product, unitScale(a) + unitScale(b)});
}

Real6 multiply(Real6 a, Real6 b) {
    return rangeCheckedOrStop(multiplyChecked(a, b), FaultSite::realMultiply);
}

CheckedReal6 divideChecked(Real6 a, Real6 b) {
    if (isZero(a)) {
        return {real6Zero, RangeOutcome::inRange};
    }
    // The truncated quotient is enough: with halfway cases rounded up, a remainder beyond
    // the quotient's last bit can never change the rounding decision.
    const Wide quotient = (Wide{a.significand} << divideExtraBits) / Wide{b.significand};
    return roundAndPack(
        {a.negative != b.negative, quotient, unitScale(a) - unitScale(b) - divideExtraBits});
}

Real6 divide(Real6 a, Real6 b) {
    if (isZero(b)) {
        runtimeErrorStop(faultDivisionByZero, FaultSite::realDivide);
    }
    return rangeCheckedOrStop(divideChecked(a, b), FaultSite::realDivide);
}

int compare(Real6 a, Real6 b) {
    if (a.negative != b.negative) {
        return a.negative ? -1 : 1;
    }
    const int order = compareMagnitude(a, b);
    return a.negative ? -order : order;
}

Real6 wholeToReal(std::int32_t n) {
    const auto magnitude = n < 0 ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n);
    return roundAndPack({n < 0, static_cast<Wide>(magnitude), 0}).value;
}

Real6 nearestToWhole(WideWhole n) { return roundAndPack({false, n, 0}).value; }

std::int32_t truncateToWhole(Real6 x) {
    const int power = x.exponent - real6Bias;  // |x| lies in [2^power, 2^(power + 1))
    if (isZero(x) || power < 0) {
        return 0;
    }
    // Up to 2^32 the whole part fits in 64 bits; the range is then checked on the whole
    // part, so that -2147483648.5 still gives -2147483648.
    if (power > 31) {
        runtimeErrorStop(faultInvalidOperation, FaultSite::realTruncate);
    }
    const auto magnitude =
        static_cast<std::int64_t>(x.significand >> (real6SignificandBits - 1 - power));
    const std::int64_t whole = x.negative ? -magnitude : magnitude;
    if (whole < INT32_MIN || whole > INT32_MAX) {
        runtimeErrorStop(faultInvalidOperation, FaultSite::realTruncate);
    }
    return static_cast<std::int32_t>(whole);
}

Real6 integerPart(Real6 x) {
    const int power = x.exponent - real6Bias;
    if (isZero(x) || power < 0) {
        return real6Zero;
    }
    const int fractionBits = real6SignificandBits - 1 - power;
    if (fractionBits > 0) {
        x.significand &= ~((std::uint64_t{1} << fractionBits) - 1);
    }
    return x;
}

long double toLongDouble(Real6 x) {
    if (isZero(x)) {
        return x.negative ? -0.0L : 0.0L;
    }
    const long double magnitude =
        std::ldexp(static_cast<long double>(x.significand), unitScale(x));
    return x.negative ? -magnitude : magnitude;
}

CheckedReal6 fromLongDoubleChecked(long double v) {
    if (v == 0.0L) {
        return {real6Zero, RangeOutcome::inRange};
    }
    int power = 0;
    const long double fraction = std::frexp(std::fabs(v), &power);  // in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return roundAndPack({v < 0.0L, Wide{significand}, power - 64});
}

Real6 fromLongDouble(long double v) {
    return rangeCheckedOrStop(fromLongDoubleChecked(v), FaultSite::realFromLongDouble);
}

}  // namespace sixbyte
