// Running program code inside a test or fuzz process: the console is captured and a stop of
// the program is caught, so the caller sees the exact bytes and the exit code (any other
// exception escapes); and the shape of the runtime-error message.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console.h"
#include "stop.h"

namespace sixbyte::testSupport {

struct CapturedRun {
    std::string output;
    bool stopped = false;
    int exitCode = 0;
};

template <class Body>
CapturedRun runCaptured(Body&& body) {
    CapturedRun run;
    const ConsoleCapture capture(&run.output);
    try {
        body();
        flushConsole();
    } catch (const ProgramStop& stop) {
        run.stopped = true;
        run.exitCode = stop.exitCode;
    }
    return run;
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

}  // namespace sixbyte::testSupport
