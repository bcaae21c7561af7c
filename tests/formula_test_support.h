// Running formula-engine code inside the test process: the console is captured and a stop
// of the program is caught, so a test sees the exact bytes and the exit code.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte::formulaTesting {

struct CapturedRun {
    std::string output;
    bool stopped = false;
    int exitCode = 0;
};

template <class Body>
CapturedRun runCaptured(Body&& body) {
    CapturedRun run;
    captureConsole(&run.output);
    try {
        body();
        flushConsole();
    } catch (const ProgramStop& stop) {
        run.stopped = true;
        run.exitCode = stop.exitCode;
    }
    captureConsole(nullptr);
    return run;
}

// The lines as the console writes them, each ended by CR LF.
inline std::string consoleLines(std::initializer_list<std::string_view> lines) {
    std::string joined;
    for (std::string_view line : lines) {
        joined.append(line);
        joined.append("\r\n");
    }
    return joined;
}

// Within a relative distance of the expected value; a distance of 0 asks for the exact value.
inline ::testing::AssertionResult isCloseTo(Real6 value, long double expected, long double relative) {
    const long double actual = toLongDouble(value);
    if (std::fabs(actual - expected) <= relative * std::fabs(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace sixbyte::formulaTesting
