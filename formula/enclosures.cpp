#include "enclosures.h"

#include <algorithm>
#include <cstdint>

#include "rules.h"
#include "wide_whole.h"

namespace sixbyte {
namespace {

Real6 whole(std::int32_t n) { return wholeToReal(n); }
Real6 higher(Real6 a, Real6 b) { return a < b ? b : a; }
bool isWhole(Real6 x) { return integerPart(x) == x; }

// The value over a, overflow where no Real6 bounds it.
Enclosure bounded(const Interval& value) {
    return {value, false, value.bounded ? Gap::none : Gap::overflow};
}

// The part of a where a one-operand function's domain (rules.h) holds, as the Real6 machine
// tests it at the ends: none, all of a, or some of it (then the gap noValue).
struct DomainPart {
    Interval part;
    bool empty = false;
    bool whole = true;
};
DomainPart withinDomain(rules::Domain domain, const Interval& a) {
    if (domain == rules::Domain::everywhere) {
        return {a};
    }
    if (!a.bounded) {
        return {a, false, false};
    }
    // A value above zero whose ends do not show it (below the smallest Real6) is in both.
    const bool inLow = positive(a) || rules::inDomain(domain, a.low);
    const bool inHigh = rules::inDomain(domain, a.high);
    if (!inHigh) {
        return {a, true, false};
    }
    // The domain's reals from the lowest end inside it: 0 for SQRT, the smallest above 0 for
    // LN (enclosed from 0 up by the caller's function, which is increasing).
    return {{inLow ? a.low : real6Zero, a.high, true}, false, inLow};
}

// b^k for a whole k other than 0, 0^k = 0 as the language gives it.
Enclosure wholePower(const Interval& base, Real6 k) {
    if (isPoint(base) && isZero(base.low)) {
        return {pointInterval(rules::powerOfZero(k))};
    }
    if (k.negative == 0) {
        return bounded(naturalPowerInterval(base, k));
    }
    if (holdsZero(base)) {
        return {wholeLine(), false, Gap::pole};
    }
    const Interval power = naturalPowerInterval(base, absolute(k));
    if (!power.bounded || holdsZero(power)) {  // a power below the range: 1 / it beyond
        return {wholeLine(), false, Gap::overflow};
    }
    return bounded(intervalDivide(pointInterval(whole(1)), power));
}

// b^e for b >= 0 and a non-whole point e: e^(e ln b), and 0^e = 0, which continues b^e at 0
// for e above 0 and is a pole's point below.
Enclosure fractionalPower(const Interval& base, Real6 e) {
    const Interval exponent = pointInterval(e);
    if (positive(base)) {
        return bounded(expInterval(intervalMultiply(exponent, lnInterval(base))));
    }
    if (isZero(base.high)) {
        return {pointInterval(rules::powerOfZero(e))};
    }
    if (e.negative != 0) {
        return {wholeLine(), false, Gap::pole};
    }
    const Interval top =
        expInterval(intervalMultiply(exponent, lnInterval(pointInterval(base.high))));
    return bounded({real6Zero, top.high, top.bounded});
}

}  // namespace

Enclosure encloseQuotient(const Interval& a, const Interval& b) noexcept {
    if (isPoint(b) && rules::refusedDivisor(b.low)) {
        Enclosure refused = noValueAnywhere();
        refused.gap = Gap::division;
        return refused;
    }
    if (holdsZero(b)) {
        return {wholeLine(), false, positive(a) || negative(a) ? Gap::pole : Gap::division};
    }
    return bounded(intervalDivide(a, b));
}

Enclosure enclosePower(const Interval& base, const Interval& exponent) noexcept {
    if (!base.bounded || !exponent.bounded) {
        return {wholeLine(), false, Gap::overflow};
    }
    if (isPoint(exponent)) {
        const Real6 e = exponent.low;
        if (isZero(e)) {
            return {pointInterval(whole(1))};  // b^0 = 1, and 0^0 = 1 too
        }
        if (isWhole(e)) {
            return wholePower(base, e);
        }
        if (rules::needsWholeExponent(base.high)) {
            return noValueAnywhere();
        }
        if (rules::needsWholeExponent(base.low)) {
            Enclosure part = fractionalPower({real6Zero, base.high, true}, e);
            part.gap = part.gap == Gap::none ? Gap::noValue : part.gap;
            return part;
        }
        return fractionalPower(base, e);
    }
    if (!positive(base)) {
        // A base below zero has a power only at whole exponents: none where e holds none.
        const bool wholeInside = holdsZero(exponent) || isWhole(exponent.low) ||
                                 isWhole(exponent.high) ||
                                 integerPart(exponent.low) != integerPart(exponent.high);
        if (rules::needsWholeExponent(base.high) && !wholeInside) {
            return noValueAnywhere();
        }
        if (isPoint(base) && isZero(base.low)) {
            if (!holdsZero(exponent)) {
                return {pointInterval(real6Zero)};
            }
            return {{real6Zero, whole(1), true}, false, Gap::jump};  // 0^0 = 1, 0^e = 0
        }
        return {wholeLine(), false, Gap::noValue};
    }
    return bounded(expInterval(intervalMultiply(exponent, lnInterval(base))));
}

Enclosure encloseAbs(const Interval& a) noexcept {
    if (!a.bounded) {
        return {withSign(wholeLine(), signOf(a) != 0 ? 1 : 0)};
    }
    if (!(a.low < real6Zero)) {
        return {a};
    }
    if (!(a.high > real6Zero)) {
        return {intervalNegate(a)};
    }
    return {{real6Zero, higher(absolute(a.low), a.high), true}};
}

Enclosure encloseSqrt(const Interval& a) noexcept {
    const DomainPart domain = withinDomain(rules::domainOfSquareRoot, a);
    if (domain.empty) {
        return noValueAnywhere();
    }
    return {sqrtInterval(domain.part), false, domain.whole ? Gap::none : Gap::noValue};
}

Enclosure encloseSin(const Interval& a) noexcept { return {sinInterval(a)}; }
Enclosure encloseCos(const Interval& a) noexcept { return {cosInterval(a)}; }

Enclosure encloseLn(const Interval& a) noexcept {
    const DomainPart domain = withinDomain(rules::domainOfLogarithm, a);
    if (domain.empty) {
        return noValueAnywhere();
    }
    if (!domain.whole || !domain.part.bounded) {
        return {wholeLine(), false, Gap::noValue};  // ln reaches every value down to -infinity
    }
    return {lnInterval(domain.part)};
}

Enclosure encloseLog(const Interval& a) noexcept {
    Enclosure ln = encloseLn(a);
    if (!ln.empty && ln.value.bounded) {
        ln.value = intervalDivide(ln.value, ln10Interval());
    }
    return ln;
}

Enclosure encloseExp(const Interval& a) noexcept { return bounded(expInterval(a)); }

// n! with n = trunc(v), 1 for n <= 0; a jump at every whole k >= 2 inside.
Enclosure encloseFactorial(const Interval& a) noexcept {
    if (!a.bounded) {
        return {wholeLine(), false, Gap::overflow};
    }
    const auto truncated = [](Real6 v) {
        const WholeResult n = truncateToWhole(v);
        return n.ok() ? n.value : (v.negative != 0 ? -1 : INT32_MAX);
    };
    const std::int32_t low = std::max(truncated(a.low), std::int32_t{1});
    const std::int32_t high = truncated(a.high);
    const Gap gap = high >= 2 && whole(high) > a.low ? Gap::jump : Gap::none;
    // The products up to low!, then on to high!: exact while they stay below 2^40 (14!), then
    // enclosed; the whole line once they leave the range (from 34! on), so the loop ends there
    // at the latest.
    constexpr std::int32_t exactFactorials = 14;
    std::uint64_t exact = 1;
    Interval product = pointInterval(whole(1));
    Interval from = product;
    for (std::int32_t k = 2; k <= high && product.bounded; ++k) {
        if (k <= exactFactorials) {
            exact *= static_cast<std::uint64_t>(k);
            product = pointInterval(nearestToWhole(exact).value);
        } else {
            product = intervalMultiply(product, pointInterval(whole(k)));
        }
        if (k == low) {
            from = product;
        }
    }
    if (!product.bounded) {
        return {wholeLine(), false, gap == Gap::none ? Gap::overflow : gap};
    }
    return {{from.low, product.high, true}, false, gap};
}

Enclosure encloseInteger(const Interval& a) noexcept {
    if (!a.bounded) {
        return {wholeLine(), false, Gap::jump};  // INT of a value near 0 is 0, whatever its sign
    }
    const Real6 low = integerPart(a.low);
    const Real6 high = integerPart(a.high);
    // INT jumps at every whole k other than 0: from below at k >= 1, from above at k <= -1.
    const Real6 one = whole(1);
    const Real6 floorHigh = a.high.negative != 0 ? real6Zero : high;
    const Real6 ceilingLow = a.low.negative != 0 ? low : real6Zero;
    const bool jumpUp = floorHigh >= one && floorHigh > a.low;
    const bool jumpDown = ceilingLow <= negate(one) && ceilingLow < a.high;
    return {{low, high, true}, false, jumpUp || jumpDown ? Gap::jump : Gap::none};
}

Enclosure encloseFraction(const Interval& a) noexcept {
    const Enclosure integer = encloseInteger(a);
    if (integer.gap == Gap::none) {
        // v - INT(v) over one whole number: exact at both ends.
        return {{subtract(a.low, integer.value.low).value,
                 subtract(a.high, integer.value.low).value, true}};
    }
    const Real6 one = whole(1);
    Interval value{negate(one), one, true};
    if (a.bounded && !(a.low < real6Zero)) {
        value.low = real6Zero;
    } else if (a.bounded && !(a.high > real6Zero)) {
        value.high = real6Zero;
    }
    return {value, false, Gap::jump};
}

Enclosure encloseDegrees(const Interval& a) noexcept {
    static const Interval factor = intervalDivide(pointInterval(whole(180)), piInterval());
    return bounded(intervalMultiply(a, factor));
}

Enclosure encloseRadians(const Interval& a) noexcept {
    static const Interval factor = intervalDivide(piInterval(), pointInterval(whole(180)));
    return bounded(intervalMultiply(a, factor));
}

Enclosure encloseArctan(const Interval& a) noexcept { return {arctanInterval(a)}; }

Enclosure encloseQuotientSide(const Interval& a, const Interval& b, Side side) noexcept {
    const bool above = side == Side::above;
    if (!b.bounded || (above ? !(b.high > real6Zero) : !(b.low < real6Zero))) {
        return noValueAnywhere();  // at most the divisor 0, which has no value
    }
    const Interval part =
        withSign(above ? Interval{real6Zero, b.high, true} : Interval{b.low, real6Zero, true},
                 above ? 1 : -1);
    return bounded(intervalDivide(a, part));
}

std::optional<Enclosure> encloseJumpSide(bool fraction, const Interval& v, Side side) noexcept {
    if (!v.bounded || v.low < real6Zero) {
        return std::nullopt;
    }
    // k = INT(high), the one jump when INT(low) is k - 1 and low is below k.
    const Real6 k = integerPart(v.high);
    const Real6Result before = subtract(k, whole(1));
    if (!before.ok() || !(v.low < k) || integerPart(v.low) != before.value) {
        return std::nullopt;
    }
    if (side == Side::above) {
        const Interval from{k, v.high, true};
        return fraction ? encloseFraction(from) : encloseInteger(from);
    }
    // Below k: INT is k - 1, FRAC from FRAC(low) up to (not reaching) 1.
    if (!fraction) {
        return Enclosure{pointInterval(before.value)};
    }
    return Enclosure{{subtract(v.low, before.value).value, whole(1), true}};
}

}  // namespace sixbyte
