// The numerical methods and the fault carrier as a user of the library sees them: outcomes
// and first faults, nothing printed. Expected values are derived by hand in exact arithmetic
// (every operand and result below is exact in binary unless said otherwise).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "long_double.h"
#include "methods.h"
#include "real_steps.h"
#include "test_support.h"

using namespace sixbyte;
using testSupport::isExactly;
using testSupport::realOf;

namespace {

// --- RealSteps: the first fault and its site ------------------------------------------------

TEST(RealSteps, KeepsTheFirstFaultAndSkipsTheStepsAfterIt) {
    RealSteps steps;
    EXPECT_TRUE(steps.add(realOf("1.5"), realOf("2.25")) == realOf("3.75"));
    EXPECT_FALSE(steps.failed());
    // 1 / 0, then an overflow: the division is the fault reported, at the division's site.
    EXPECT_TRUE(steps.divide(realOf("1"), real6Zero) == real6Zero);
    EXPECT_TRUE(steps.multiply(realOf("1E38"), realOf("1E38")) == real6Zero);
    // A step after the fault gives zero even where it would succeed.
    EXPECT_TRUE(steps.subtract(realOf("5"), realOf("2")) == real6Zero);
    EXPECT_EQ(steps.fault().status, Real6Status::divisionByZero);
    EXPECT_EQ(steps.fault().site, FaultSite::realDivide);
    const RealStep result = steps.result(realOf("7"));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.value == real6Zero);
}

TEST(RealSteps, TakesAnyResultWithAStatus) {
    RealSteps steps;
    // 2^31 is past the 32-bit range of a truncation: invalid operation at the truncation.
    static_cast<void>(steps.take(truncateToWhole(realOf("2147483648")), FaultSite::realTruncate));
    static_cast<void>(steps.take(naturalLog(real6Zero), FaultSite::realNaturalLog));
    EXPECT_EQ(steps.fault().status, Real6Status::invalidOperation);
    EXPECT_EQ(steps.fault().site, FaultSite::realTruncate);
    EXPECT_TRUE(realStep(add(realOf("2"), realOf("3")), FaultSite::realAdd).value == realOf("5"));
    const RealStep overflow = realStep(add(realOf("1.7E38"), realOf("1.7E38")), FaultSite::realAdd);
    EXPECT_EQ(overflow.fault.status, Real6Status::overflow);
    EXPECT_EQ(overflow.fault.site, FaultSite::realAdd);
}

// --- Signs --------------------------------------------------------------------------------------

