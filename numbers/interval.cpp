// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
#include "interval.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <utility>

#include "wide_whole.h"

namespace sixbyte {
namespace {

Real6 whole(std::int32_t n) { return wholeToReal(n); }

Real6 lower(Real6 a, Real6 b) { return b < a ? b : a; }
Real6 higher(Real6 a, Real6 b) { return a < b ? b : a; }

// 127 ln 2: from this magnitude of its argument on, the exponential leaves the range (the
// number layer's exponential refuses |y| / ln 2 >= 127). The two values keep the rounding of
// that test on either side: below `defined` every argument has a value, from `refused` on none.
struct ExponentialEdge {
    Real6 defined;
    Real6 refused;
};
const ExponentialEdge& exponentialEdge() {
    static const ExponentialEdge edge{decimalInterval(88029, -3).low,
                                      decimalInterval(88030, -3).high};
    return edge;
}

// The interval between two rounded ends, each widened by ulps.
Interval between(Real6Result low, Real6Result high, int ulps,
                 Interval (*enclose)(Real6Result, int) = around) {
    const Interval a = enclose(low, ulps);
    const Interval b = enclose(high, ulps);
    if (!a.bounded || !b.bounded) {
        return wholeLine();
    }
    return {a.low, b.high, true};
}

// Whether a sum rounded to nearest is the exact sum: with |a| >= |b|, sum - a is exact (a
// Real6), so it is b exactly when the sum was.
bool exactSum(Real6 a, Real6 b, Real6Result sum) {
    if (!sum.ok() || sum.underflowed()) {
        return false;
    }
    if (compareMagnitude(a, b) < 0) {
        std::swap(a, b);
    }
    if (isZero(b)) {
        return true;  // a + 0 is a
    }
    const Real6Result rest = subtract(sum.value, a);
    return rest.ok() && !rest.underflowed() && compare(rest.value, b) == 0;
}

// Whether a product is exact: the 80-bit product of the significands has at most 40 bits
// from its leading to its last one.
bool exactProduct(Real6 a, Real6 b, Real6Result product) {
    if (isZero(a) || isZero(b)) {
        return product.ok();
    }
    if (!product.ok() || product.underflowed()) {
        return false;
    }
    WideWhole p = static_cast<WideWhole>(a.significand) * b.significand;
    int length = 0;
    for (WideWhole rest = p; rest != 0; rest >>= 1) {
        ++length;
    }
    while ((p & 1) == 0) {
        p >>= 1;
        --length;
    }
    return length <= real6SignificandBits;
}

// Whether a quotient is exact: the quotient times the divisor is the dividend, exactly.
bool exactQuotient(Real6 a, Real6 b, Real6Result quotient) {
    if (!quotient.ok() || quotient.underflowed()) {
        return false;
    }
    const Real6Result back = multiply(quotient.value, b);
    return exactProduct(quotient.value, b, back) && compare(back.value, a) == 0;
}

// An operation on two points: the point of its result when exact.
template <class Operation, class Exact>
std::optional<Interval> exactPoint(const Interval& a, const Interval& b, Operation operation,
                                   Exact exact) {
    if (!isPoint(a) || !isPoint(b)) {
        return std::nullopt;
    }
    const Real6Result result = operation(a.low, b.low);
    if (!exact(a.low, b.low, result)) {
        return std::nullopt;
    }
    return pointInterval(result.value);
}

// The four products or quotients of the ends, enclosed.
template <class Operation>
Interval cornerHull(const Interval& a, const Interval& b, Operation operation) {
    if (!a.bounded || !b.bounded) {
        return wholeLine();
    }
    const std::array<Real6Result, 4> corners{operation(a.low, b.low), operation(a.low, b.high),
                                             operation(a.high, b.low), operation(a.high, b.high)};
    Interval result = around(corners[0], 1);
    for (std::size_t i = 1; i < corners.size() && result.bounded; ++i) {
        result = hull(result, around(corners[i], 1));
    }
    return result;
}

bool isWhole(Real6 x) { return integerPart(x) == x; }

// Whether the whole number n (a Real6) is odd.
bool isOdd(Real6 n) {
    const Real6 half = divide(n, whole(2)).value;  // exact unless n is 1 in magnitude
    return !isWhole(half);
}

// m^k for an interval m of magnitudes (low at or above zero) and a whole k above zero: by
// products for a small k, by the exponential of k ln m otherwise.
Interval magnitudePower(const Interval& m, Real6 k) {
    static const Real6 productLimit = whole(64);
    if (k <= productLimit) {
        const std::int32_t count = truncateToWhole(k).value;
        Interval power = pointInterval(whole(1));
        Interval factor = m;
        // Square-and-multiply: every factor and product keeps low >= 0, so the products of
        // the ends are the ends.
        for (std::int32_t bits = count; bits > 0 && power.bounded; bits >>= 1) {
            if ((bits & 1) != 0) {
                power = intervalMultiply(power, factor);
            }
            if (bits > 1) {
                factor = intervalSquare(factor);
            }
        }
        if (power.bounded && power.low < real6Zero) {
            power.low = real6Zero;
        }
        return power;
    }
    const Interval exponent = pointInterval(k);
    Interval result{real6Zero, real6Zero, true};
    if (positive(m)) {
        result = expInterval(intervalMultiply(exponent, lnInterval(m)));
    } else {
        const Interval top{m.high, m.high, true};
        const Interval high = isZero(m.high)
                                  ? pointInterval(real6Zero)
                                  : expInterval(intervalMultiply(exponent, lnInterval(top)));
        result = {real6Zero, high.high, high.bounded};
    }
    return result;
}

// sin over an interval within (-2 pi, 2 pi), each end correctly rounded by the number layer;
// the extrema at -3 pi/2, -pi/2, pi/2 and 3 pi/2 where they may lie inside.
Interval reducedSine(const Interval& a) {
    // The values at the ends, not yet the values between them: no sign.
    Interval result = hull(aroundFlagged(sine(a.low), 1), aroundFlagged(sine(a.high), 1));
    result.sign = 0;
    if (!result.bounded) {
        return {whole(-1), whole(1), true};
    }
    static const std::array<std::int32_t, 4> halfTurns{-3, -1, 1, 3};
    // The extrema -3 pi/2, -pi/2, pi/2 and 3 pi/2, enclosed once.
    static const std::array<Interval, 4> criticals = [] {
        std::array<Interval, 4> points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            points[i] =
                intervalDivide(intervalMultiply(piInterval(), pointInterval(whole(halfTurns[i]))),
                               pointInterval(whole(2)));
        }
        return points;
    }();
    for (std::size_t i = 0; i < halfTurns.size(); ++i) {
        const std::int32_t halves = halfTurns[i];
        const Interval& critical = criticals[i];
        if (a.low <= critical.high && critical.low <= a.high) {
            const bool top = halves == 1 || halves == -3;
            if (top) {
                result.high = whole(1);
            } else {
                result.low = whole(-1);
            }
        }
    }
    result.low = higher(result.low, whole(-1));
    result.high = lower(result.high, whole(1));
    return result;
}

}  // namespace

