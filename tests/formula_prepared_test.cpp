// The prepared evaluation against evaluatePoint, the definition, on named corner cases: for
// each formula, which signs of x the recording takes over (worked out by hand from the
// substituted texts), and at points of both signs and many magnitudes the same value bits,
// the same fault and the same RND state. tests/fuzz/fuzz_prepared.cpp does the same on
// generated formulas.
#include <gtest/gtest.h>

#include <string>

#include "formula.h"
#include "numtext.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::isExactly;

struct PreparedRow {
    const char* why;
    std::string formula;  // as evaluatePoint takes it
    bool recordedPositive;
    bool recordedNegative;
};

// The substituted texts are those of x = 1 and x = -1, 1.0000000000E+00 and -1.0000000000E+00.
// A sign is recorded unless a number there holds x's digits and more, or the formula has a
// lower-case letter or a blank or more characters than a short text holds; the reading's own
// faults (too long, nesting, an empty primary, a character left over) are recorded steps.
const PreparedRow preparedRows[] = {
    {"the usage example", "X+LN(X)", true, true},
    {"a leading minus, completed", "0-X^2", true, true},
    {"a sign before X doubles up for x < 0: 2*--1.0..., an empty primary", "2*-X", true, true},
    {"x^-x: ^--1.0... for x < 0, an empty primary", "X^-X", true, true},
    {"x^x at both signs", "X^X", true, true},
    {"functions without parentheses", "SQRTSQRT16+X", true, true},
    {"SQRT-1.0... leaves the minus with no primary", "SQRTX", true, true},
    {"a digit before X joins it for x >= 0 only; 2-1.0... subtracts", "2X", false, true},
    {"a digit after X joins it at both signs", "X2", false, false},
    {"E after a number takes the first character of X's text", "1EX", false, false},
    {"X's text followed by E: a character left over", "XE", true, true},
    {"PI discards X; for x < 0 PI then a subtraction", "PIX", true, true},
    {"PI with a parenthesised argument that may fault", "PI(1/X)+X", true, true},
    {"14 X and 100: 226 characters before the last X for x >= 0, 239 for x < 0",
     "X+X+X+X+X+X+X+X+X+X+X+X+X+X+100", true, true},
    {"15 X: too long at both signs", "X+X+X+X+X+X+X+X+X+X+X+X+X+X+X", true, true},
    {"RND at several places, its draws in reading order", "RND(9)*X+RND(X)-RND(99)^2", true, true},
    {"three lookups open", "SIN(COS(LN(X)))", true, true},
    {"a fourth lookup: the nesting limit", "SIN(COS(LN(ABS(X))))", true, true},
    {"a fault at every point of a sign or at some points", "1/X+SQRT(X)+LN(X)", true, true},
    {"overflow in a product, in a power, FACT and RND out of range",
     "X*1E38+X^40+FACT(X*1E9)+RND(X*1E10)", true, true},
    {"a power of a negative base", "(X-2)^X", true, true},
    {"lower case is left to evaluatePoint", "x+1", false, false},
    {"no X at all", "2+3", true, true},
    {"the empty primary", "2*Q", true, true},
    {"the end mark inside: the reading stops there", "X+1\r+Q", true, true},
    {"beyond 255 characters the reading cuts the text: 1+0...0 without its +1",
     "1+" + std::string(260, '0') + "+1", false, false},
};

// Points of both signs: zero and its negative, whole numbers, values whose text rounds up,
// the ends of the range (the largest reads back as out of range, so as 0).
const char* const pointTexts[] = {"0",   "1",  "1.5",    "2",    "3.9999999999999", "1E-30", "1E30",
                                  "0.1", "33", "1.7E38", "3E-39"};

TEST(PreparedFormula, RecordsTheSignsItCanShowEqual) {
    for (const PreparedRow& row : preparedRows) {
        const PreparedFormula prepared(row.formula);
        EXPECT_EQ(prepared.recorded(false), row.recordedPositive) << row.why;
        EXPECT_EQ(prepared.recorded(true), row.recordedNegative) << row.why;
    }
}

TEST(PreparedFormula, GivesWhatEvaluatePointGives) {
    for (const PreparedRow& row : preparedRows) {
        const PreparedFormula prepared(row.formula);
        EvaluationContext byText;
        EvaluationContext byPrepared;
        for (const char* text : pointTexts) {
            const Real6 magnitude = readReal(text).value;
            for (const Real6 x : {magnitude, negate(magnitude)}) {
                const PointValue expected = evaluatePoint(byText, row.formula, x);
                const std::string where =
                    std::string(row.why) + " at " + realText(x, elevenDigitWidth, exponentialForm);
                // quickValue: the value, or the fault whose report is evaluatePoint's; the RND
                // state moves on as evaluatePoint moves it.
                EvaluationContext byQuick = byPrepared;
                Real6 quick;
                FaultRecord record;
                if (prepared.quickValue(byQuick, x, quick, record)) {
                    EXPECT_TRUE(expected.ok() && isExactly(quick, expected.value)) << where;
                } else {
                    const EvaluationFault fault = prepared.report(x, record);
                    EXPECT_EQ(fault.kind, expected.fault.kind) << where;
                    EXPECT_EQ(fault.column, expected.fault.column) << where;
                    EXPECT_EQ(fault.text, expected.fault.text) << where;
                }
                EXPECT_EQ(byQuick.randomSeed, byText.randomSeed) << where << ": quickValue";
                const PointValue got = prepared.evaluate(byPrepared, x);
                EXPECT_TRUE(isExactly(got.value, expected.value)) << where;
                EXPECT_EQ(got.fault.kind, expected.fault.kind) << where;
                EXPECT_EQ(got.fault.cause, expected.fault.cause) << where;
                EXPECT_EQ(got.fault.code, expected.fault.code) << where;
                EXPECT_EQ(got.fault.site, expected.fault.site) << where;
                EXPECT_EQ(got.fault.column, expected.fault.column) << where;
                EXPECT_EQ(got.fault.text, expected.fault.text) << where;
                EXPECT_EQ(byPrepared.randomSeed, byText.randomSeed) << where;
            }
        }
    }
}

}  // namespace
}  // namespace sixbyte
