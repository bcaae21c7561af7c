#include "zerofind.h"

#include "console.h"
#include "stop.h"

namespace sixbyte::zerofind {
namespace {

// Until the formula engine and the search are built, the work counts end here.
[[noreturn]] void searchNotAvailable() {
    writeLine("NOT AVAILABLE YET: this build of ZEROFIND cannot solve formulas.");
    flushConsole();
    throw ProgramStop{1};
}

}  // namespace

void run(const Arguments& arguments) {
    writeBanner(texts);
    if (arguments.size() == 1 && arguments[0] == "?") {
        showInstructions();
    }
    if (arguments.size() < 3 || arguments.size() > 4) {
        showUsage(texts);
    }
    searchNotAvailable();
}

}  // namespace sixbyte::zerofind
