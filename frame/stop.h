// How a program ends. Every end, orderly or not, goes through one of these functions;
// they throw ProgramStop, which the program's main turns into the exit code, so the
// stopping paths can also be exercised inside a test process.
#pragma once

#include <cstdint>

namespace sixbyte {

// Thrown by every stop; carries the process exit code. Nothing but a program's main
// (or a test harness) catches it.
struct ProgramStop {
    int exitCode;
};

// The codes of the runtime-error stop; each is also the exit code.
enum FaultCode : std::uint8_t {
    faultDiskFull = 101,
    faultDivisionByZero = 200,
    faultStackOverflow = 202,
    faultOutOfMemory = 203,
    faultOverflow = 205,
    faultInvalidOperation = 207,
    faultUnexpected = 217,  // any other failure that reached the program frame
};

// The exit code of a keyboard break; it ends the program without a message.
inline constexpr int breakExitCode = 255;

// Where a fault arose, shown in the runtime-error message as "UUUU:SSSS": the high 16 bits
// (UUUU) name the unit, the low 16 bits (SSSS) the place within it.
enum class FaultSite : std::uint32_t {
    // 0001: Real6 arithmetic
    realAdd = 0x0001'0001,
    realMultiply = 0x0001'0002,
    realDivide = 0x0001'0003,
    realTruncate = 0x0001'0004,
    realFromLongDouble = 0x0001'0005,
    // 0002: elementary functions
    realSquareRoot = 0x0002'0001,
    realNaturalLog = 0x0002'0002,
    realExponential = 0x0002'0003,
    // 0003: formula engine
    formulaNesting = 0x0003'0001,
    // 0004: console
    consoleWrite = 0x0004'0001,
    consoleRead = 0x0004'0002,
    // 0005: program frame, for failures that no unit caught
    programOutOfMemory = 0x0005'0001,
    programUnexpected = 0x0005'0002,
};

// Ends the program with exit code 0 after the output written so far.
[[noreturn]] void stopProgram();

// Ends the program after a keyboard break, with exit code 255 and no message; the console
// has written out what was pending.
[[noreturn]] void breakStop();

// Writes everything pending, then "Runtime error NNN at UUUU:SSSS." and ends the program
// with the fault code as its exit code.
[[noreturn]] void runtimeErrorStop(std::uint8_t code, FaultSite site);

}  // namespace sixbyte
