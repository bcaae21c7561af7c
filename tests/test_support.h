// What the unit tests share: running program code with the console captured and its stop
// taken, so that a test sees the exact bytes and the exit code; the reports of the formula
// engine; and exact Real6 values, set field by field or taken from the reference tables
// (reference/exact_tables.h, written by reference/make_tables.py), compared bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "captured_run.h"
#include "formula.h"
#include "formula_program.h"
#include "numtext.h"
#include "real6.h"
#include "reference/exact_tables.h"

namespace sixbyte::testSupport {

// The lines as the console writes them, each ended by CR LF.
inline std::string consoleLines(std::initializer_list<std::string_view> lines) {
    std::string joined;
    for (std::string_view line : lines) {
        joined.append(line);
        joined.append("\r\n");
    }
    return joined;
}

// The text evaluated in a fresh context as a program evaluates it: a fault is reported and
// ends the run.
inline CapturedRun runEvaluation(std::string_view text) {
    EvaluationContext context;
    return runCaptured([&]() -> std::optional<Stop> {
        const PointValue result = evaluateText(context, text);
        if (!result.ok()) {
            return reportEvaluationFault(result.fault);
        }
        return std::nullopt;
    });
}

// The text evaluated in a fresh context.
inline PointValue evaluateFresh(std::string_view text) {
    EvaluationContext context;
    return evaluateText(context, text);
}

// The evaluation of the text ends the program with exit code 0 after exactly the value-fault
// report: the message, the text and the caret line.
inline void expectValueFault(const std::string& text, const std::string& caretLine) {
    EvaluationContext context;
    const PointValue result = evaluateText(context, text);
    EXPECT_TRUE(isZero(result.value)) << text;
    const CapturedRun run = runCaptured([&] { return reportEvaluationFault(result.fault); });
    EXPECT_TRUE(run.stopped) << text;
    EXPECT_EQ(run.exitCode, 0) << text;
    EXPECT_EQ(run.output,
              consoleLines({"INVALID VALUE, OR FLOATING UNDER OR OVERFLOW", text, caretLine}))
        << text;
}

// The value of a number text; a text that readReal refuses is a fault of the test.
inline Real6 realOf(std::string_view text) {
    const ReadRealResult read = readReal(text);
    EXPECT_EQ(read.faultPosition, 0) << text;
    return read.value;
}

// A Real6 set field by field: sign, biased exponent and the 40-bit significand with its
// leading bit, as the reference tables give them.
inline Real6 fromBits(const reference::Bits& bits) {
    Real6 x;
    x.negative = bits.negative;
    x.exponent = static_cast<std::uint8_t>(bits.exponent);
    EXPECT_EQ(bits.significand & ~real6SignificandMask, 0u) << "a significand of over 40 bits";
    x.significand = bits.exponent == 0 ? 0 : bits.significand & real6SignificandMask;
    return x;
}

// The Real6 of a value that has at most 40 significant bits (small whole numbers, halves,
// quarters ...), set field by field; anything else is a fault of the test table.
inline Real6 exactBinary(long double v) {
    if (v == 0) {
        return Real6{};
    }
    int power = 0;
    const long double fraction = std::frexp(std::fabs(v), &power);  // in [0.5, 1)
    const long double scaled = std::ldexp(fraction, 40);
    const auto significand = static_cast<std::uint64_t>(scaled);
    EXPECT_EQ(static_cast<long double>(significand), scaled) << v << " has more than 40 bits";
    return fromBits({v < 0, power + 128, significand});
}

inline std::string describe(Real6 x) {
    char text[64];
    // At most 32 characters (an 8-bit exponent, a 64-bit significand): the buffer holds them.
    static_cast<void>(std::snprintf(
        text, sizeof text, "{%s, %u, 0x%010llX}", x.negative ? "true" : "false",
        static_cast<unsigned>(x.exponent), static_cast<unsigned long long>(x.significand)));
    return text;
}

// The same sign bit, exponent and significand: every bit of the value.
inline ::testing::AssertionResult isExactly(Real6 actual, Real6 expected) {
    if (actual.negative == expected.negative && actual.exponent == expected.exponent &&
        actual.significand == expected.significand) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << describe(actual) << " is not " << describe(expected);
}

// A text of the formula language and its exact value.
struct ValueRow {
    std::string text;
    Real6 expected;
};

// The text evaluates, without failing, to exactly the expected value.
inline void expectValue(const ValueRow& row) {
    EvaluationContext context;
    const PointValue result = evaluateText(context, row.text);
    EXPECT_TRUE(result.ok()) << row.text;
    EXPECT_TRUE(isExactly(result.value, row.expected)) << row.text;
}

}  // namespace sixbyte::testSupport
