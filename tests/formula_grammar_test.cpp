#include <gtest/gtest.h>

#include <string>

#include "formula.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::consoleLines;
using testSupport::evaluateFresh;
using testSupport::exactBinary;
using testSupport::expectValue;
using testSupport::expectValueFault;
using testSupport::runCaptured;
using testSupport::runEvaluation;
using testSupport::ValueRow;

// Powers go through the logarithm and the exponential, so their last bits are those of the
// steps: they are in the reference table (formula_reference_test.cpp), with 2^3^2 = (2^3)^2,
// -2^2 = (-2)^2 and the other power rows of the grammar.

TEST(EvaluateText, PrecedenceAndAssociativity) {
    const ValueRow rows[] = {
        {"2+3*4", exactBinary(14)},
        {"(2+3)*4", exactBinary(20)},
        {"8/2/2", exactBinary(2)},  // left to right
        {"10-4-3", exactBinary(3)},
        {"2*-3", exactBinary(-6)},
        {"2--3", exactBinary(5)},
        {"+2", exactBinary(2)},
        {"2+ 3", exactBinary(5)},  // a blank is skipped
        {"2 +3", exactBinary(3)},  // but after a number it joins the unreadable text "2 "
        {"((((1))))", exactBinary(1)},
        {"(1", exactBinary(1)},  // a ")" missing at the end is not noticed here
    };
    for (const ValueRow& row : rows) {
        expectValue(row);
    }
}

TEST(EvaluateText, PowerRule) {
    const ValueRow rows[] = {
        {"0^0", exactBinary(1)},   // a zero exponent gives 1, also for a zero base
        {"0^-1", exactBinary(0)},  // a zero base gives 0 whatever the exponent
    };
    for (const ValueRow& row : rows) {
        expectValue(row);
    }
}

TEST(EvaluateText, NumberTexts) {
    const ValueRow rows[] = {
        {"1E5", exactBinary(100000)},
        {"1.5E+3", exactBinary(1500)},  // the character after E joins the number
        {"2.5E-1", exactBinary(0.25L)},
        {"2e3", exactBinary(2000)},   // the copy is upper-cased
        {".5", exactBinary(0.5L)},    // leading point completed
        {"1.2.3+1", exactBinary(1)},  // an unreadable number counts as 0
        {"2E3.5+1", exactBinary(1)},
        {"1E39+2", exactBinary(2)},  // out of range: 0
        {"1E+", exactBinary(0)},
        {"1E", exactBinary(0)},  // the E at the end
    };
    for (const ValueRow& row : rows) {
        expectValue(row);
    }
}

TEST(EvaluateText, ZeroStaysZeroUnderASign) {
    for (const std::string text : {"-0", "(-0)", "-(1-1)", "2*-0"}) {
        const PointValue result = evaluateFresh(text);
        EXPECT_TRUE(result.ok()) << text;
        EXPECT_TRUE(isZero(result.value)) << text;
        EXPECT_FALSE(result.value.negative) << text;
    }
}

struct FailRow {
    std::string text;
    int position;
};

TEST(EvaluateText, FailsAtTheFirstCharacterNotConsumed) {
    // clang-format off
    const FailRow rows[] = {
        {"2(3)", 2},      // no implicit product
        {"(2)(3)", 4},
        {"2SIN(1)", 2},
        {"1)", 2},
        {"(2-)", 4},      // the empty primary fails at once, under the ")"
        {"(2^)", 4},
        {"2*Q", 3},
        {"Q", 1},
        {"", 1},          // the empty text is an empty primary at the end mark
        {"2*", 3},        // one past the end
        {"(1-)+1/0", 4},  // nothing after the empty primary is evaluated
        {"2+ ", 4},       // blanks are skipped before the end mark
    };
    // clang-format on
    for (const FailRow& row : rows) {
        const PointValue result = evaluateFresh(row.text);
        EXPECT_EQ(result.fault.kind, FaultKind::expressionError) << row.text;
        EXPECT_EQ(result.fault.column, row.position) << row.text;
        EXPECT_EQ(result.fault.text, row.text) << row.text;
        EXPECT_TRUE(isZero(result.value)) << row.text;
    }
}

