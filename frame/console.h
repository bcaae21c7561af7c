// The console: one buffered writer for standard output and the one line that the
// instruction screens read. Every line ends with CR LF. A write or read that fails ends the
// process at once through the runtime-error message (runtimeErrorExit, stop.h), whatever code
// called it: no caller of a write has a fault to look at.
//
// The programs' own texts are in code page 437 and go out as they are, except on a terminal
// that shows UTF-8: there each byte above 127 is written as the UTF-8 form of its character.
// What the user typed (arguments, the formula, texts made from them) always goes out as it
// came, so that it shows as typed. (A Windows console window gets every byte as its code
// page 437 character in UTF-16 from the platform; the program's text stays code page 437.)
//
// A keyboard break is only recorded where it arrives (noteBreak, from the platform's break
// handler); the console honours it at its next write, flush or read, or at once while the
// pause waits for input: it writes out what is pending and ends the program with exit code
// 255 (endProcess, stop.h). A write is not cut short by a break: output that has to wait for room
// (a full pipe, non-blocking standard output) is waited for and written first. The system calls
// behind the writes, the read and the waits are the platform's (platform.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "real6.h"

namespace sixbyte {

// The program's own text (code page 437).
void writeText(std::string_view text);
void endLine();                         // CR LF
void writeLine(std::string_view text);  // text, then CR LF
// realText(x, width, decimals), without a line end.
void writeReal(Real6 x, std::int16_t width, std::int16_t decimals);
// A result line: the label ("X = "), the value as writeReal writes it, CR LF.
void writeResultLine(std::string_view label, Real6 x, std::int16_t width, std::int16_t decimals);

// Text that holds what the user typed: its bytes go out unchanged.
void writeUserText(std::string_view text);
void writeUserLine(std::string_view text);  // text, then CR LF

// How the console writes the bytes above 127 of the programs' own texts. A program takes
// its form at start (startConsole); code page 437 until then.
enum class ConsoleCharacters { codePage437, utf8 };
void setConsoleCharacters(ConsoleCharacters characters);
// Sets the form from where standard output goes: UTF-8 on a terminal that shows UTF-8.
void startConsole();

// The columns that the first `bytes` bytes of a user text take where the console writes:
// `bytes` in code page 437; on a UTF-8 terminal the columns of the characters before the one
// that holds byte number `bytes` (0-based), as the terminal shows them.
std::size_t userTextColumns(std::string_view text, std::size_t bytes);

// Writes out everything pending. A failed write ends the process through the runtime-error
// message with the fault code: 101 when the device is full or the file too large, else the
// system's error code.
void flushConsole();

// Writes out everything pending and gives 0, or the fault code of a write that failed (the
// rest is then dropped); a recorded break is left for later. For the stops, which decide
// themselves what a failed write means.
std::uint8_t writeOutConsole();

// Flushes, then reads one line from standard input (up to and including its line feed,
// or to the end of input) and throws it away.
void skipInputLine();

// Records a keyboard break; safe to call from a signal handler or another thread.
void noteBreak();
// Ends the program as a break does when one has been recorded, else returns at once. The
// console calls it at every write and read; a long computation that writes nothing calls
// it now and then.
void honourBreak();

// For tests inside one process: while a capture is set, output goes to it instead of
// standard output. Pass nullptr to write to standard output again. Drops what is pending and
// gives the capture that was set before.
std::string* captureConsole(std::string* capture);

// Sets a capture for its lifetime and sets back the one before it (standard output, or an
// enclosing capture) when it ends.
class ConsoleCapture {
public:
    explicit ConsoleCapture(std::string* capture) : previous_(captureConsole(capture)) {}
    ~ConsoleCapture() { captureConsole(previous_); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

private:
    std::string* previous_;
};

// Drops whatever is pending without writing it (used after a failed write).
void discardConsole();

}  // namespace sixbyte
