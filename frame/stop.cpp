#include "stop.h"

#include <cstdio>

#include "console.h"

namespace sixbyte {
namespace {

// Set while the runtime-error stop writes out, so that a write failing inside it ends
// the stop instead of starting it again.
bool stopping = false;

}  // namespace

void stopProgram() {
    flushConsole();
    throw ProgramStop{0};
}

void breakStop() { throw ProgramStop{breakExitCode}; }

void runtimeErrorStop(std::uint8_t code, FaultSite site) {
    if (stopping) {
        discardConsole();
        throw ProgramStop{code};
    }
    stopping = true;
    int exitCode = code;
    try {
        // What was written before the fault goes out first; if that fails, the failed
        // write is the fault that ended the program.
        flushConsole();
        try {
            const auto location = static_cast<std::uint32_t>(site);
            char message[40];
            // 31 characters at most (a code below 256, two 16-bit halves): they fit.
            static_cast<void>(std::snprintf(
                message, sizeof message, "Runtime error %03u at %04X:%04X.", unsigned{code},
                unsigned{location >> 16}, unsigned{location & 0xFFFFu}));
            writeLine(message);
            flushConsole();
        } catch (const ProgramStop&) {
            // The message itself could not be written; the fault's own code stands.
        }
    } catch (const ProgramStop& failedWrite) {
        exitCode = failedWrite.exitCode;
    }
    stopping = false;
    throw ProgramStop{exitCode};
}

void statusStop(Real6Status status, FaultSite site) { runtimeErrorStop(faultCodeOf(status), site); }

}  // namespace sixbyte
