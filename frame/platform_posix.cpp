// The POSIX platform: standard output and input are the descriptors 1 and 0, the arguments
// come as the process's argument list, the break is SIGINT, and a terminal under a UTF-8
// locale gets the programs' own characters in UTF-8.
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cwchar>

#include "platform.h"
#include "program.h"
#include "stop.h"

namespace sixbyte::platform {
namespace {

// A wait for input or for room on the output looks again at least this often; a break
// normally interrupts the wait at once, this only bounds the case of a break that arrives
// just before the wait begins.
constexpr int waitSliceMilliseconds = 100;

void (*breakRecorder)() = nullptr;

// A keyboard break is only recorded here; the console ends the program at its next write
// or read, after writing out what was pending.
extern "C" void onInterrupt(int) { breakRecorder(); }

// The fault code of a failed write: 101 for a full device or a file beyond the size limit,
// else the system's error code.
std::uint8_t writeFaultCode(int error) {
    return error == ENOSPC || error == EFBIG ? std::uint8_t{faultDiskFull}
                                             : static_cast<std::uint8_t>(error);
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

enum class Wait { ready, broken };

// Waits until the descriptor is ready for the events (or in a state that the next read or
// write reports as a failure). With breakNoted, a recorded break ends the wait.
Wait waitFor(int descriptor, short events, bool (*breakNoted)()) {
    for (;;) {
        if (breakNoted != nullptr && breakNoted()) {
            return Wait::broken;
        }
        pollfd watch{descriptor, events, 0};
        const int ready = ::poll(&watch, 1, waitSliceMilliseconds);
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            return Wait::ready;
        }
    }
}

}  // namespace

void startProcess(void (*onBreak)()) {
    breakRecorder = onBreak;
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    // A break that the parent set to be ignored (a background job) stays ignored.
    if (current.sa_handler != SIG_IGN) {
        struct sigaction onBreakAction {};
        onBreakAction.sa_handler = onInterrupt;
        sigemptyset(&onBreakAction.sa_mask);
        onBreakAction.sa_flags = 0;  // no restart: a read or write that waits is interrupted
        sigaction(SIGINT, &onBreakAction, nullptr);
    }
    // A closed pipe then shows as a failed write with its error code, not as a silent death;
    // a file beyond the size limit as a failed write (EFBIG), as on a full device.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
}

// The shell has split the command line and removed its quoting; joined with single blanks
// the arguments give the line as the program's own splitting expects it.
// A break is recorded by the handler as it comes.
void lookForBreak() {}

std::string argumentText(int argc, const char* const* argv) { return joinArguments(argc, argv); }

bool outputIsUtf8Terminal() {
    if (isatty(STDOUT_FILENO) == 0) {
        return false;
    }
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string restore = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_CTYPE, "") == nullptr) {
        return false;
    }
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) {
        return true;
    }
    // Under any other character set the program goes on as if it had never asked.
    static_cast<void>(std::setlocale(LC_CTYPE, restore.c_str()));
    return false;
}

int terminalCharacterColumns(char32_t codePoint) {
    return ::wcwidth(static_cast<wchar_t>(codePoint));
}

Transfer writeOutput(const char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n > 0) {
            return {static_cast<std::size_t>(n), 0};
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && wouldBlock(errno)) {
            waitFor(STDOUT_FILENO, POLLOUT, nullptr);
            continue;
        }
        return {0, writeFaultCode(n < 0 ? errno : ENOSPC)};
    }
}

Transfer readInput(char& byte, bool (*breakNoted)()) {
    for (;;) {
        if (waitFor(STDIN_FILENO, POLLIN, breakNoted) == Wait::broken) {
            return {0, 0, true};
        }
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n >= 0) {
            return {static_cast<std::size_t>(n), 0};
        }
        if (errno != EINTR && !wouldBlock(errno)) {
            return {0, static_cast<std::uint8_t>(errno)};
        }
    }
}

}  // namespace sixbyte::platform
