/*
 * Runs areacalc: the start-up step may end the run at once; otherwise the number arguments are
 * read, then the formula is prepared and stored in them, and the report is written.
 */
#include "areacalc.h"

#include "area.h"
#include "formula_program.h"
#include "stop.h"

namespace sixbyte::areacalc {

Stop run(const Arguments& arguments) {
    if (const std::optional<Stop> stop = startProgram(texts, arguments, showInstructions)) {
        return *stop;
    }
    // Number arguments are checked before the formula is looked at.
    std::optional<AreaArguments> area = readAreaArguments(arguments);
    // A fault here has already been reported by the reader, so only the parameter stop remains.
    if (!area) {
        return parameterError(texts);
    }
    const OrStop<ProgramFormula> formula = prepareFormula(arguments[0]);
    if (formula.stopped()) {
        return formula.stop();
    }
    area->formula = *formula;
    return writeAreaReport(*area);
}

}  // namespace sixbyte::areacalc
