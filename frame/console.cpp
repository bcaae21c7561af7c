#include "console.h"

#include <cerrno>
#include <unistd.h>

#include "codepage437.h"
#include "stop.h"
#include "terminal.h"

namespace sixbyte {
namespace {

// Output is gathered here and written out in pieces of about this size.
constexpr std::size_t flushThreshold = 4096;

struct Console {
    std::string pending;
    std::string* capture = nullptr;
    ConsoleCharacters characters = ConsoleCharacters::codePage437;
};

Console& console() {
    static Console instance;
    return instance;
}

// The fault code of a failed write: 101 for a full device, else the system's error code.
std::uint8_t writeFaultCode(int error) {
    return error == ENOSPC ? std::uint8_t{faultDiskFull} : static_cast<std::uint8_t>(error);
}

// Flushes once enough is pending.
void pendingGrew() {
    if (console().pending.size() >= flushThreshold) {
        flushConsole();
    }
}

}  // namespace

void writeText(std::string_view text) {
    Console& c = console();
    if (c.characters == ConsoleCharacters::utf8) {
        appendCodePage437AsUtf8(c.pending, text);
    } else {
        c.pending.append(text);
    }
    pendingGrew();
}

void writeUserText(std::string_view text) {
    console().pending.append(text);
    pendingGrew();
}

void writeUserLine(std::string_view text) {
    writeUserText(text);
    endLine();
}

void setConsoleCharacters(ConsoleCharacters characters) { console().characters = characters; }

void startConsole() {
    setConsoleCharacters(standardOutputIsUtf8Terminal() ? ConsoleCharacters::utf8
                                                        : ConsoleCharacters::codePage437);
}

std::size_t userTextColumns(std::string_view text, std::size_t bytes) {
    return console().characters == ConsoleCharacters::utf8 ? terminalColumns(text, bytes) : bytes;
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
