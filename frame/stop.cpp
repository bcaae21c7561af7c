#include "stop.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "console.h"

namespace sixbyte {
namespace {

// "Runtime error NNN at UUUU:SSSS." into the console's buffer.
void writeRuntimeErrorLine(std::uint8_t code, FaultSite site) {
    const auto location = static_cast<std::uint32_t>(site);
    char message[40];
    // 31 characters at most (a code below 256, two 16-bit halves): they fit.
    static_cast<void>(std::snprintf(message, sizeof message, "Runtime error %03u at %04X:%04X.",
                                    unsigned{code}, unsigned{location >> 16},
                                    unsigned{location & 0xFFFFu}));
    writeLine(message);
}

}  // namespace

Stop runtimeErrorStop(std::uint8_t code, FaultSite site) {
    // What was written before the fault goes out first; if that fails, the failed write is
    // the fault that ends the program, without a message. A break that came meanwhile ends
    // it without one too.
    if (const std::uint8_t fault = writeOutConsole(); fault != 0) {
        endProcess(fault);
    }
    honourBreak();
    writeRuntimeErrorLine(code, site);
    // The message itself could not be written: the fault's own code stands.
    static_cast<void>(writeOutConsole());
    return Stop{code};
}

Stop faultStop(StepFault fault) {
    assert(fault.failed());
    return runtimeErrorStop(faultCodeOf(fault.status), fault.site);
}

void endProcess(int exitCode) { std::_Exit(exitCode); }

void runtimeErrorExit(std::uint8_t code, FaultSite site) {
    endProcess(runtimeErrorStop(code, site).exitCode);
}

}  // namespace sixbyte
