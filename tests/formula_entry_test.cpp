#include <gtest/gtest.h>

#include <string>

#include "entry.h"
#include "formula.h"
#include "formula_program.h"
#include "numtext.h"
#include "substitute.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::consoleLines;
using testSupport::exactBinary;
using testSupport::isExactly;
using testSupport::runCaptured;

Real6 real(long double v) { return exactBinary(v); }

// The substituted text, or "TOO LONG".
std::string substituted(std::string_view formula, Real6 x) {
    ShortText room;
    const std::optional<std::string_view> text = substituteX(formula, x, room);
    return text ? std::string(*text) : "TOO LONG";
}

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
        {"X", 1.5L, "1.5000000000E+00"},  // the blank of the sign place is removed
        {"X", -1.5L, "-1.5000000000E+00"},
        {"2-X", -3, "2--3.0000000000E+00"},
        {"x+2", 1, "x+2"},  // capital X only
        {"2+3", 1, "2+3"},
    };
    for (const SubstitutionRow& row : rows) {
        EXPECT_EQ(substituted(row.formula, real(row.x)), row.substituted) << row.formula;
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
        {fourteen, 1, false},  // 27 characters: passes at every x
        {fourteen, -1, false},
        {repeatedX(15), 1, true},           // 239 characters before the 15th replacement
        {repeatedX(15), -1, true},          // 253
        {fourteen + "+100", 1, false},      // 226 before the last replacement
        {fourteen + "+100", -1, true},      // 239: the longer negative number text
        {std::string(250, '1'), 1, false},  // no X: never tested
    };
    for (const Row& row : rows) {
        const std::string text = substituted(row.formula, real(row.x));
        EXPECT_EQ(text == "TOO LONG", row.tooLong) << row.formula << " at " << row.x;
        if (!row.tooLong) {
            EXPECT_LE(text.size(), 251u);
        }
    }
}

TEST(SubstituteX, LongestSubstitutedText) {
    // 235 characters with one X left, x negative: 235 - 1 + 17 characters.
    const std::string formula = std::string(233, '1') + "+X";
    EXPECT_EQ(substituted(formula, real(-1)).size(), 251u);
    EXPECT_EQ(substituted("1" + formula, real(1)), "TOO LONG");  // 236 characters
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
        EvaluationContext context;
        const PointValue result = evaluatePoint(context, prepared, row.x);
        EXPECT_TRUE(result.ok()) << row.formula;
        EXPECT_TRUE(isExactly(result.value, row.expected)) << row.formula;
    }
}

// evaluatePoint takes the value of x's number text from the digits it was made of wherever
// substitution wrote it and nothing joins it; evaluateText reads every number text. Both must
// give the same value and the same fault, also where number characters, blanks or a copy of
// x's text stand next to it.
TEST(EvaluatePoint, NumberTextOfXReadsAsAnyNumberText) {
    const std::string formulas[] = {
        "X",
        "X5",
        "2X",
        "X.5",
        "X X",
        "XX",
        "0-X",
        "X-X",
        "X*X^2",
        "XE2",
        "X)",
        "(X)",
        "SQRT(X)+X",
        "X+2X+X3",
        "1.0000000000E+00+X",
        "X+1.0000000000E+00",
        "-1.5000000000E+00*X",
    };
    const char* const points[] = {"1",     "-1.5",  "0",   "12345.678",
                                  "1E-20", "-3E30", "0.1", "9.99999999999"};
    for (const std::string& formula : formulas) {
        for (const char* point : points) {
            const Real6 x = readReal(point).value;
            ShortText room;
            const std::optional<std::string_view> text = substituteX(formula, x, room);
            ASSERT_TRUE(text.has_value()) << formula;
            EvaluationContext pointContext;
            EvaluationContext textContext;
            const PointValue atX = evaluatePoint(pointContext, formula, x);
            const PointValue read = evaluateText(textContext, *text);
            EXPECT_EQ(atX.ok(), read.ok()) << *text;
            EXPECT_TRUE(isExactly(atX.value, read.value)) << *text;
            EXPECT_EQ(atX.fault.kind, read.fault.kind) << *text;
            EXPECT_EQ(atX.fault.column, read.fault.column) << *text;
            EXPECT_EQ(atX.fault.text, read.fault.text) << *text;
        }
    }
}

