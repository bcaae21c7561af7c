// The language's rules as both machines meet them: each point runs through the Real6 machine
// (the prepared evaluation the programs use) and through the interval machine at the same
// point. Where the language has no value over the reals both refuse; where only the six-byte
// range refuses, the interval machine encloses the real value. Values worked by hand or with
// mpmath (50 digits).
#include <gtest/gtest.h>

#include <cmath>

#include "formula.h"
#include "interval_machine.h"
#include "long_double.h"
#include "steps.h"
#include "test_support.h"

using namespace sixbyte;
using testSupport::realOf;

namespace {

enum class Real6Answer { value, domain, divisionByZero, overflowFault, runtimeOverflow };
enum class RealAnswer { enclosed, noValue, division, beyondRange };

struct Point {
    const char* formula;  // as the programs evaluate it (upper-cased, completed)
    const char* x;
    Real6Answer real6;
    long double real6Value;  // for Real6Answer::value: the Real6 value, within 1E-11 of it
    RealAnswer real;
    long double exact = 0;   // for RealAnswer::enclosed: the real value, and the widest
    long double widest = 0;  // enclosure allowed (a few units of the last place)
};

Real6Answer real6AnswerOf(const PointValue& point) {
    if (point.ok()) {
        return Real6Answer::value;
    }
    if (point.fault.kind == FaultKind::runtimeError) {
        return point.fault.code == faultOverflow ? Real6Answer::runtimeOverflow
                                                 : Real6Answer::domain;
    }
    switch (point.fault.cause) {
    case FaultCause::divisionByZero:
        return Real6Answer::divisionByZero;
    case FaultCause::overflow:
        return Real6Answer::overflowFault;
    default:
        return Real6Answer::domain;
    }
}

TEST(LanguageRules, BothMachinesAgreeOnWhereTheLanguageHasAValue) {
    const Point points[] = {
        // EP beyond 37 ln 10 (85.19...): refused, though e^86 is a Real6.
        {"EP(86)", "0", Real6Answer::overflowFault, 0, RealAnswer::enclosed,
         2.2352466037347150474e37L, 1e26L},
        {"EP(0-100)", "0", Real6Answer::overflowFault, 0, RealAnswer::enclosed,
         3.7200759760208359630e-44L, 1.2e-38L},
        // 33! is a Real6 (the product rounded at each step); 34! = 2.95E38 and 35! are not.
        {"FACT(33)", "0", Real6Answer::value, 8.68331761881188649551819e36L, RealAnswer::enclosed,
         8.68331761881188649551819e36L, 1e27L},
        {"FACT(34)", "0", Real6Answer::overflowFault, 0, RealAnswer::beyondRange},
        {"FACT(35)", "0", Real6Answer::overflowFault, 0, RealAnswer::beyondRange},
        // A negative base needs a whole exponent; 0^0 = 1 and 0^e = 0, also for e < 0.
        {"(0-8)^(1/3)", "0", Real6Answer::domain, 0, RealAnswer::noValue},
        {"(0-2)^3", "0", Real6Answer::value, -8, RealAnswer::enclosed, -8, 2e-10L},
        {"0^0", "0", Real6Answer::value, 1, RealAnswer::enclosed, 1, 0},
        {"0^(0-1)", "0", Real6Answer::value, 0, RealAnswer::enclosed, 0, 0},
        {"X^(0-1)", "0", Real6Answer::value, 0, RealAnswer::enclosed, 0, 0},
        {"1/0", "0", Real6Answer::divisionByZero, 0, RealAnswer::division},
        {"1/X", "0", Real6Answer::divisionByZero, 0, RealAnswer::division},
        {"LN(0)", "0", Real6Answer::domain, 0, RealAnswer::noValue},
        {"LOG(0-1)", "0", Real6Answer::domain, 0, RealAnswer::noValue},
        {"SQRT(0-1)", "0", Real6Answer::domain, 0, RealAnswer::noValue},
        // The sign in front of a zero gives a zero without sign: SQRT(-0) is SQRT(0).
        {"SQRT(-0)", "0", Real6Answer::value, 0, RealAnswer::enclosed, 0, 3e-39L},
        // 0.5^200 and (1E-14)^3 lie below the smallest Real6: the exponential of e ln b
        // overflows in its reciprocal (runtime error 205).
        {"0.5^200", "0", Real6Answer::runtimeOverflow, 0, RealAnswer::enclosed,
         6.2230152778611417071e-61L, 1.2e-38L},
        {"X^3", "1E-14", Real6Answer::runtimeOverflow, 0, RealAnswer::enclosed, 1e-42L, 1.2e-38L},
        // 10^38 is below the largest Real6, but 38 ln 10 is beyond 37 ln 10.
        {"10^38", "0", Real6Answer::overflowFault, 0, RealAnswer::enclosed, 1e38L, 2e28L},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.formula);
        const Real6 x = realOf(point.x);
        const PreparedFormula prepared(point.formula);
        EvaluationContext context;
        const PointValue real6 = prepared.evaluate(context, x);
        EXPECT_EQ(real6AnswerOf(real6), point.real6);
        if (point.real6 == Real6Answer::value) {
            EXPECT_LE(std::fabs(toLongDouble(real6.value) - point.real6Value),
                      std::fabs(point.real6Value) * 1e-11L);
        }
        const bool negativeX = x.negative != 0;
        const intervals::IntervalReading reading =
            intervals::readyReading(steps::recordingOf(prepared, negativeX), negativeX);
        ASSERT_EQ(reading.refusal, intervals::Refusal::none);
        const Enclosure enclosure =
            intervals::encloseFormula(reading, pointInterval(x), false).value;
        switch (point.real) {
        case RealAnswer::enclosed:
            EXPECT_FALSE(enclosure.empty);
            EXPECT_EQ(enclosure.gap, Gap::none);
            ASSERT_TRUE(enclosure.value.bounded);
            EXPECT_LE(toLongDouble(enclosure.value.low), point.exact);
            EXPECT_GE(toLongDouble(enclosure.value.high), point.exact);
            EXPECT_LE(toLongDouble(enclosure.value.high) - toLongDouble(enclosure.value.low),
                      point.widest);
            break;
        case RealAnswer::noValue:
            EXPECT_TRUE(enclosure.empty);
            EXPECT_EQ(enclosure.gap, Gap::noValue);
            break;
        case RealAnswer::division:
            EXPECT_TRUE(enclosure.empty);
            EXPECT_EQ(enclosure.gap, Gap::division);
            break;
        case RealAnswer::beyondRange:
            EXPECT_FALSE(enclosure.empty);
            EXPECT_FALSE(enclosure.value.bounded);
            EXPECT_EQ(enclosure.gap, Gap::overflow);
            break;
        }
    }
}

// Values below the smallest Real6 keep their sign: the proof can tell x^3 from 0 there.
TEST(LanguageRules, ValuesBelowTheRangeKeepTheirSign) {
    const PreparedFormula prepared("X^3");
    for (const char* x : {"1E-14", "-1E-14"}) {
        SCOPED_TRACE(x);
        const bool negativeX = x[0] == '-';
        const intervals::IntervalReading reading =
            intervals::readyReading(steps::recordingOf(prepared, negativeX), negativeX);
        const Interval value =
            intervals::encloseFormula(reading, pointInterval(realOf(x)), false).value.value;
        EXPECT_EQ(signOf(value), negativeX ? -1 : 1);
    }
}

}  // namespace
