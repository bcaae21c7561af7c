#include "console.h"

#include <algorithm>
#include <atomic>

#include "codepage437.h"
#include "numtext.h"
#include "platform.h"
#include "stop.h"
#include "terminal.h"
#include "text_forms.h"

namespace sixbyte {
namespace {

// Output is gathered here and written out in pieces of about this size.
constexpr std::size_t flushThreshold = 4096;
// Room kept in the buffer from the start, so that the runtime-error line after a flush
// needs no allocation (an out-of-memory stop must still be able to write it).
constexpr std::size_t reservedBuffer = 2 * flushThreshold;

struct Console {
    Console() { pending.reserve(reservedBuffer); }
    std::string pending;
    std::string* capture = nullptr;
    ConsoleCharacters characters = ConsoleCharacters::codePage437;
};

Console& console() {
    static Console instance;
    return instance;
}

constexpr std::string_view blankRun =
    "                                                                ";

// Set by the platform's break handler: a signal handler on POSIX, a thread of its own on
// Windows. A lock-free atomic serves both.
std::atomic<bool> breakNoted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

bool isBreakNoted() { return breakNoted.load(); }

// Writes out everything pending to standard output (the platform waits where the output
// would block); a break does not cut this short. Gives 0, or the fault code of the write
// that failed (the rest is then dropped).
std::uint8_t writePending(Console& c) {
    std::size_t written = 0;
    std::uint8_t fault = 0;
    while (written < c.pending.size()) {
        const platform::Transfer out =
            platform::writeOutput(c.pending.data() + written, c.pending.size() - written);
        if (out.fault != 0) {
            fault = out.fault;
            break;
        }
        written += out.count;
    }
    c.pending.clear();
    return fault;
}

// Flushes once enough is pending.
void pendingGrew() {
    if (console().pending.size() >= flushThreshold) {
        flushConsole();
    }
}

}  // namespace

void writeText(std::string_view text) {
    honourBreak();
    Console& c = console();
    if (c.characters == ConsoleCharacters::utf8) {
        appendCodePage437AsUtf8(c.pending, text);
    } else {
        c.pending.append(text);
    }
    pendingGrew();
}

void writeUserText(std::string_view text) {
    honourBreak();
    console().pending.append(text);
    pendingGrew();
}

void writeUserLine(std::string_view text) {
    writeUserText(text);
    endLine();
}

void setConsoleCharacters(ConsoleCharacters characters) { console().characters = characters; }

void startConsole() {
    setConsoleCharacters(platform::outputIsUtf8Terminal() ? ConsoleCharacters::utf8
                                                          : ConsoleCharacters::codePage437);
}

std::size_t userTextColumns(std::string_view text, std::size_t bytes) {
    return console().characters == ConsoleCharacters::utf8 ? terminalColumns(text, bytes) : bytes;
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

void writeResultLine(std::string_view label, Real6 x, std::int16_t width, std::int16_t decimals) {
    writeText(label);
    writeReal(x, width, decimals);
    endLine();
}

void endLine() { writeText("\r\n"); }

void writeLine(std::string_view text) {
    writeText(text);
    endLine();
}

std::uint8_t writeOutConsole() {
    Console& c = console();
    if (c.capture == nullptr) {
        return writePending(c);
    }
    c.capture->append(c.pending);
    c.pending.clear();
    return 0;
}

void flushConsole() {
    if (const std::uint8_t fault = writeOutConsole(); fault != 0) {
        runtimeErrorExit(fault, consoleWriteSite);
    }
    honourBreak();
}

void skipInputLine() {
    flushConsole();
    if (console().capture != nullptr) {
        return;
    }
    char byte = 0;
    for (;;) {
        const platform::Transfer in = platform::readInput(byte, isBreakNoted);
        if (in.broken) {
            honourBreak();
            continue;
        }
        if (in.fault != 0) {
            runtimeErrorExit(in.fault, consoleReadSite);
        }
        if (in.count == 0 || byte == '\n') {
            return;
        }
    }
}

void noteBreak() { breakNoted.store(true); }

void honourBreak() {
    platform::lookForBreak();
    if (!breakNoted.load()) {
        return;
    }
    breakNoted.store(false);
    // The program ends with the break's code whether this fails or not.
    static_cast<void>(writeOutConsole());
    endProcess(breakExitCode);
}

std::string* captureConsole(std::string* capture) {
    console().pending.clear();
    std::string* const previous = console().capture;
    console().capture = capture;
    return previous;
}

void discardConsole() { console().pending.clear(); }

}  // namespace sixbyte
