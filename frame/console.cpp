#include "console.h"

#include "platform.h"
#include "stop.h"

namespace sixbyte {
namespace {

// Output is gathered here and written out in pieces of about this size.
constexpr std::size_t flushThreshold = 4096;

struct Console {
    std::string pending;
    std::string* capture = nullptr;
};

Console& console() {
    static Console instance;
    return instance;
}

}  // namespace

void writeText(std::string_view text) {
    Console& c = console();
    c.pending.append(text);
    if (c.pending.size() >= flushThreshold) {
        flushConsole();
    }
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
        return;
    }
    std::size_t written = 0;
    while (written < c.pending.size()) {
        const platform::Transfer out =
            platform::writeOutput(c.pending.data() + written, c.pending.size() - written);
        if (out.fault != 0) {
            c.pending.clear();
            runtimeErrorStop(out.fault, FaultSite::consoleWrite);
        }
        written += out.count;
    }
    c.pending.clear();
}

void skipInputLine() {
    flushConsole();
    if (console().capture != nullptr) {
        return;
    }
    char byte = 0;
    for (;;) {
        const platform::Transfer in = platform::readInput(byte);
        if (in.fault != 0) {
            runtimeErrorStop(in.fault, FaultSite::consoleRead);
        }
        if (in.count == 0 || byte == '\n') {
            return;
        }
    }
}

void captureConsole(std::string* capture) {
    console().pending.clear();
    console().capture = capture;
}

void discardConsole() { console().pending.clear(); }

}  // namespace sixbyte