// Each fault as evaluatePoint gives it, and the report the programs print for it.
TEST(EvaluatePoint, FaultsAndTheirReports) {
    struct Row {
        std::string formula;  // prepared
        const char* x;
        FaultKind kind;
        FaultCause cause;
        std::string output;
        int exitCode;
    };
    const std::string tooLong = repeatedX(15);
    const Row rows[] = {
        {"2SIN(X)", "1", FaultKind::expressionError, FaultCause::syntax,
         consoleLines({"ERROR IN THE EXPRESSION", "2SIN(1.0000000000E+00)", " ^"}), 0},
        {"(X-)", "1", FaultKind::expressionError, FaultCause::syntax,
         consoleLines({"ERROR IN THE EXPRESSION", "(1.0000000000E+00-)", "                  ^"}),
         0},
        {"(X^)", "1", FaultKind::expressionError, FaultCause::syntax,
         consoleLines({"ERROR IN THE EXPRESSION", "(1.0000000000E+00^)", "                  ^"}),
         0},
        // Position 24 after the ")" minus 3.
        {"SQRT(X)", "-4", FaultKind::valueFault, FaultCause::domain,
         consoleLines({"INVALID VALUE, OR FLOATING UNDER OR OVERFLOW", "SQRT(-4.0000000000E+00)",
                       std::string(20, ' ') + "^"}),
         0},
        {"1/X", "0", FaultKind::valueFault, FaultCause::divisionByZero,
         consoleLines({"INVALID VALUE, OR FLOATING UNDER OR OVERFLOW", "1/0.0000000000E+00",
                       std::string(17, ' ') + "^"}),
         0},
        {"X^200", "10", FaultKind::valueFault, FaultCause::overflow,
         consoleLines({"INVALID VALUE, OR FLOATING UNDER OR OVERFLOW", "1.0000000000E+01^200",
                       std::string(17, ' ') + "^"}),
         0},
        {tooLong, "1", FaultKind::tooLong, FaultCause::tooLong,
         consoleLines({"EXPRESSION TOO LONG OR COMPLICATED FOR PARSING"}), 0},
        {"X*10", "1E38", FaultKind::runtimeError, FaultCause::overflow,
         "Runtime error 205 at 0001:0002.\r\n", 205},
        {"FACT(X)", "3E9", FaultKind::runtimeError, FaultCause::domain,
         "Runtime error 207 at 0001:0004.\r\n", 207},
        {"SIN(COS(LN(ABS(X))))", "2", FaultKind::runtimeError, FaultCause::nesting,
         "Runtime error 202 at 0003:0001.\r\n", 202},
    };
    for (const Row& row : rows) {
        EvaluationContext context;
        PointValue result;
        // The engine gives the fault without printing or stopping.
        const auto quiet = runCaptured(
            [&] { result = evaluatePoint(context, row.formula, readReal(row.x).value); });
        EXPECT_FALSE(quiet.stopped) << row.formula;
        EXPECT_EQ(quiet.output, "") << row.formula;
        EXPECT_FALSE(result.ok()) << row.formula;
        EXPECT_TRUE(isZero(result.value)) << row.formula;
        EXPECT_EQ(result.fault.kind, row.kind) << row.formula;
        EXPECT_EQ(result.fault.cause, row.cause) << row.formula;
        // The frame prints the report and ends the program as the programs do.
        const auto run = runCaptured([&] { return reportEvaluationFault(result.fault); });
        EXPECT_TRUE(run.stopped) << row.formula;
        EXPECT_EQ(run.exitCode, row.exitCode) << row.formula;
        EXPECT_EQ(run.output, row.output) << row.formula;
    }
}

// Each context has its own generator: two formulas evaluated side by side draw the same
// sequence as one alone, and a fault leaves the context usable.
TEST(EvaluationContext, ContextsAreIndependent) {
    EvaluationContext first;
    EvaluationContext second;
    const long double draws[] = {0, 3, 86, 20, 27, 67};  // the first RND(99) of a run
    for (const long double expected : draws) {
        EXPECT_TRUE(isExactly(evaluatePoint(first, "RND(99)+X", real(0)).value, real(expected)));
        EXPECT_FALSE(evaluatePoint(second, "ABS(ABS(ABS(ABS(X))))", real(1)).ok());
        EXPECT_TRUE(isExactly(evaluatePoint(second, "RND(X)", real(99)).value, real(expected)));
    }
}

// No RND is drawn after the first fault of an evaluation.
TEST(EvaluationContext, NothingIsDrawnAfterAFault) {
    EvaluationContext context;
    EXPECT_FALSE(evaluatePoint(context, "1/X+RND(99)", real(0)).ok());
    EXPECT_TRUE(isZero(evaluatePoint(context, "RND(99)", real(0)).value));  // still the first draw
}

}  // namespace
}  // namespace sixbyte
