#include "areacalc.h"

#include "area.h"
#include "formula_report.h"
#include "stop.h"

namespace sixbyte::areacalc {

void run(const Arguments& arguments) {
    startProgram(texts, arguments, showInstructions);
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
