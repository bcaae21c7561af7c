// How a program ends. Every end, orderly or not, goes through one of these functions;
// they throw ProgramStop, which the program's main turns into the exit code, so the
// stopping paths can also be exercised inside a test process.
#pragma once

#include <cstdint>

#include "fault.h"
#include "real6.h"

namespace sixbyte {

// Thrown by every stop; carries the process exit code. Nothing but a program's main
// (or a test harness) catches it.
struct ProgramStop {
    int exitCode;
};

// The exit code of a keyboard break; it ends the program without a message.
inline constexpr int breakExitCode = 255;

// Ends the program with exit code 0 after the output written so far.
[[noreturn]] void stopProgram();

// Ends the program after a keyboard break, with exit code 255 and no message; the console
// has written out what was pending.
[[noreturn]] void breakStop();

// Writes everything pending, then "Runtime error NNN at UUUU:SSSS." and ends the program
// with the fault code as its exit code.
[[noreturn]] void runtimeErrorStop(std::uint8_t code, FaultSite site);

// The runtime-error stop for a number status other than ok, with the status's code.
[[noreturn]] void statusStop(Real6Status status, FaultSite site);

// The one step from a number status to the stop: the value when the status is ok, else the
// runtime-error stop at the site.
inline Real6 valueOrStop(Real6Result result, FaultSite site) {
    if (!result.ok()) {
        statusStop(result.status, site);
    }
    return result.value;
}

// The four operations as the programs use them: a fault ends the program.
inline Real6 addOrStop(Real6 a, Real6 b) { return valueOrStop(add(a, b), FaultSite::realAdd); }
inline Real6 subtractOrStop(Real6 a, Real6 b) {
    return valueOrStop(subtract(a, b), FaultSite::realAdd);
}
inline Real6 multiplyOrStop(Real6 a, Real6 b) {
    return valueOrStop(multiply(a, b), FaultSite::realMultiply);
}
inline Real6 divideOrStop(Real6 a, Real6 b) {
    return valueOrStop(divide(a, b), FaultSite::realDivide);
}

}  // namespace sixbyte