Real6 smallestReal6() noexcept { return makeReal6(false, 1, real6HiddenBit); }

Real6Result nextUp(Real6 x) noexcept {
    if (isZero(x)) {
        return {smallestReal6(), Real6Status::ok};
    }
    const int exponent = static_cast<int>(x.exponent);
    const std::uint64_t significand = x.significand;
    if (x.negative == 0) {
        if (significand == real6SignificandMask) {
            if (exponent == real6MaxExponent) {
                return {real6Zero, Real6Status::overflow};
            }
            return {makeReal6(false, exponent + 1, real6HiddenBit), Real6Status::ok};
        }
        return {makeReal6(false, exponent, significand + 1), Real6Status::ok};
    }
    if (significand == real6HiddenBit) {
        if (exponent == 1) {
            return {real6Zero, Real6Status::ok};
        }
        return {makeReal6(true, exponent - 1, real6SignificandMask), Real6Status::ok};
    }
    return {makeReal6(true, exponent, significand - 1), Real6Status::ok};
}

Real6Result nextDown(Real6 x) noexcept {
    const Real6Result up = nextUp(negate(x));
    return {up.ok() && !isZero(up.value) ? negate(up.value) : up.value, up.status};
}

Interval hull(const Interval& a, const Interval& b) noexcept {
    if (!a.bounded || !b.bounded) {
        return wholeLine();
    }
    return withSign({lower(a.low, b.low), higher(a.high, b.high), true},
                    signOf(a) == signOf(b) ? signOf(a) : 0);
}

