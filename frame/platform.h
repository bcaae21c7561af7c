// What the console and the program frame ask of the operating system. Each platform has its
// own module (platform_posix.cpp, platform_windows.cpp, platform_wasi.cpp; the build
// compiles the one that fits), so no other code tests which platform it runs on.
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

// Records a break that waits to be noticed (onBreak) where a break cannot arrive by itself.
// A signal handler (POSIX) or the console's handler thread (Windows) records a break the
// moment it comes, so there this does nothing; a WASI module has neither and asks its host.
// The console calls it whenever it looks for a break.
void lookForBreak();

// The arguments as the command line holds them, as code page 437 bytes, for splitArguments.
std::string argumentText(int argc, const char* const* argv);

// True when the programs' own texts are to go out in UTF-8: standard output is a terminal
// and the character set of the user's locale (the C library's view of LC_ALL, LC_CTYPE and
// LANG) is UTF-8. Asked once, at the start of a program; in that case the locale's character
// type stays in force for terminalCharacterColumns, otherwise nothing is changed. Never on
// Windows, whose console is written in UTF-16 from the code page 437 bytes (writeOutput) and
// shows the programs' characters whatever its code page, nor under WASI, whose host (the web
// page's terminal) shows code page 437 itself.
bool outputIsUtf8Terminal();

// The columns that the UTF-8 terminal gives the character, or -1 when the system does not
// know (a control character, an unassigned one, or no UTF-8 terminal on this platform).
int terminalCharacterColumns(char32_t codePoint);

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
