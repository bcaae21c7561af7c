// Running program code inside a test or fuzz process: the console is captured and a stop of
// the program is caught, so the caller sees the exact bytes and the exit code. Any other
// exception escapes.
#pragma once

#include <string>

#include "console.h"
#include "stop.h"

namespace sixbyte::testSupport {

struct CapturedRun {
    std::string output;
    bool stopped = false;
    int exitCode = 0;
};

template <class Body>
CapturedRun runCaptured(Body&& body) {
    CapturedRun run;
    captureConsole(&run.output);
    try {
        body();
        flushConsole();
    } catch (const ProgramStop& stop) {
        run.stopped = true;
        run.exitCode = stop.exitCode;
    }
    captureConsole(nullptr);
    return run;
}

}  // namespace sixbyte::testSupport
