// Running program code inside the test process: the console is captured and a stop of the
// program is caught, so a test sees the exact bytes and the exit code.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "captured_run.h"
#include "formula.h"
#include "formula_program.h"
#include "real6.h"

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
    return runCaptured([&] {
        const PointValue result = evaluateText(context, text);
        if (!result.ok()) {
            reportEvaluationFault(result.fault);
        }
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
    const CapturedRun run = runCaptured([&] { reportEvaluationFault(result.fault); });
    EXPECT_TRUE(run.stopped) << text;
    EXPECT_EQ(run.exitCode, 0) << text;
    EXPECT_EQ(run.output,
              consoleLines({"INVALID VALUE, OR FLOATING UNDER OR OVERFLOW", text, caretLine}))
        << text;
}

// Within a relative distance of the expected value; a distance of 0 asks for the exact value.
inline ::testing::AssertionResult isCloseTo(Real6 value, long double expected, long double relative) {
    const long double actual = toLongDouble(value);
    if (std::fabs(actual - expected) <= relative * std::fabs(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// The text evaluates, without failing, to the expected value within the relative tolerance.
inline void expectValue(const std::string& text, long double expected, long double tolerance) {
    EvaluationContext context;
    const PointValue result = evaluateText(context, text);
    EXPECT_TRUE(result.ok()) << text;
    EXPECT_TRUE(isCloseTo(result.value, expected, tolerance)) << text;
}

}  // namespace sixbyte::testSupport
