#include "areacalc.h"
#include "console.h"
#include "methods.h"
#include "numtext.h"

namespace sixbyte::areacalc {

Stop writeAreaReport(const AreaArguments& area) {
    const std::int16_t width = resultWidth(area.decimals);
    endLine();
    writeText(" \xF4");  // upper half of the integral sign (code page 437)
    writeReal(area.lowerBound, width, area.decimals);
    endLine();
    writeText(" \xB3");  // its middle
    writeUserLine(area.formula.shown);
    writeText(" \xF5");  // its lower half
    writeReal(area.upperBound, width, area.decimals);
    endLine();
    EvaluationContext context;
    // Thousands of evaluations may pass without a write: the sum looks for a break too.
    const SimpsonSum integral = simpsonSum(context, area.formula.evaluated, area.lowerBound,
                                           area.upperBound, area.intervals, honourBreak);
    if (integral.fault.failed()) {
        return methodStop(integral.fault);
    }
    endLine();
    writeResultLine("result = ", integral.value, width, area.decimals);
    return stopProgram();
}

}  // namespace sixbyte::areacalc