struct FaultRow {
    std::string text;
    std::string caretLine;
};

TEST(EvaluateText, ValueFaultsReportTheTextWithACaret) {
    const FaultRow rows[] = {
        {"(-8)^0.5", "     ^"},  // end mark at 9, minus 3: under the 0 of 0.5
        {"10^38", "  ^"},
        {"10^-38", "   ^"},
        {"2^200", "  ^"},
        {"(-0.5)^200.5", "         ^"},  // not whole: found before the exponential
        {"1/0", "  ^"},                  // position - 1: under the divisor
        {"1/(2-2)", "      ^"},
        {"1/-0", "   ^"},      // a signed zero is still zero
        {"1/0.0+2", "    ^"},  // the divisor's last character
    };
    for (const FaultRow& row : rows) {
        expectValueFault(row.text, row.caretLine);
    }
}

TEST(EvaluateText, ValueFaultPrintsTheUpperCasedText) {
    const auto run = runEvaluation("1/(2e0-2e0)");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, consoleLines({"INVALID VALUE, OR FLOATING UNDER OR OVERFLOW",
                                        "1/(2E0-2E0)", "          ^"}));
}

struct StopRow {
    std::string text;
    int exitCode;
};

TEST(EvaluateText, RuntimeErrorStops) {
    const StopRow rows[] = {
        {"0.5^200", 205},  // the exponential of about -138.6: no range test catches it
        {"(-0.5)^200", 205},
        {"1E38*10", 205},
        {"1E38+1E38", 205},
        {"10^1E38", 205},               // ln 10 times 1E38 overflows in the range test itself
        {"SIN(COS(LN(ABS(2))))", 202},  // a fourth open lookup
        {"SIN(SIN(PI))", 202},          // the empty argument of PI opens the fourth
    };
    for (const StopRow& row : rows) {
        const auto run = runEvaluation(row.text);
        EXPECT_TRUE(run.stopped) << row.text;
        EXPECT_EQ(run.exitCode, row.exitCode) << row.text;
        EXPECT_EQ(run.output.rfind("Runtime error " + std::to_string(row.exitCode), 0), 0u)
            << row.text << ": " << run.output;
    }
}

TEST(EvaluateText, NestingLimits) {
    const auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<std::size_t>(depth), '(') + inner +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    const std::string fits[] = {
        "SIN(COS(LN(2)))",
        "SIN(SIN(PI0))",                                     // a number as PI's argument opens none
        nested(127, "7"),                                    // as deep as a short text allows
        nested(12, "SIN(COS(LN(2)))"),                       // twelve levels around three lookups
        "SIN(COS(LN(" + nested(12, "2") + ")))",             // and inside the innermost argument
        "SIN(COS(LN(" + nested(27, "2") + ")))",             // the whole budget
        "SIN(1)+COS(1)+LN(2)+ABS(1)+EP(1)+(((1)))+(((1)))",  // closed lookups give back
    };
    for (const std::string& text : fits) {
        const PointValue result = evaluateFresh(text);
        EXPECT_TRUE(result.ok()) << text << ": fault " << static_cast<int>(result.fault.kind);
    }
    // A fourth lookup never fits, however shallow; parentheses past the budget do not fit
    // either.
    const std::string tooDeep[] = {"ABS(ABS(ABS(ABS(1))))", "ABSABSABSABS1",
                                   "SIN(COS(LN(" + nested(28, "2") + ")))"};
    for (const std::string& text : tooDeep) {
        const auto run = runEvaluation(text);
        EXPECT_EQ(run.exitCode, 202) << text;
    }
}

}  // namespace
}  // namespace sixbyte
