// The console: one buffered writer for standard output and the one line that the
// instruction screens read. Every line ends with CR LF; bytes go out as they are
// (code page 437). A write or read that fails ends the program through runtimeErrorStop.
//
// A keyboard break is only recorded where it arrives (noteBreak, from the platform's break
// handler); the console honours it at its next write, flush or read, or at once while the
// pause waits for input: it writes out what is pending and ends the program with exit code
// 255. A write is not cut short by a break: output that has to wait for room (a full pipe,
// non-blocking standard output) is waited for and written first. The system calls behind
// the writes, the read and the waits are the platform's (platform.h).
#pragma once

#include <string>
#include <string_view>

namespace sixbyte {

void writeText(std::string_view text);
void endLine();  // CR LF
void writeLine(std::string_view text);  // text, then CR LF

// Writes out everything pending. A failed write stops the program: 101 when the device
// is full or the file too large, else the system's error code.
void flushConsole();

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
// enclosing capture) when it ends, also when the code it guards throws.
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
