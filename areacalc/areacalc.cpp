#include "areacalc.h"

#include "area.h"
#include "formula.h"
#include "stop.h"

namespace sixbyte::areacalc {

void run(const Arguments& arguments) {
    writeBanner(texts);
    if (arguments.size() == 1 && arguments[0] == "?") {
        showInstructions();
    }
    if (arguments.size() < 3 || arguments.size() > 5) {
        showUsage(texts);
    }
    // Number arguments are checked before the formula is looked at.
    AreaReading reading = readAreaArguments(arguments);
    if (reading.failed) {
        parameterError(texts);
    }
    if (checkFormula(arguments[0])) {
        stopProgram();
    }
    reading.area.formula = toUpperCase(arguments[0]);
    writeAreaReport(reading.area);
}

}  // namespace sixbyte::areacalc
