// What the console and the program frame ask of the operating system. Each platform has its
// own module (platform_posix.cpp, platform_windows.cpp; the build compiles the one that fits),
// so no other code tests which platform it runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sixbyte::platform {

// Done once before a program's body runs. A keyboard break (Ctrl+C; on Windows also
// Ctrl+Break) calls onBreak, which only records it: from a signal handler on POSIX, from a
// thread of its own on Windows. A break that the parent set to be ignored stays ignored. A
// write to a broken pipe or beyond the file-size limit fails as a write instead of ending
// the process.
void startProcess(void (*onBreak)());

// The arguments as the command line holds them, as code page 437 bytes, for splitArguments.
std::string argumentText(int argc, const char* const* argv);

// The outcome of one write or read: the number of bytes moved, or, when it failed, the
// fault code of the runtime-error stop for the system's error (never 0). broken: the wait
// for input ended because a break was recorded; nothing was read.
struct Transfer {
    std::size_t count = 0;
    std::uint8_t fault = 0;
    bool broken = false;
};

// Writes the first bytes of the given ones (at least one, unless it fails) to standard
// output, waiting while the output has no room; a break does not cut the wait short. A
// device that takes nothing counts as full (fault 101), and so does a file at its size
// limit.
Transfer writeOutput(const char* bytes, std::size_t size);

// Reads one byte from standard input; a count of 0 without a fault is the end of input.
// The console calls it with nothing pending. A break ends the wait for input promptly:
// either the read gives up with broken once breakNoted says yes (POSIX looks at least every
// 100 ms), or the platform's break handler ends the program itself with exit code 255
// (Windows, whose waiting read cannot be ended on every kind of handle).
Transfer readInput(char& byte, bool (*breakNoted)());

}  // namespace sixbyte::platform
