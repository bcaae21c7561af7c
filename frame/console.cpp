#include "console.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "numtext.h"
#include "stop.h"

namespace sixbyte {
namespace {

// Output is gathered here and written out in pieces of about this size.
constexpr std::size_t flushThreshold = 4096;

struct Console {
    std::string pending;
    std::string* capture = nullptr;
};

Console& console() {
    static Console instance;
    return instance;
}

constexpr std::string_view blankRun = "                                                                ";

// The fault code of a failed write: 101 for a full device, else the system's error code.
std::uint8_t writeFaultCode(int error) {
    return error == ENOSPC ? std::uint8_t{faultDiskFull} : static_cast<std::uint8_t>(error);
}

}  // namespace

void writeText(std::string_view text) {
    Console& c = console();
    c.pending.append(text);
    if (c.pending.size() >= flushThreshold) {
        flushConsole();
    }
}

void writeReal(Real6 x, std::int16_t width, std::int16_t decimals) {
    const RealTextForm form = realTextForm(x, width, decimals);
    std::size_t blanks = width > form.length ? static_cast<std::size_t>(width - form.length) : 0;
    while (blanks > 0) {
        const std::size_t run = std::min(blanks, blankRun.size());
        writeText(blankRun.substr(0, run));
        blanks -= run;
    }
    writeText(form.text());
}

void endLine() { writeText("\r\n"); }

void writeLine(std::string_view text) {
    writeText(text);
    endLine();
}

void flushConsole() {
    Console& c = console();
    if (c.capture != nullptr) {
        c.capture->append(c.pending);
        c.pending.clear();
        return;
    }
    std::size_t written = 0;
    while (written < c.pending.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, c.pending.data() + written, c.pending.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            c.pending.clear();
            runtimeErrorStop(writeFaultCode(error), FaultSite::consoleWrite);
        }
        written += static_cast<std::size_t>(n);
    }
    c.pending.clear();
}

void skipInputLine() {
    flushConsole();
    if (console().capture != nullptr) {
        return;
    }
    char byte = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            runtimeErrorStop(static_cast<std::uint8_t>(errno), FaultSite::consoleRead);
        }
        if (n == 0 || byte == '\n') {
            return;
        }
    }
}

void captureConsole(std::string* capture) {
    console().pending.clear();
    console().capture = capture;
}

void discardConsole() { console().pending.clear(); }

}  // namespace sixbyte
