// Running program code inside the test process: the console is captured and a stop of the
// program is caught, so a test sees the exact bytes and the exit code.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "captured_run.h"
#include "formula.h"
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

// Exactly the runtime-error message "Runtime error NNN at UUUU:SSSS." of the code, with its
// line end; the eight hexadecimal digits may be any.
inline bool isRuntimeErrorMessage(std::string_view output, int code) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", code);
    const std::string head = std::string("Runtime error ") + digits + " at ";
    const std::string_view tail = ".\r\n";
    if (output.size() != head.size() + 9 + tail.size() || !output.starts_with(head) ||
        !output.ends_with(tail)) {
        return false;
    }
    const std::string_view location = output.substr(head.size(), 9);
    for (std::size_t i = 0; i < location.size(); ++i) {
        const char c = location[i];
        const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (i == 4 ? c != ':' : !hexDigit) {
            return false;
        }
    }
    return true;
}

// The evaluation of the text ends the program with exit code 0 after exactly the value-fault
// report: the message, the text and the caret line.
inline void expectValueFault(const std::string& text, const std::string& caretLine) {
    const CapturedRun run = runCaptured([&] { evaluateText(text); });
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

}  // namespace sixbyte::testSupport
