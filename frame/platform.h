// What the console and the program frame ask of the operating system. Each platform has its
// own module (platform_posix.cpp, platform_windows.cpp; the build compiles the one that fits),
// so no other code tests which platform it runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sixbyte::platform {

// Done once before a program's body runs: a keyboard break (Ctrl+C; on Windows also
// Ctrl+Break) is to end the program with exit code 255 and no message, and a write to a
// broken pipe is to fail as a write instead of ending the process.
void startProcess();

// The arguments as the command line holds them, as code page 437 bytes, for splitArguments.
std::string argumentText(int argc, const char* const* argv);

// The outcome of one write or read: the number of bytes moved, or, when it failed, the
// fault code of the runtime-error stop for the system's error (never 0).
struct Transfer {
    std::size_t count = 0;
    std::uint8_t fault = 0;
};

// Writes the first bytes of the given ones (at least one, unless it fails) to standard
// output. A device that takes nothing counts as full (fault 101).
Transfer writeOutput(const char* bytes, std::size_t size);

// Reads one byte from standard input; a count of 0 without a fault is the end of input.
Transfer readInput(char& byte);

}  // namespace sixbyte::platform
