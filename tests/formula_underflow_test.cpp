// Where the six-byte value of f at a point is 0, or has the overflow fault, only because a
// result fell below the smallest six-byte number, 2^-128 (about 2.94E-39). Each expectation is
// worked by hand from the formula over the reals.
#include <gtest/gtest.h>

#include <string>

#include "formula.h"
#include "test_support.h"
#include "underflow.h"

using namespace sixbyte;
using testSupport::realOf;
using underflow::Underflow;

namespace {

TEST(Underflow, ZerosAndFaultsThatUnderflowMade) {
    struct Case {
        const char* formula;  // as the programs evaluate it (upper-cased, completed)
        const char* x;
        Underflow expected;
    };
    const Case cases[] = {
        // -0.2 * 1E-38 = -2E-39 is flushed; -0.4 * 1E-38 = -4E-39 is not; at 0.5 f is 0.
        {"(X-0.5)*1E-38", "0.3", Underflow::toZero},
        {"(X-0.5)*1E-38", "0.1", Underflow::none},
        {"(X-0.5)*1E-38", "0.5", Underflow::none},
        // A product of nonzero factors, and one of a flushed factor; for x < 0 the sign is a
        // step of its own.
        {"X*1E-20*1E-20", "1", Underflow::toZero},
        {"X*1E-20*1E-20", "-1", Underflow::toZero},
        {"X*1E-20*1E-20*7", "1", Underflow::toZero},
        {"X/1E20/1E20", "1", Underflow::toZero},
        // 1E-39 is below the range as written; 1E99 beyond it (read as 0 too, but no underflow).
        {"X*1E-39", "1", Underflow::toZero},
        {"X*1E-39", "-1", Underflow::toZero},
        {"1E99+X", "0", Underflow::none},
        // A flushed 0 plus a true 0 is not 0 over the reals; two flushed ones may be.
        {"X*1E-20*1E-20+0*X", "1", Underflow::toZero},
        {"X*1E-20*1E-20-X*1E-20*1E-20", "1", Underflow::none},
        // True zeros: a cancellation, a factor 0, INT of a small number.
        {"1-X", "1", Underflow::none},
        {"X*0", "1", Underflow::none},
        {"INT(X*1E-20*1E-20)", "1", Underflow::none},
        {"SIN(X*1E-20*1E-20)", "1", Underflow::toZero},
        // EP refuses arguments beyond 37 ln 10 in magnitude: below, a value under 1E-37; above,
        // one beyond 1E37.
        {"EP(X)", "-100", Underflow::noValue},
        {"EP(X)", "100", Underflow::none},
        {"EP(X)", "-50", Underflow::none},
        // A power's exponential: 11 ln 1E-4 = -101.3 (stop 205 from the exponential); -11 ln
        // 1E-4 = +101.3 is an overflow; 200 ln 2 = 138.6 beyond the power's limit, with e < 0.
        {"(X-0.31)^11", "0.3099", Underflow::noValue},
        {"X^(0-11)", "1E-4", Underflow::none},
        {"2^(0-X)", "200", Underflow::noValue},
        {"2^X", "200", Underflow::none},
        // Other faults are no underflow.
        {"1/X", "0", Underflow::none},
        {"LN(X)", "-1", Underflow::none},
        // A text with a blank is read at each point: nothing is said.
        {"X * 1E-39", "1", Underflow::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + c.x);
        const PreparedFormula formula(c.formula);
        EvaluationContext notingContext;
        const underflow::NotedValue noted =
            underflow::notedValue(formula, notingContext, realOf(c.x));
        EXPECT_EQ(noted.underflow, c.expected);
        // The run that names the underflow is the evaluation itself: its value or fault.
        EvaluationContext context;
        const PointValue point = formula.evaluate(context, realOf(c.x));
        EXPECT_EQ(noted.ok, point.ok());
        if (noted.ok) {
            EXPECT_EQ(noted.value, point.value);
        } else {
            EXPECT_EQ(noted.fault.kind, point.fault.kind);
            EXPECT_EQ(noted.fault.code, point.fault.code);
            EXPECT_EQ(noted.fault.column, point.fault.column);
        }
    }
}

}  // namespace
