// The console: one buffered writer for standard output and the one line that the
// instruction screens read. Every line ends with CR LF; bytes go out as they are
// (code page 437). A write or read that fails ends the program through runtimeErrorStop.
#pragma once

#include <string>
#include <string_view>

#include "real6.h"

namespace sixbyte {

void writeText(std::string_view text);
void endLine();  // CR LF
void writeLine(std::string_view text);  // text, then CR LF
// realText(x, width, decimals), without a line end.
void writeReal(Real6 x, std::int16_t width, std::int16_t decimals);

// Writes out everything pending. A failed write stops the program: 101 when the device
// is full, else the system's error code.
void flushConsole();

// Flushes, then reads one line from standard input (up to and including its line feed,
// or to the end of input) and throws it away.
void skipInputLine();

// For tests inside one process: while a capture is set, output goes to it instead of
// standard output. Pass nullptr to write to standard output again.
void captureConsole(std::string* capture);

// Drops whatever is pending without writing it (used after a failed write).
void discardConsole();

}  // namespace sixbyte
