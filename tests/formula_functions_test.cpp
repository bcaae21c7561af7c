#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>

#include "formula.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::consoleLines;
using testSupport::expectValue;
using testSupport::expectValueFault;
using testSupport::isCloseTo;
using testSupport::evaluateFresh;
using testSupport::runCaptured;
using testSupport::runEvaluation;

constexpr long double exact = 0;
constexpr long double lastDigits = 1e-10L;
constexpr long double pi = std::numbers::pi_v<long double>;

struct ValueRow {
    std::string text;
    long double expected;
    long double tolerance;
};

TEST(FunctionLibrary, Values) {
    const ValueRow rows[] = {
        {"ABS(-2.5)", 2.5L, exact},
        {"SQRT(0)", 0, exact},
        {"SQRT(16)", 4, exact},
        {"SIN(PI/2)", 1, lastDigits},
        {"COS(0)", 1, lastDigits},
        {"LN(1)", 0, exact},
        {"LOG(1000)", 3, lastDigits},
        {"EP(1)", std::numbers::e_v<long double>, lastDigits},
        {"EP(85.19)", 9.943674816688e36L, 1e-9L}, // just inside ln 10^37
        {"EP(-85)", 1.216099299253e-37L, 1e-9L},
        {"FACT(5)", 120, exact},
        {"FACT(5.9)", 120, exact},           // the argument is truncated
        {"FACT(0)", 1, exact},
        {"FACT(-3)", 1, exact},
        {"FACT(-100000)", 1, exact},
        {"FACT(33.9)", 8.68331761881189e36L, lastDigits},  // the largest factorial
        {"INT(-2.5)", -2, exact},            // truncated toward zero
        {"FRAC(-2.5)", -0.5L, exact},        // with the sign of the argument
        {"FRAC(3)", 0, exact},
        {"DEG(PI)", 180, lastDigits},
        {"RAD(180)", pi, lastDigits},
        {"ARCTAN(1)", pi / 4, lastDigits},
        {"PI", pi, lastDigits},
        {"2*PI", 2 * pi, lastDigits},
        {"PI^2", pi * pi, lastDigits},
        {"PI2", pi, lastDigits},             // a number after PI is its discarded argument
        {"PI(1)", pi, lastDigits},
        {"SIN(1)^2", 0.708073418273571L, lastDigits},  // the argument is one primary
        {"SQRTSQRT16", 2, lastDigits},
        {"SIN2", 0.909297426825682L, lastDigits},
        {"-ABS(2)", -2, exact},
        {"abs(-1)", 1, exact},               // names are matched on the upper-cased copy
    };
    for (const ValueRow& row : rows) {
        expectValue(row.text, row.expected, row.tolerance);
    }
}

struct FaultRow {
    std::string text;
    std::string caretLine;
};

TEST(FunctionLibrary, DomainFaults) {
    // The caret stands three columns before the character after the argument.
    const FaultRow rows[] = {
        {"SQRT(-1)", "     ^"},
        {"SQRT(-1)+5", "     ^"},   // the characters after the argument do not move it
        {"LN(0)", "  ^"},
        {"LOG(-1)", "    ^"},
        {"LN0", "^"},
        {"EP(86)", "   ^"},
        {"EP(-86)", "    ^"},       // the bound holds for both signs
        {"EP(85.2)", "     ^"},     // just beyond ln 10^37
        {"FACT(34)", "     ^"},     // 34! is beyond the range
    };
    for (const FaultRow& row : rows) {
        expectValueFault(row.text, row.caretLine);
    }
}

TEST(FunctionLibrary, RuntimeErrorStops) {
    const std::pair<std::string, int> rows[] = {
        {"FACT(3E9)", 207},   // does not truncate into 32 bits
        {"RND(3E9)", 207},
        {"FACT(-3E9)", 207},
        {"DEG(1E38)", 205},   // 180 times the argument overflows
        {"RAD(1E38)", 205},
    };
    for (const auto& [text, code] : rows) {
        const auto run = runEvaluation(text);
        EXPECT_EQ(run.exitCode, code) << text;
    }
}

TEST(FunctionLibrary, NameMatching) {
    const std::pair<std::string, int> rows[] = {
        {"ABSOLUTE(2)", 4},   // ABS, then the empty primary at O
        {"LOG10(5)", 6},      // log 10, then "(" is left over
        {"SIN", 4},           // a name without argument: the empty primary at the end
        {"S(1)", 1},          // a part of a name matches nothing
        {"SI", 1},            // the text ends before the name does
        {"S IN(1)", 1},       // names are compared without skipping blanks
    };
    for (const auto& [text, position] : rows) {
        const PointValue result = evaluateFresh(text);
        EXPECT_EQ(result.fault.kind, FaultKind::expressionError) << text;
        EXPECT_EQ(result.fault.column, position) << text;
    }
}

// The draws of RND(v) for trunc(v) = top: floor(seed * (top + 1) / 2^32), seed stepped first.
std::int64_t referenceDraw(std::uint32_t& seed, std::int64_t top) {
    seed = seed * 134775813u + 1u;
    const long double share = static_cast<long double>(seed) / 4294967296.0L;
    return static_cast<std::int64_t>(share * static_cast<long double>(top + 1));
}

TEST(RandomGenerator, FirstDrawsOfARun) {
    EvaluationContext context;
    for (const long double expected : {0, 3, 86, 20, 27, 67}) {
        EXPECT_TRUE(isCloseTo(evaluateText(context, "RND(99)").value, expected, exact));
    }
}

TEST(RandomGenerator, FollowsTheReferenceSequence) {
    // Mixed bounds, each draw checked against the reference; one seed runs through all.
    const std::pair<std::string, std::int64_t> bounds[] = {
        {"RND(99)", 99}, {"RND(1E6)", 1000000}, {"RND(-5)", -5}, {"RND(6.9)", 6},
        {"RND(2147483647)", 2147483647},       // top + 1 leaves 32 bits: the values reach top
        {"RND(-2147483648)", -2147483648LL},
    };
    EvaluationContext context;
    std::uint32_t seed = 0;
    for (int round = 0; round < 500; ++round) {
        for (const auto& [text, top] : bounds) {
            const long double expected = static_cast<long double>(referenceDraw(seed, top));
            EXPECT_TRUE(isCloseTo(evaluateText(context, text).value, expected, exact)) << text << " round " << round;
        }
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
    EXPECT_TRUE(isCloseTo(evaluateText(context, "RND(2147483647)").value, 67387907, exact));
}

}  // namespace
}  // namespace sixbyte
