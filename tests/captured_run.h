// Running program code inside a test or fuzz process: the console is captured and the stop
// that the code gives is taken, so the caller sees the exact bytes and the exit code; and the
// shape of the runtime-error message.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "console.h"
#include "stop.h"

namespace sixbyte::testSupport {

struct CapturedRun {
    std::string output;
    bool stopped = false;
    int exitCode = 0;
};

// The stop in what a piece of program code gives, if any.
inline std::optional<Stop> stopIn(Stop stop) { return stop; }
inline std::optional<Stop> stopIn(std::optional<Stop> stop) { return stop; }
template <class Result>
std::optional<Stop> stopIn(const OrStop<Result>& result) {
    return result.stopped() ? std::optional<Stop>(result.stop()) : std::nullopt;
}

// Runs the body (which gives nothing, a Stop, an optional Stop or an OrStop) with the console
// captured; stopped when it gave a stop.
template <class Body>
CapturedRun runCaptured(Body&& body) {
    CapturedRun run;
    const ConsoleCapture capture(&run.output);
    if constexpr (std::is_void_v<decltype(body())>) {
        body();
    } else if (const std::optional<Stop> stop = stopIn(body())) {
        run.stopped = true;
        run.exitCode = stop->exitCode;
    }
    flushConsole();
    return run;
}

// Exactly the runtime-error message "Runtime error NNN at UUUU:SSSS." of the code, with its
// line end; the eight hexadecimal digits may be any.
inline bool isRuntimeErrorMessage(std::string_view output, int code) {
    char digits[4];
    if (std::snprintf(digits, sizeof digits, "%03d", code) != 3) {
        return false;  // no exit code of three digits
    }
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

}  // namespace sixbyte::testSupport