TEST(OppositeSigns, ZeroHasNoSign) {
    const struct {
        const char* u;
        const char* v;
        bool opposite;
    } rows[] = {
        {"-1", "2", true},   {"3E-30", "-4E30", true}, {"1", "2", false},
        {"-1", "-2", false}, {"0", "-1", false},       {"1", "0", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(oppositeSigns(realOf(row.u), realOf(row.v)), row.opposite)
            << row.u << " " << row.v;
        EXPECT_EQ(oppositeSigns(realOf(row.v), realOf(row.u)), row.opposite)
            << row.v << " " << row.u;
    }
}

// --- Cramer's rule ------------------------------------------------------------------------------

TEST(SolvePair, SolvesOrSaysThereIsNoSolution) {
    const struct {
        const char* coefficients[6];  // a1 b1 c1 a2 b2 c2
        bool noSolution;
        const char* x1;
        const char* x2;
    } rows[] = {
        // det = 5*300 - 200*5 = 500; x1 = (300*400 - 5*2100) / 500 = 219,
        // x2 = (5*2100 - 200*400) / 500 = -139.
        {{"5", "5", "400", "200", "300", "2100"}, false, "219", "-139"},
        // det = 2*1 - 1*(-1) = 3; x1 = (1*9 - (-1)*3) / 3 = 4, x2 = (2*3 - 1*9) / 3 = -1.
        {{"2", "-1", "9", "1", "1", "3"}, false, "4", "-1"},
        // det = 1*4 - 2*2 = 0.
        {{"1", "2", "3", "2", "4", "6"}, true, "0", "0"},
        // det = 1E-6 * 1E-6 = 1E-12 (within rounding), below 1E-10: refused although solvable.
        {{"1E-6", "0", "1", "0", "1E-6", "1"}, true, "0", "0"},
    };
    for (const auto& row : rows) {
        const LinearPair pair{realOf(row.coefficients[0]), realOf(row.coefficients[1]),
                              realOf(row.coefficients[2]), realOf(row.coefficients[3]),
                              realOf(row.coefficients[4]), realOf(row.coefficients[5])};
        const PairSolution solution = solvePair(pair);
        EXPECT_FALSE(solution.fault.failed());
        EXPECT_EQ(solution.noSolution, row.noSolution) << row.coefficients[0];
        if (!row.noSolution) {
            EXPECT_TRUE(solution.x1 == realOf(row.x1)) << row.coefficients[0];
            EXPECT_TRUE(solution.x2 == realOf(row.x2)) << row.coefficients[0];
        }
    }
}

TEST(SolvePair, GivesTheFirstStepThatFails) {
    // a2*b1 = 1 is fine; a1*b2 = 1E76 overflows: the product's site.
    PairSolution solution =
        solvePair({realOf("1E38"), realOf("1"), real6Zero, realOf("1"), realOf("1E38"), real6Zero});
    EXPECT_EQ(solution.fault.status, Real6Status::overflow);
    EXPECT_EQ(solution.fault.site, FaultSite::realMultiply);
    // det = 1*0.5 - 0*0 = 0.5; x1 = (0.5*0 - 0*1.6E38) / 0.5 = 0; x2 = (1*1.6E38 - 0*0) / 0.5
    // = 3.2E38 overflows at the division.
    solution =
        solvePair({realOf("1"), real6Zero, real6Zero, real6Zero, realOf("0.5"), realOf("1.6E38")});
    EXPECT_EQ(solution.fault.status, Real6Status::overflow);
    EXPECT_EQ(solution.fault.site, FaultSite::realDivide);
}

// --- Simpson's rule -------------------------------------------------------------------------

int polls = 0;
void countPoll() { ++polls; }

TEST(SimpsonSum, IsExactForACubicAndPollsEvery32Points) {
    EvaluationContext context;
    // h = 0.5; (0 + 4*0.125 + 2*1 + 4*3.375 + 8) * 0.5 / 3 = 24 * 0.5 / 3 = 4, the integral.
    SimpsonSum sum = simpsonSum(context, "X*X*X", real6Zero, realOf("2"), 4);
    EXPECT_FALSE(sum.fault.failed());
    EXPECT_TRUE(sum.value == realOf("4"));
    // 2 intervals: h = 1.5; (0 + 4*2.25 + 9) * 1.5 / 3 = 9.
    sum = simpsonSum(context, "X*X", real6Zero, realOf("3"), 2);
    EXPECT_TRUE(sum.value == realOf("9"));
    // The loop runs over pairs 1 to n/2 - 1 and polls at every 16th: for n = 100 at pairs 16,
    // 32 and 48; for n = 64 (pairs 1 to 31) once.
    polls = 0;
    static_cast<void>(simpsonSum(context, "X", real6Zero, realOf("1"), 100, countPoll));
    EXPECT_EQ(polls, 3);
    polls = 0;
    static_cast<void>(simpsonSum(context, "X", real6Zero, realOf("1"), 64, countPoll));
    EXPECT_EQ(polls, 1);
}

TEST(SimpsonSum, EndsAtTheFirstFault) {
    EvaluationContext context;
    // The points are evaluated x1 .. x(n-2), then b - h, b, a: 1/X fails at a = 0 last, with
    // the value fault of the division and its substituted text.
    SimpsonSum sum = simpsonSum(context, "1/X", real6Zero, realOf("1"), 2);
    EXPECT_EQ(sum.fault.evaluation.kind, FaultKind::valueFault);
    EXPECT_EQ(sum.fault.evaluation.text, "1/0.0000000000E+00");
    EXPECT_FALSE(sum.fault.step.failed());
    // b - a overflows: the step width fails before any evaluation.
    sum = simpsonSum(context, "X", realOf("-1.7E38"), realOf("1.7E38"), 2);
    EXPECT_EQ(sum.fault.evaluation.kind, FaultKind::none);
    EXPECT_EQ(sum.fault.step.status, Real6Status::overflow);
    EXPECT_EQ(sum.fault.step.site, FaultSite::realAdd);
    // f = 1E38 everywhere: 4 f(x1) = 4E38 overflows in the loop's first weighting.
    sum = simpsonSum(context, "1E38", real6Zero, realOf("1"), 4);
    EXPECT_EQ(sum.fault.step.status, Real6Status::overflow);
    EXPECT_EQ(sum.fault.step.site, FaultSite::realMultiply);
    EXPECT_TRUE(sum.value == real6Zero);
}

// --- Bisection: the search over a formula prepared once ---------------------------------------

// One PreparedFormula serves many searches, each in its own context, and each ends as the
// search over the formula's text ends (the text's search prepares the formula and runs the
// same steps). Outcomes by hand: x*x-2 from 0 to 2 is found by the width test of iteration 36
// (the first interval narrower than 1E-10 is 2 / 2^35 wide); from 2 to 3 both ends are
// positive; x-1 is 0 at the left end; 1/(x-1) from 0 to 2 fails at the first midpoint, 1.
TEST(BisectRoot, APreparedFormulaEndsAsItsText) {
    struct Case {
        const char* formula;
        const char* a;
        const char* b;
        RootStatus status;
        std::int16_t iterations;
        const char* root;       // the exact root, or nullptr for sqrt(2) within 1E-10
        const char* faultText;  // the report's text at a fault
    };
    const Case cases[] = {
        {"X*X-2", "0", "2", RootStatus::found, 36, nullptr, ""},
        {"X*X-2", "2", "3", RootStatus::sameSign, 0, "0", ""},
        {"X-1", "1", "3", RootStatus::found, 0, "1", ""},
        {"1/(X-1)", "0", "2", RootStatus::fault, 0, "1", "1/(1.0000000000E+00-1)"},
    };
    for (const Case& c : cases) {
        const PreparedFormula prepared(c.formula);
        for (int run = 0; run < 2; ++run) {
            EvaluationContext context;
            const RootSearch search = bisectRoot(context, prepared, realOf(c.a), realOf(c.b));
            EXPECT_EQ(search.status, c.status) << c.formula << " " << c.a;
            EXPECT_EQ(search.iterations, c.iterations) << c.formula << " " << c.a;
            if (c.root != nullptr) {
                EXPECT_TRUE(isExactly(search.root, realOf(c.root))) << c.formula << " " << c.a;
            } else {
                EXPECT_NEAR(static_cast<double>(toLongDouble(search.root)), std::sqrt(2.0), 1E-10);
            }
            EXPECT_EQ(search.fault.evaluation.text, c.faultText) << c.formula;
            EvaluationContext textContext;
            const RootSearch ofText = bisectRoot(textContext, c.formula, realOf(c.a), realOf(c.b));
            EXPECT_EQ(ofText.status, search.status) << c.formula;
            EXPECT_EQ(ofText.iterations, search.iterations) << c.formula;
            EXPECT_TRUE(isExactly(ofText.root, search.root)) << c.formula;
            EXPECT_EQ(ofText.fault.evaluation.text, search.fault.evaluation.text) << c.formula;
        }
    }
}

}  // namespace
