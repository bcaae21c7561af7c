// The POSIX platform: standard output and input are the descriptors 1 and 0, the arguments
// come as the process's argument list, the break is SIGINT.
#include <csignal>
#include <cerrno>
#include <unistd.h>

#include "platform.h"
#include "program.h"
#include "stop.h"

namespace sixbyte::platform {
namespace {

// A keyboard break ends the program at once, with no message.
extern "C" void onBreak(int) { _exit(255); }

// The fault code of a failed write: 101 for a full device, else the system's error code.
std::uint8_t writeFaultCode(int error) {
    return error == ENOSPC ? std::uint8_t{faultDiskFull} : static_cast<std::uint8_t>(error);
}

}  // namespace

void startProcess() {
    std::signal(SIGINT, onBreak);
    // A closed pipe then shows as a failed write with its error code, not as a silent death.
    std::signal(SIGPIPE, SIG_IGN);
}

// The shell has split the command line and removed its quoting; joined with single blanks
// the arguments give the line as the program's own splitting expects it.
std::string argumentText(int argc, const char* const* argv) { return joinArguments(argc, argv); }

Transfer writeOutput(const char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n > 0) {
            return {static_cast<std::size_t>(n), 0};
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return {0, writeFaultCode(n < 0 ? errno : ENOSPC)};
    }
}

Transfer readInput(char& byte) {
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n >= 0) {
            return {static_cast<std::size_t>(n), 0};
        }
        if (errno != EINTR) {
            return {0, static_cast<std::uint8_t>(errno)};
        }
    }
}

}  // namespace sixbyte::platform
