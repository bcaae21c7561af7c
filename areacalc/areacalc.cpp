#include "areacalc.h"

#include "console.h"
#include "stop.h"

namespace sixbyte::areacalc {
namespace {

// Until the formula engine and the integration are built, the work counts end here.
[[noreturn]] void integrationNotAvailable() {
    writeLine("NOT AVAILABLE YET: this build of AREACALC cannot integrate formulas.");
    flushConsole();
    throw ProgramStop{1};
}

}  // namespace

void run(const Arguments& arguments) {
    writeBanner(texts);
    if (arguments.size() == 1 && arguments[0] == "?") {
        showInstructions();
    }
    if (arguments.size() < 3 || arguments.size() > 5) {
        showUsage(texts);
    }
    integrationNotAvailable();
}

}  // namespace sixbyte::areacalc