Interval aroundFlagged(Real6Result rounded, int ulps) noexcept {
    if (rounded.ok() && rounded.flags == 0) {
        return pointInterval(rounded.value);
    }
    return around(rounded, ulps);
}

Interval around(Real6Result rounded, int ulps) noexcept {
    if (!rounded.ok()) {
        return wholeLine();
    }
    Interval result = pointInterval(rounded.value);
    for (int i = 0; i < ulps; ++i) {
        const Real6Result down = nextDown(result.low);
        const Real6Result up = nextUp(result.high);
        if (!down.ok() || !up.ok()) {
            return wholeLine();
        }
        result = {down.value, up.value, true};
    }
    return result;
}

Interval intervalNegate(const Interval& a) noexcept {
    if (!a.bounded) {
        return withSign(wholeLine(), -signOf(a));
    }
    // Zeros stay without a sign, so that the ends compare as the reals they stand for.
    const auto negated = [](Real6 x) {
        return isZero(x) ? real6Zero : negate(x);
    };
    return withSign({negated(a.high), negated(a.low), true}, -signOf(a));
}

Interval intervalAdd(const Interval& a, const Interval& b) noexcept {
    if (!a.bounded || !b.bounded) {
        return withSign(wholeLine(), signOf(a) == signOf(b) ? signOf(a) : 0);
    }
    if (const auto point = exactPoint(a, b, add, exactSum)) {
        return *point;
    }
    return withSign(between(add(a.low, b.low), add(a.high, b.high), 1),
                    signOf(a) == signOf(b) ? signOf(a) : 0);
}

Interval intervalSubtract(const Interval& a, const Interval& b) noexcept {
    if (!a.bounded || !b.bounded) {
        return withSign(wholeLine(), signOf(a) == -signOf(b) ? signOf(a) : 0);
    }
    // a - b is the sum a + (-b).
    const auto exactDifference = [](Real6 x, Real6 y, Real6Result difference) {
        return exactSum(x, negate(y), difference);
    };
    if (const auto point = exactPoint(a, b, subtract, exactDifference)) {
        return *point;
    }
    return withSign(between(subtract(a.low, b.high), subtract(a.high, b.low), 1),
                    signOf(a) == -signOf(b) ? signOf(a) : 0);
}

// Whether a's ends keep it away from 0, not only its sign.
bool endsAwayFromZero(const Interval& a) {
    return a.bounded &&
           ((!isZero(a.low) && a.low > real6Zero) || (!isZero(a.high) && a.high < real6Zero));
}

// Whether a is exactly 0: its product with any real, its quotient by any other, is 0.
bool exactZero(const Interval& a) { return isPoint(a) && isZero(a.low); }

Interval intervalMultiply(const Interval& a, const Interval& b) noexcept {
    if ((exactZero(a) && b.bounded) || (exactZero(b) && a.bounded)) {
        return pointInterval(real6Zero);
    }
    if (const auto point = exactPoint(a, b, multiply, exactProduct)) {
        return *point;
    }
    return withSign(cornerHull(a, b, [](Real6 x, Real6 y) { return multiply(x, y); }),
                    signOf(a) * signOf(b));
}

Interval intervalDivide(const Interval& a, const Interval& b) noexcept {
    if (holdsZero(b)) {
        return wholeLine();
    }
    if (exactZero(a)) {
        return pointInterval(real6Zero);
    }
    // A divisor away from 0 by its sign only (its values may lie below 2^-128, its ends do
    // not show how far): the quotient has no bound, only the sign.
    if (!endsAwayFromZero(b)) {
        return withSign(wholeLine(), signOf(a) * signOf(b));
    }
    if (const auto point = exactPoint(a, b, divide, exactQuotient)) {
        return *point;
    }
    return withSign(cornerHull(a, b, [](Real6 x, Real6 y) { return divide(x, y); }),
                    signOf(a) * signOf(b));
}

