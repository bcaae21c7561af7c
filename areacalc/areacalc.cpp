#include "areacalc.h"

#include "area.h"
#include "formula_program.h"
#include "stop.h"

namespace sixbyte::areacalc {

void run(const Arguments& arguments) {
    startProgram(texts, arguments, showInstructions);
    // Number arguments are checked before the formula is looked at.
    std::optional<AreaArguments> area = readAreaArguments(arguments);
    if (!area) {
        parameterError(texts);
    }
    area->formula = prepareFormula(arguments[0]);
    writeAreaReport(*area);
}

}  // namespace sixbyte::areacalc
