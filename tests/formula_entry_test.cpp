#include <gtest/gtest.h>

#include <string>

#include "formula.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::consoleLines;
using testSupport::exactBinary;
using testSupport::isExactly;
using testSupport::runCaptured;

Real6 real(long double v) { return exactBinary(v); }

TEST(PrepareFormula, UpperCaseAndLeadingMinus) {
    EXPECT_EQ(toUpperCase("sin(x)+x"), "SIN(X)+X");
    EXPECT_EQ(toUpperCase("az{}\x81\xE1"), "AZ{}\x81\xE1");  // only "a" to "z" change
    EXPECT_EQ(toUpperCase(""), "");
    const std::pair<std::string, std::string> completions[] = {
        {"-X^2", "0-X^2"}, {"-", "0-"}, {"", ""}, {"+X", "+X"}, {"X-1", "X-1"}};
    for (const auto& [typed, completed] : completions) {
        EXPECT_EQ(completeLeadingMinus(typed), completed) << typed;
    }
}

struct SubstitutionRow {
    std::string formula;
    long double x;
    std::string substituted;
};

TEST(SubstituteX, WritesTheNumberTextOfX) {
    const SubstitutionRow rows[] = {
        {"X^2-7*X+5", 0, "0.0000000000E+00^2-7*0.0000000000E+00+5"},
        {"X", 1.5L, "1.5000000000E+00"},     // the blank of the sign place is removed
        {"X", -1.5L, "-1.5000000000E+00"},
        {"2-X", -3, "2--3.0000000000E+00"},
        {"x+2", 1, "x+2"},                   // capital X only
        {"2+3", 1, "2+3"},
    };
    for (const SubstitutionRow& row : rows) {
        EXPECT_EQ(substituteX(row.formula, real(row.x)), row.substituted) << row.formula;
    }
}

std::string repeatedX(int count) {
    std::string formula = "X";
    for (int i = 1; i < count; ++i) {
        formula += "+X";
    }
    return formula;
}

TEST(SubstituteX, LengthLimitBeforeEachReplacement) {
    struct Row {
        std::string formula;
        long double x;
        bool tooLong;
    };
    const std::string fourteen = repeatedX(14);
    const Row rows[] = {
        {fourteen, 1, false},              // 27 characters: passes at every x
        {fourteen, -1, false},
        {repeatedX(15), 1, true},          // 239 characters before the 15th replacement
        {repeatedX(15), -1, true},         // 253
        {fourteen + "+100", 1, false},     // 226 before the last replacement
        {fourteen + "+100", -1, true},     // 239: the longer negative number text
        {std::string(250, '1'), 1, false}, // no X: never tested
    };
    for (const Row& row : rows) {
        std::string substituted;
        const auto run = runCaptured([&] { substituted = substituteX(row.formula, real(row.x)); });
        EXPECT_EQ(run.stopped, row.tooLong) << row.formula << " at " << row.x;
        if (row.tooLong) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.output, consoleLines({"EXPRESSION TOO LONG OR COMPLICATED FOR PARSING"}));
        } else {
            EXPECT_EQ(run.output, "");
            EXPECT_LE(substituted.size(), 251u);
        }
    }
}

TEST(SubstituteX, LongestSubstitutedText) {
    // 235 characters with one X left, x negative: 235 - 1 + 17 characters.
    const std::string formula = std::string(233, '1') + "+X";
    EXPECT_EQ(substituteX(formula, real(-1)).size(), 251u);
    const auto run = runCaptured([&] { substituteX("1" + formula, real(1)); });
    EXPECT_TRUE(run.stopped);  // 236 characters
}

// Values that come out exactly; powers at x are in the reference table
// (formula_reference_test.cpp).
TEST(EvaluateAt, ValuesOfPreparedFormulas) {
    struct Row {
        std::string formula;  // as typed
        Real6 x;
        Real6 expected;
    };
    const Row rows[] = {
        {"x^2-7*x+5", real(0), real(5)},
        {"2-x", real(-3), real(5)},
        {"sin(x)+x", real(0), real(0)},
        {"2+3", real(7), real(5)},
        // x is rounded to 11 digits on the way: 1 + 2^-38 (1.0000000000036) is written as
        // 1.0000000000E+00
        {"x", real(1.0L + 0x1p-38L), real(1)},
        {repeatedX(14), real(1), real(14)},
    };
    for (const Row& row : rows) {
        const std::string prepared = completeLeadingMinus(toUpperCase(row.formula));
        const Evaluation result = evaluateAt(prepared, row.x);
        EXPECT_FALSE(result.failed) << row.formula;
        EXPECT_TRUE(isExactly(result.value, row.expected)) << row.formula;
    }
}

TEST(EvaluateAt, FailureIsReportedWithTheSubstitutedText) {
    const std::pair<std::string, std::string> rows[] = {
        {"2SIN(X)", consoleLines({"ERROR IN THE EXPRESSION", "2SIN(1.0000000000E+00)", " ^"})},
        {"(X-)", consoleLines({"ERROR IN THE EXPRESSION", "(1.0000000000E+00-)", "                  ^"})},
        {"(X^)", consoleLines({"ERROR IN THE EXPRESSION", "(1.0000000000E+00^)", "                  ^"})},
    };
    for (const auto& [formula, output] : rows) {
        Evaluation result;
        const auto run = runCaptured([&, formula = formula] { result = evaluateAt(formula, real(1)); });
        EXPECT_FALSE(run.stopped) << formula;  // the caller ends the program
        EXPECT_TRUE(result.failed) << formula;
        EXPECT_TRUE(isZero(result.value)) << formula;
        EXPECT_EQ(run.output, output) << formula;
    }
}

TEST(EvaluateAt, ValueFaultShowsTheSubstitutedText) {
    // Position 24 after the ")" minus 3.
    const auto run = runCaptured([] { evaluateAt("SQRT(X)", real(-4)); });
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, consoleLines({"INVALID VALUE, OR FLOATING UNDER OR OVERFLOW",
                                        "SQRT(-4.0000000000E+00)", std::string(20, ' ') + "^"}));
}

}  // namespace
}  // namespace sixbyte