Interval intervalSquare(const Interval& a) noexcept {
    if (!a.bounded) {
        return withSign(wholeLine(), signOf(a) != 0 ? 1 : 0);
    }
    const Real6 low = absolute(a.low);
    const Real6 high = absolute(a.high);
    const Real6 far = higher(low, high);
    const Real6 near = holdsZero(a) ? real6Zero : lower(low, high);
    Interval result = between(multiply(near, near), multiply(far, far), 1);
    if (result.bounded && result.low < real6Zero) {
        result.low = real6Zero;
    }
    return withSign(result, signOf(a) != 0 ? 1 : 0);
}

Interval decimalInterval(std::uint64_t digits, int power) noexcept {
    if (digits == 0) {
        return pointInterval(real6Zero);
    }
    constexpr int exactPowers = 17;  // 10^17 = 2^17 5^17, and 5^17 is below 2^40
    const auto powerOfTen = [](int n) {
        WideWhole scale = 1;
        for (int i = 0; i < n; ++i) {
            scale *= 10;
        }
        return scale;
    };
    if (power >= 0 && power <= exactPowers) {
        // A whole number below 2^120: its nearest Real6, exact when no bit below its 40
        // leading ones is set.
        const WideWhole n = static_cast<WideWhole>(digits) * powerOfTen(power);
        const Real6Result nearest = nearestToWhole(n);
        int length = 0;
        for (WideWhole rest = n; rest != 0; rest >>= 1) {
            ++length;
        }
        const int dropped = std::max(length - real6SignificandBits, 0);
        const bool exact = ((n >> dropped) << dropped) == n;
        return exact ? pointInterval(nearest.value) : around(nearest, 1);
    }
    const Real6Result nearest = nearestToWhole(digits);
    Interval value =
        digits >> real6SignificandBits == 0 ? pointInterval(nearest.value) : around(nearest, 1);
    if (power < 0 && power >= -exactPowers && isPoint(value)) {
        // q = m 2^e rounded from digits / 10^k is exact when m 5^k 2^(e + k) is digits.
        const int k = -power;
        const Real6Result q = divide(value.low, nearestToWhole(powerOfTen(k)).value);
        if (q.ok() && !isZero(q.value)) {
            const int e =
                static_cast<int>(q.value.exponent) - real6Bias - (real6SignificandBits - 1) + k;
            WideWhole m = q.value.significand;
            for (int i = 0; i < k; ++i) {
                m *= 5;
            }
            const auto wide = static_cast<WideWhole>(digits);
            const bool exact = e >= 0 ? e < 24 && (m << e) == wide : e > -60 && m == (wide << -e);
            if (exact) {
                return pointInterval(q.value);
            }
        }
    }
    for (int left = power < 0 ? -power : power; left > 0 && value.bounded;) {
        const int step = std::min(left, exactPowers);
        const Interval factor = pointInterval(nearestToWhole(powerOfTen(step)).value);
        value = power > 0 ? intervalMultiply(value, factor) : intervalDivide(value, factor);
        left -= step;
    }
    return value;
}

Interval piInterval() noexcept {
    static const Interval pi = around({piReal(), Real6Status::ok}, 1);
    return pi;
}

Interval ln10Interval() noexcept {
    static const Interval ln10 = around({ln10Real(), Real6Status::ok}, 1);
    return ln10;
}

// --- Elementary intervals --------------------------------------------------------------

Interval expInterval(const Interval& y) noexcept {
    const Interval aboveZero = withSign(wholeLine(), 1);
    if (!y.bounded) {
        return aboveZero;
    }
    const Real6 refused = exponentialEdge().refused;
    if (y.high >= refused) {
        return aboveZero;
    }
    // The exponential of a negative argument is 1 / e^|y|, two roundings: two units.
    const auto end = [](Real6 x) {
        return aroundFlagged(exponential(x), x.negative != 0 ? 2 : 1);
    };
    Interval result{real6Zero, real6Zero, true};
    if (negate(y.low) >= refused) {
        result.low = real6Zero;  // e^y is above zero
    } else {
        const Interval low = end(y.low);
        result.low = low.bounded ? higher(low.low, real6Zero) : real6Zero;
    }
    if (negate(y.high) >= refused) {
        result.high = makeReal6(false, 3, real6HiddenBit);  // e^y below 2^-126
    } else {
        const Interval high = end(y.high);
        if (!high.bounded) {
            return aboveZero;
        }
        result.high = high.high;
    }
    return withSign(result, 1);
}

