// Intervals of Real6 rounded outward and the language's functions over them: the steps of one
// unit, the enclosure of decimal numbers (exact where the Real6 is, else strictly around the
// number, checked in whole numbers), and the functions' values, domains and jumps, worked out
// by hand.
#include <gtest/gtest.h>

#include <string>

#include "enclosures.h"
#include "interval.h"
#include "test_support.h"
#include "wide_whole.h"

namespace sixbyte {
namespace {

using testSupport::isExactly;
using testSupport::realOf;

Real6 bits(bool negative, int exponent, std::uint64_t significand) {
    return makeReal6(negative, exponent, significand);
}

const Real6 one = bits(false, real6Bias, real6HiddenBit);
const Real6 belowOne = bits(false, real6Bias - 1, real6SignificandMask);  // 1 - 2^-40
const Real6 aboveOne = bits(false, real6Bias, real6HiddenBit + 1);        // 1 + 2^-39
const Real6 smallest = bits(false, 1, real6HiddenBit);                    // 2^-128
const Real6 largest = bits(false, real6MaxExponent, real6SignificandMask);

TEST(Interval, OneUnitUpAndDown) {
    struct Row {
        Real6 x;
        Real6 up;
        Real6 down;
    };
    const Row rows[] = {
        {one, aboveOne, belowOne},
        {negate(one), negate(belowOne), negate(aboveOne)},
        {real6Zero, smallest, negate(smallest)},
        {smallest, bits(false, 1, real6HiddenBit + 1), real6Zero},
        {negate(smallest), real6Zero, negate(bits(false, 1, real6HiddenBit + 1))},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(isExactly(nextUp(row.x).value, row.up));
        EXPECT_TRUE(isExactly(nextDown(row.x).value, row.down));
    }
    EXPECT_EQ(nextUp(largest).status, Real6Status::overflow);
    EXPECT_EQ(nextDown(negate(largest)).status, Real6Status::overflow);
}

// x < p / q (q > 0), decided in whole numbers: x = m 2^e.
bool below(Real6 x, WideWhole p, WideWhole q) {
    const int e = static_cast<int>(x.exponent) - real6Bias - (real6SignificandBits - 1);
    const WideWhole m = x.significand;
    return e >= 0 ? (m << e) * q < p : m * q < (p << -e);
}

TEST(Interval, DecimalsAreEnclosedAsWritten) {
    // Exact: the Real6 itself.
    EXPECT_TRUE(isPoint(decimalInterval(5, -1)));
    EXPECT_TRUE(isExactly(decimalInterval(5, -1).low, bits(false, real6Bias - 1, real6HiddenBit)));
    EXPECT_TRUE(isPoint(decimalInterval(3, 0)));
    EXPECT_TRUE(isPoint(decimalInterval(25, -2)));
    EXPECT_TRUE(isPoint(decimalInterval(1, 12)));  // 10^12 = 2^12 5^12, 5^12 below 2^40
    // Not a Real6: strictly around the number.
    struct Row {
        std::uint64_t digits;
        int power;
        WideWhole p;  // the number as p / q
        WideWhole q;
    };
    const Row rows[] = {
        {1, -1, 1, 10},
        {3, -1, 3, 10},
        {123456789012345678, 0, 123456789012345678, 1},
        {7, -5, 7, 100000},
        {1, 20, static_cast<WideWhole>(10000000000) * 10000000000, 1},
    };
    for (const Row& row : rows) {
        const Interval value = decimalInterval(row.digits, row.power);
        ASSERT_TRUE(value.bounded) << row.digits << "E" << row.power;
        EXPECT_FALSE(isPoint(value)) << row.digits << "E" << row.power;
        EXPECT_TRUE(below(value.low, row.p, row.q)) << row.digits << "E" << row.power;
        EXPECT_FALSE(below(value.high, row.p, row.q)) << row.digits << "E" << row.power;
    }
    EXPECT_FALSE(decimalInterval(1, 39).bounded);  // beyond 2^127
    EXPECT_TRUE(decimalInterval(17, 37).bounded);  // 1.7E38 is below 2^127
}

TEST(Interval, ArithmeticRoundsOutward) {
    const Interval third = intervalDivide(pointInterval(one), pointInterval(wholeToReal(3)));
    EXPECT_TRUE(below(third.low, 1, 3));
    EXPECT_FALSE(below(third.high, 1, 3));
    // x - x over [1, 2] is [-1, 1] (each end one unit wider): the steps do not know that both
    // are x.
    const Interval x{one, wholeToReal(2), true};
    const Interval difference = intervalSubtract(x, x);
    EXPECT_TRUE(difference.low <= negate(one) && difference.high >= one);
    // A sum beyond the range is the whole line.
    EXPECT_FALSE(intervalAdd(pointInterval(largest), pointInterval(largest)).bounded);
    // A divisor that may be zero gives the whole line.
    EXPECT_FALSE(intervalDivide(pointInterval(one), {negate(one), one, true}).bounded);
    // A square is never below zero, though the products of the ends are.
    const Interval square = intervalSquare({negate(one), wholeToReal(2), true});
    EXPECT_TRUE(isExactly(square.low, real6Zero));
    EXPECT_TRUE(square.high >= wholeToReal(4));
}

Interval between(const char* low, const char* high) { return {realOf(low), realOf(high), true}; }

bool holds(const Interval& value, const char* x) {
    return value.bounded && value.low <= realOf(x) && realOf(x) <= value.high;
}

TEST(Interval, SineAndCosineReachTheirExtremaInside) {
    const Interval sine = sinInterval(between("1", "2"));  // pi/2 inside
    EXPECT_TRUE(isExactly(sine.high, one));
    EXPECT_TRUE(holds(sine, "0.841470984808") && sine.low > realOf("0.84147"));  // sin 1
    const Interval cosine = cosInterval(between("3", "3.5"));                    // pi inside
    EXPECT_TRUE(isExactly(cosine.low, negate(one)));
    EXPECT_TRUE(holds(cosine, "-0.9364566873") && cosine.high < realOf("-0.93"));  // cos 3.5
    // Around pi: the sign changes inside; far away, whole turns are taken off.
    EXPECT_TRUE(holdsZero(sinInterval(between("3.1", "3.2"))));
    EXPECT_TRUE(positive(sinInterval(between("100.6", "100.7"))));  // 100.53 is 32 pi
    EXPECT_TRUE(negative(sinInterval(between("97.5", "97.7"))));    // 97.39 is 31 pi
    // Wider than a turn: every value.
    const Interval full = sinInterval(between("0", "7"));
    EXPECT_TRUE(isExactly(full.low, negate(one)) && isExactly(full.high, one));
}

TEST(Interval, FunctionsKeepTheirDomains) {
    struct Row {
        const char* what;
        Enclosure enclosure;
        bool empty;
        Gap gap;
    };
    const Row rows[] = {
        {"sqrt below 0", encloseSqrt(between("-2", "-1")), true, Gap::noValue},
        {"sqrt across 0", encloseSqrt(between("-1", "4")), false, Gap::noValue},
        {"sqrt above 0", encloseSqrt(between("1", "4")), false, Gap::none},
        {"ln across 0", encloseLn(between("-1", "1")), false, Gap::noValue},
        {"ln at 0 and below", encloseLn(between("-1", "0")), true, Gap::noValue},
        {"log above 0", encloseLog(between("0.5", "2")), false, Gap::none},
        // The refusals of the six-byte range are not the function's: the real value counts.
        {"ep beyond 37 ln 10", encloseExp(between("86", "87")), false, Gap::none},
        {"ep beyond 2^127", encloseExp(between("88", "89")), false, Gap::overflow},
        {"ep far below the range", encloseExp(between("-200", "-100")), false, Gap::none},
        {"ep within", encloseExp(between("-1", "1")), false, Gap::none},
        {"int across 1", encloseInteger(between("0.5", "1.5")), false, Gap::jump},
        {"int across -1", encloseInteger(between("-1.5", "-0.5")), false, Gap::jump},
        {"int across 0", encloseInteger(between("-0.5", "0.5")), false, Gap::none},
        {"int up to 1", encloseInteger(between("0.5", "1")), false, Gap::jump},
        {"int from 1", encloseInteger(between("1", "1.5")), false, Gap::none},
        {"frac within", encloseFraction(between("0.2", "0.7")), false, Gap::none},
        {"frac across 1", encloseFraction(between("0.9", "1.1")), false, Gap::jump},
        {"fact across 2", encloseFactorial(between("1.5", "2.5")), false, Gap::jump},
        {"fact across 1", encloseFactorial(between("0", "1.9")), false, Gap::none},
        {"fact across 34", encloseFactorial(between("33.5", "40")), false, Gap::jump},
        {"fact of 34", encloseFactorial(between("34", "34.5")), false, Gap::overflow},
        {"fact below 0", encloseFactorial(between("-3E9", "-1")), false, Gap::none},
        {"negative base, half", enclosePower(between("-2", "-1"), pointInterval(realOf("0.5"))),
         true, Gap::noValue},
        {"1/x across 0", enclosePower(between("-1", "1"), pointInterval(realOf("-1"))), false,
         Gap::pole},
        {"x^2 across 0", enclosePower(between("-2", "3"), pointInterval(realOf("2"))), false,
         Gap::none},
        {"x^3 below the range", enclosePower(between("1E-20", "1E-19"), pointInterval(realOf("3"))),
         false, Gap::none},
        {"x^0.5 from 0", enclosePower(between("0", "4"), pointInterval(realOf("0.5"))), false,
         Gap::none},
        {"x^0.5 across 0", enclosePower(between("-1", "4"), pointInterval(realOf("0.5"))), false,
         Gap::noValue},
        {"x^-0.5 from 0", enclosePower(between("0", "4"), pointInterval(realOf("-0.5"))), false,
         Gap::pole},
        {"x^2 away from 0", enclosePower(between("1", "3"), pointInterval(realOf("2"))), false,
         Gap::none},
        {"2^x", enclosePower(pointInterval(realOf("2")), between("-1", "1")), false, Gap::none},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.enclosure.empty, row.empty) << row.what;
        EXPECT_EQ(row.enclosure.gap, row.gap) << row.what;
    }
}

TEST(Interval, FunctionValuesHoldTheRealValues) {
    // 5! = 120 exactly; FACT drops the fraction.
    const Enclosure factorial = encloseFactorial(between("5", "5.9"));
    EXPECT_TRUE(isPoint(factorial.value) && isExactly(factorial.value.low, wholeToReal(120)));
    // FRAC within one whole number is exact.
    const Enclosure fraction = encloseFraction(between("2.25", "2.75"));
    EXPECT_TRUE(isExactly(fraction.value.low, realOf("0.25")));
    EXPECT_TRUE(isExactly(fraction.value.high, realOf("0.75")));
    // 0^-1 = 0 and b^0 = 1: the language's own rules.
    EXPECT_TRUE(isExactly(
        enclosePower(pointInterval(real6Zero), pointInterval(realOf("-1"))).value.low, real6Zero));
    EXPECT_TRUE(
        isExactly(enclosePower(between("0.5", "2"), pointInterval(real6Zero)).value.high, one));
    // x^2 over [-2, 3] from 0 (x = 0) to 9; (-x)^3 keeps the sign of an odd power.
    const Enclosure square = enclosePower(between("-2", "3"), pointInterval(realOf("2")));
    EXPECT_TRUE(isExactly(square.value.low, real6Zero));
    EXPECT_TRUE(holds(square.value, "9"));
    const Enclosure cube = enclosePower(between("-3", "-2"), pointInterval(realOf("3")));
    EXPECT_TRUE(holds(cube.value, "-27") && holds(cube.value, "-8") && negative(cube.value));
    // 2^x over [-1, 1] from 0.5 to 2; e^x and arctan x around their values.
    const Enclosure power = enclosePower(pointInterval(realOf("2")), between("-1", "1"));
    EXPECT_TRUE(holds(power.value, "0.5") && holds(power.value, "2"));
    EXPECT_TRUE(holds(encloseExp(between("-1", "1")).value, "2.7182818284"));
    EXPECT_TRUE(holds(encloseExp(between("-1", "1")).value, "0.3678794412"));
    EXPECT_TRUE(holds(encloseArctan(between("1", "2")).value, "0.7853981634"));
    EXPECT_TRUE(holds(encloseDegrees(pointInterval(realOf("3.1415926536"))).value, "180.0000000"));
    EXPECT_TRUE(holds(encloseRadians(pointInterval(realOf("180"))).value, "3.1415926536"));
    EXPECT_TRUE(holds(encloseLog(between("999", "1001")).value, "3"));
    // Beyond the six-byte range of the language: e^86 = 2.2352466037E37 (mpmath), x^0.5 over
    // [0, 4] from 0 to 2, 0.5^200 = 6.2230152778E-61 below the smallest Real6 (2^-128), so
    // enclosed from 0 to just above it.
    // 1E-51 / 3.1001E-53 = 32.257...: both lie below the smallest Real6, so their ends say
    // nothing of the quotient but its sign (found by fuzz_intervals).
    const Interval quotient = intervalDivide(decimalInterval(1, -51), decimalInterval(31001, -57));
    EXPECT_TRUE(positive(quotient) && (!quotient.bounded || holds(quotient, "32.2573")));
    const Interval e86 = encloseExp(pointInterval(realOf("86"))).value;
    EXPECT_TRUE(e86.low > realOf("2.2352466037E37") && e86.high < realOf("2.2352466038E37"));
    const Enclosure root = enclosePower(between("0", "4"), pointInterval(realOf("0.5")));
    EXPECT_TRUE(isExactly(root.value.low, real6Zero) && holds(root.value, "2"));
    const Enclosure tiny =
        enclosePower(pointInterval(realOf("0.5")), pointInterval(wholeToReal(200)));
    EXPECT_TRUE(!tiny.empty && tiny.value.bounded && !negative(tiny.value) &&
                tiny.value.high < realOf("1E-37"));
}

}  // namespace
}  // namespace sixbyte
