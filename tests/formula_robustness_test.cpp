// Random texts over the formula alphabet through the whole engine: whatever the text, the
// engine either gives a value, reports a failure, or ends the program through one of its
// stops; it never crashes, and it never reaches the number layer's division-by-zero stop.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "entry.h"
#include "formula.h"
#include "long_double.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::runCaptured;

constexpr std::string_view characters = "0123456789.+-*/^()XxEe ABCDFGILNOPQRSTU$,";
// Pieces that make well-formed formulas likelier than single characters do.
constexpr std::array<std::string_view, 26> pieces{
    "X", "X", "2",    "0",  "1E",   "0.5", ".",    "+",    "-",  "*",   "/",      "^",   "(",
    ")", ")", "SIN(", "LN", "SQRT", "PI",  "FACT", "RND(", "EP", "ABS", "ARCTAN", "E-3", "1E38"};

std::string randomText(std::mt19937& random) {
    // Mostly short texts, which pass the check more often; some up to the longest.
    const std::size_t longest = random() % 4 == 0 ? 255 : 24;
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, longest)(random);
    const bool fromPieces = random() % 2 == 0;
    std::string text;
    while (text.size() < length) {
        if (fromPieces) {
            text += pieces[random() % pieces.size()];
        } else {
            text += characters[random() % characters.size()];
        }
    }
    text.resize(length);
    return text;
}

// The runtime-error codes an evaluation can give; never 200, since "/" tests its divisor.
bool isEngineCode(int code) {
    return code == faultStackOverflow || code == faultOverflow || code == faultInvalidOperation;
}

TEST(FormulaRobustness, RandomTextsNeverCrash) {
    std::mt19937 random(20240611);
    const Real6 points[] = {real6Zero, fromLongDouble(-2.5L).value, fromLongDouble(1e30L).value};
    int evaluated = 0;
    int passedCheck = 0;
    EvaluationContext context;
    for (int round = 0; round < 20000; ++round) {
        const std::string text = randomText(random);
        const auto check = runCaptured([&] { return checkFormula(text); });
        passedCheck += check.stopped ? 0 : 1;
        EXPECT_TRUE(!check.stopped || check.exitCode == 0) << text;

        // The evaluator also meets the texts the check refuses.
        const std::string prepared = completeLeadingMinus(toUpperCase(text));
        for (const Real6 x : points) {
            PointValue result;
            const auto run = runCaptured([&] { result = evaluatePoint(context, prepared, x); });
            // The engine itself never prints and never ends the program.
            EXPECT_FALSE(run.stopped) << prepared;
            EXPECT_EQ(run.output, "") << prepared;
            if (result.ok()) {
                EXPECT_FALSE(isZero(result.value) && result.value.negative) << prepared;
                ++evaluated;
                continue;
            }
            EXPECT_TRUE(isZero(result.value)) << prepared;
            if (result.fault.kind == FaultKind::runtimeError) {
                EXPECT_TRUE(isEngineCode(result.fault.code)) << prepared;
            } else {
                EXPECT_GE(result.fault.column, result.fault.kind == FaultKind::tooLong ? 0 : 1)
                    << prepared;
            }
        }
    }
    // The texts reach past the check and through to values often enough to mean something.
    EXPECT_GT(passedCheck, 500) << passedCheck;
    EXPECT_GT(evaluated, 1000) << evaluated;
}

}  // namespace
}  // namespace sixbyte