Interval lnInterval(const Interval& a) noexcept {
    if (!a.bounded || !positive(a)) {
        return wholeLine();
    }
    return between(naturalLog(a.low), naturalLog(a.high), 1, aroundFlagged);
}

Interval sqrtInterval(const Interval& a) noexcept {
    if (!a.bounded) {
        return withSign(wholeLine(), positive(a) ? 1 : 0);
    }
    const Real6 low = higher(a.low, real6Zero);
    const Real6 high = higher(a.high, real6Zero);
    Interval result = between(squareRoot(low), squareRoot(high), 1, aroundFlagged);
    if (result.bounded) {
        result.low = higher(result.low, real6Zero);
    }
    return withSign(result, positive(a) ? 1 : 0);
}

Interval sinInterval(const Interval& a) noexcept {
    const Interval full{whole(-1), whole(1), true};
    if (!a.bounded) {
        return full;
    }
    static const Real6 withinTurn = decimalInterval(628, -2).low;  // below 2 pi
    static const Interval turn = intervalMultiply(pointInterval(whole(2)), piInterval());
    const Interval width = intervalSubtract(pointInterval(a.high), pointInterval(a.low));
    if (!width.bounded || width.high >= withinTurn) {
        return full;
    }
    if (absolute(a.low) < withinTurn && absolute(a.high) < withinTurn) {
        return reducedSine(a);
    }
    // Whole turns off, in interval steps: a - k 2 pi.
    const Real6Result turns = divide(a.low, turn.low);
    if (!turns.ok()) {
        return full;
    }
    // The nearest whole number of turns: the reduced ends then lie near [-pi, pi].
    const Real6 half = decimalInterval(5, -1).low;
    const Real6 rounded =
        integerPart(add(turns.value, turns.value.negative != 0 ? negate(half) : half).value);
    const Interval reduced = intervalSubtract(a, intervalMultiply(pointInterval(rounded), turn));
    if (!reduced.bounded || !(absolute(reduced.low) < withinTurn) ||
        !(absolute(reduced.high) < withinTurn)) {
        return full;
    }
    return reducedSine(reduced);
}

Interval cosInterval(const Interval& a) noexcept {
    static const Interval quarter = intervalDivide(piInterval(), pointInterval(whole(2)));
    return sinInterval(intervalAdd(a, quarter));
}

Interval arctanInterval(const Interval& a) noexcept {
    if (!a.bounded) {
        static const Interval quarter = intervalDivide(piInterval(), pointInterval(whole(2)));
        return {negate(quarter.high), quarter.high, true};
    }
    return between(arctangent(a.low), arctangent(a.high), 1, aroundFlagged);
}

Interval naturalPowerInterval(const Interval& base, Real6 k) noexcept {
    assert(!(k < whole(1)) && integerPart(k) == k);
    if (!base.bounded) {
        return wholeLine();
    }
    const bool odd = isOdd(k);
    Interval result{};
    bool any = false;
    // The parts of the base below and above zero, as magnitudes; b^k has the sign of b for an
    // odd k. A base that holds zero has 0 among its powers.
    for (int side = 0; side < 2; ++side) {
        const bool below = side == 0;
        if (below ? !(base.low < real6Zero) : !(base.high > real6Zero)) {
            continue;
        }
        // Magnitudes of a base of one sign are above zero, whatever its ends show.
        const Interval magnitudes = withSign(
            below ? Interval{absolute(lower(base.high, real6Zero)), absolute(base.low), true}
                  : Interval{higher(base.low, real6Zero), base.high, true},
            signOf(base) != 0 ? 1 : 0);
        const Interval power = magnitudePower(magnitudes, k);
        if (!power.bounded) {
            return wholeLine();
        }
        const Interval part = below && odd ? intervalNegate(power) : power;
        result = any ? hull(result, part) : part;
        any = true;
    }
    if (holdsZero(base)) {
        result = any ? hull(result, pointInterval(real6Zero)) : pointInterval(real6Zero);
    }
    return result;
}

}  // namespace sixbyte
