// How a program ends.
//
// The program's own stops travel as values: the orderly end, the usage screen, the
// instructions, a faulty parameter, a formula report and the runtime-error stop of a number
// fault each write their lines and give a Stop, which every caller returns at once, up to the
// program's body; the body returns it to runBody (program.h), which writes out what is
// pending and returns its exit code to main.
//
// Two kinds of end can arise at any write or read, from code that has no stop to return: a
// console that fails and a keyboard break. They end the process where they are found, through
// endProcess, after what is pending has been written out (console.h). So do memory that runs
// out and an unexpected failure of the runtime (runProgram installs their handlers).
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <utility>

#include "fault.h"
#include "real6.h"
#include "real_steps.h"

namespace sixbyte {

// The end of a program's work: the exit code it ends with. The lines of the stop have been
// written (into the console's buffer) when it is made.
struct [[nodiscard]] Stop {
    int exitCode = 0;
};

// The result of a step of a program's work, or the stop that ended the work in it.
// OrStop<void> is the form for a step that gives nothing: the work goes on, or the stop.
template <class Result>
class [[nodiscard]] OrStop {
public:
    // Not explicit: a function returns its result or a stop as it is.
    OrStop(Result result) : result_(std::move(result)) {}
    OrStop(Stop stop) : stop_(stop) {}

    bool stopped() const { return stop_.has_value(); }
    Stop stop() const {
        assert(stopped());
        return *stop_;
    }
    const Result& operator*() const {
        assert(!stopped());
        return result_;
    }
    Result& operator*() {
        assert(!stopped());
        return result_;
    }
    const Result* operator->() const { return &**this; }
    Result* operator->() { return &**this; }

private:
    Result result_{};
    std::optional<Stop> stop_;
};

template <>
class [[nodiscard]] OrStop<void> {
public:
    OrStop() = default;  // the work goes on
    OrStop(Stop stop) : stop_(stop) {}

    bool stopped() const { return stop_.has_value(); }
    Stop stop() const {
        assert(stopped());
        return *stop_;
    }

private:
    std::optional<Stop> stop_;
};

// The step that gives nothing: the work goes on.
inline OrStop<void> goOn() { return {}; }

// The exit code of a keyboard break; it ends the program without a message.
inline constexpr int breakExitCode = 255;

// The runtime-error codes of the frame's own faults (those of numbers and formulas are in
// fault.h); each is also the exit code. A failed read or write on the console has the
// system's error code, except a full device or file.
inline constexpr std::uint8_t faultDiskFull = 101;
inline constexpr std::uint8_t faultOutOfMemory = 203;
inline constexpr std::uint8_t faultUnexpected = 217;  // any other failure of the runtime

// Where the frame's own faults arise, in the runtime-error message's UUUU:SSSS: unit 0004 is
// the console, 0005 the program frame itself.
inline constexpr FaultSite consoleWriteSite{0x0004'0001};
inline constexpr FaultSite consoleReadSite{0x0004'0002};
inline constexpr FaultSite outOfMemorySite{0x0005'0001};
inline constexpr FaultSite unexpectedFailureSite{0x0005'0002};

// The orderly end: exit code 0 after the output written so far.
inline Stop stopProgram() { return Stop{0}; }

// Writes "Runtime error NNN at UUUU:SSSS." after everything pending and gives the stop with
// the fault code as its exit code. A write that fails on the way ends the process with the
// write's own code instead.
Stop runtimeErrorStop(std::uint8_t code, FaultSite site);

// The runtime-error stop of a number step's fault (failed()), with its status's code at its site.
Stop faultStop(StepFault fault);

// Ends the process at once with the exit code; nothing more is written. For the ends that
// are found where no stop can be returned: a failed console, a keyboard break, memory that
// runs out.
[[noreturn]] void endProcess(int exitCode);

// Writes the runtime-error message and ends the process with the fault code as exit code,
// for faults found where no stop can be returned (memory that runs out, an unexpected
// failure). The message goes out after what is pending; a write that fails is not retried.
[[noreturn]] void runtimeErrorExit(std::uint8_t code, FaultSite site);

// The one step from a number step to the stop: its value when it has no fault, else the
// runtime-error stop of its fault.
inline OrStop<Real6> valueOrStop(RealStep step) {
    if (!step.ok()) {
        return faultStop(step.fault);
    }
    return step.value;
}

}  // namespace sixbyte
