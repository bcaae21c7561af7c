#include "console.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include "codepage437.h"
#include "numtext.h"
#include "stop.h"
#include "terminal.h"

namespace sixbyte {
namespace {

// Output is gathered here and written out in pieces of about this size.
constexpr std::size_t flushThreshold = 4096;
// Room kept in the buffer from the start, so that the runtime-error line after a flush
// needs no allocation (an out-of-memory stop must still be able to write it).
constexpr std::size_t reservedBuffer = 2 * flushThreshold;
// A wait for input or for room on the output looks for a break at least this often; a
// break normally interrupts the wait at once, this only bounds the case of a break that
// arrives just before the wait begins.
constexpr int waitSliceMilliseconds = 100;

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

constexpr std::string_view blankRun = "                                                                ";

volatile std::sig_atomic_t breakNoted = 0;

// The fault code of a failed write: 101 for a full device or a file beyond the size limit,
// else the system's error code.
std::uint8_t writeFaultCode(int error) {
    return error == ENOSPC || error == EFBIG ? std::uint8_t{faultDiskFull}
                                             : static_cast<std::uint8_t>(error);
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

enum class Wait { ready, broken };

// Waits until the descriptor is ready for the events (or in a state that the next read or
// write reports as a failure). With stopAtBreak, a recorded break ends the wait.
Wait waitFor(int descriptor, short events, bool stopAtBreak) {
    for (;;) {
        if (stopAtBreak && breakNoted != 0) {
            return Wait::broken;
        }
        pollfd watch{descriptor, events, 0};
        const int ready = ::poll(&watch, 1, waitSliceMilliseconds);
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            return Wait::ready;
        }
    }
}

// Writes out everything pending to standard output, waiting where the descriptor would
// block; a break does not cut this short. Gives 0, or the error of the write that failed
// (the rest is then dropped).
int writePending(Console& c) {
    std::size_t written = 0;
    int error = 0;
    while (written < c.pending.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, c.pending.data() + written, c.pending.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && wouldBlock(errno)) {
            waitFor(STDOUT_FILENO, POLLOUT, false);
        } else {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
    }
    c.pending.clear();
    return error;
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
    setConsoleCharacters(standardOutputIsUtf8Terminal() ? ConsoleCharacters::utf8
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
    } else if (const int error = writePending(c); error != 0) {
        runtimeErrorStop(writeFaultCode(error), FaultSite::consoleWrite);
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
        if (waitFor(STDIN_FILENO, POLLIN, true) == Wait::broken) {
            honourBreak();
        }
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n < 0 && (errno == EINTR || wouldBlock(errno))) {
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

void noteBreak() { breakNoted = 1; }

void honourBreak() {
    if (breakNoted == 0) {
        return;
    }
    breakNoted = 0;
    Console& c = console();
    if (c.capture != nullptr) {
        c.capture->append(c.pending);
        c.pending.clear();
    } else {
        writePending(c);  // the program ends with the break's code whether this fails or not
    }
    breakStop();
}

std::string* captureConsole(std::string* capture) {
    console().pending.clear();
    std::string* const previous = console().capture;
    console().capture = capture;
    return previous;
}

void discardConsole() { console().pending.clear(); }

}  // namespace sixbyte
