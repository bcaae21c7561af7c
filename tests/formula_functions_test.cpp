#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formula.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::evaluateFresh;
using testSupport::exactBinary;
using testSupport::expectValue;
using testSupport::expectValueFault;
using testSupport::runCaptured;
using testSupport::runEvaluation;
using testSupport::ValueRow;

// Values that the functions give exactly; those of SIN, COS, LN, LOG, EP, DEG, RAD, ARCTAN,
// PI and of FACT(33) have their exact bits in the reference table
// (formula_reference_test.cpp).
TEST(FunctionLibrary, Values) {
    const ValueRow rows[] = {
        {"ABS(-2.5)", exactBinary(2.5L)},
        {"SQRT(0)", exactBinary(0)},
        {"SQRT(16)", exactBinary(4)},
        {"LN(1)", exactBinary(0)},
        {"FACT(5)", exactBinary(120)},
        {"FACT(5.9)", exactBinary(120)},  // the argument is truncated
        {"FACT(0)", exactBinary(1)},
        {"FACT(-3)", exactBinary(1)},
        {"FACT(-100000)", exactBinary(1)},
        {"INT(-2.5)", exactBinary(-2)},      // truncated toward zero
        {"FRAC(-2.5)", exactBinary(-0.5L)},  // with the sign of the argument
        {"FRAC(3)", exactBinary(0)},
        {"-ABS(2)", exactBinary(-2)},
        {"abs(-1)", exactBinary(1)},  // names are matched on the upper-cased copy
    };
    for (const ValueRow& row : rows) {
        expectValue(row);
    }
}

struct FaultRow {
    std::string text;
    std::string caretLine;
};

TEST(FunctionLibrary, DomainFaults) {
    // The caret stands three columns before the character after the argument.
    // clang-format off
    const FaultRow rows[] = {
        {"SQRT(-1)", "     ^"},
        {"SQRT(-1)+5", "     ^"},  // what follows the argument does not move it
        {"LN(0)", "  ^"},
        {"LOG(-1)", "    ^"},
        {"LN0", "^"},
        {"EP(86)", "   ^"},
        {"EP(-86)", "    ^"},    // the bound holds for both signs
        {"EP(85.2)", "     ^"},  // just beyond ln 10^37
        {"FACT(34)", "     ^"},  // 34! is beyond the range
    };
    // clang-format on
    for (const FaultRow& row : rows) {
        expectValueFault(row.text, row.caretLine);
    }
}

TEST(FunctionLibrary, RuntimeErrorStops) {
    // clang-format off
    const std::pair<std::string, int> rows[] = {
        {"FACT(3E9)", 207},  // does not truncate into 32 bits
        {"RND(3E9)", 207},
        {"FACT(-3E9)", 207},
        {"DEG(1E38)", 205},  // 180 times the argument overflows
        {"RAD(1E38)", 205},
    };
    // clang-format on
    for (const auto& [text, code] : rows) {
        const auto run = runEvaluation(text);
        EXPECT_EQ(run.exitCode, code) << text;
    }
}

TEST(FunctionLibrary, NameMatching) {
    const std::pair<std::string, int> rows[] = {
        {"ABSOLUTE(2)", 4},  // ABS, then the empty primary at O
        {"LOG10(5)", 6},     // log 10, then "(" is left over
        {"SIN", 4},          // a name without argument: the empty primary at the end
        {"S(1)", 1},         // a part of a name matches nothing
        {"SI", 1},           // the text ends before the name does
        {"S IN(1)", 1},      // names are compared without skipping blanks
    };
    for (const auto& [text, position] : rows) {
        const PointValue result = evaluateFresh(text);
        EXPECT_EQ(result.fault.kind, FaultKind::expressionError) << text;
        EXPECT_EQ(result.fault.column, position) << text;
    }
}

TEST(RandomGenerator, FirstDrawsOfARun) {
    EvaluationContext context;
    for (const int expected : {0, 3, 86, 20, 27, 67}) {
        EXPECT_TRUE(
            testSupport::isExactly(evaluateText(context, "RND(99)").value, exactBinary(expected)));
    }
}

TEST(RandomGenerator, BoundsWithOnlyZero) {
    EvaluationContext context;
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_TRUE(isZero(evaluateText(context, "RND(0.5)").value));
        EXPECT_TRUE(isZero(evaluateText(context, "RND(-1)").value));
    }
}

TEST(RandomGenerator, SecondDrawWithTheLargestBound) {
    // seed 134775814 times 2^31 / 2^32: exactly half the seed.
    EvaluationContext context;
    EXPECT_TRUE(isZero(evaluateText(context, "RND(2147483647)").value));
    EXPECT_TRUE(testSupport::isExactly(evaluateText(context, "RND(2147483647)").value,
                                       exactBinary(67387907)));
}

}  // namespace
}  // namespace sixbyte
