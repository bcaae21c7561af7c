#include "area.h"
#include "console.h"
#include "formula_program.h"
#include "numtext.h"
#include "step_points.h"
#include "stop.h"

namespace sixbyte::areacalc {

// Every step is one Real6 operation in the order written: the order fixes the last digits.
// Points are evaluated x1, x2, ..., x(n-2), then b - h, b and a; nothing is stored per point.
Real6 integrateSimpson(EvaluationContext& context, std::string_view formula, Real6 a, Real6 b,
                       std::int16_t n) {
    const Real6 two = wholeToReal(2);
    const Real6 three = wholeToReal(3);
    const Real6 four = wholeToReal(4);
    const std::int16_t doubleIntervals = static_cast<std::int16_t>(n / 2);
    auto pointOrStop = [](StepValue point) {
        return valueOrStop(point.result, point.site);
    };
    const Real6 h = pointOrStop(stepWidth(a, b, n));
    Real6 sum = real6Zero;
    for (std::int32_t i = 1; i <= doubleIntervals - 1; ++i) {
        const Real6 odd = pointOrStop(stepPoint(a, b, h, n, 2 * i - 1, real6Zero));
        const Real6 f1 = valueAt(context, formula, odd);
        const Real6 f2 = valueAt(context, formula, pointOrStop(stepPoint(a, b, h, n, 2 * i, odd)));
        // One operation a statement: an overflow stops at the same step whatever the compiler.
        const Real6 weighted = addOrStop(multiplyOrStop(four, f1), sum);
        sum = addOrStop(weighted, multiplyOrStop(two, f2));
        // Thousands of evaluations may pass without a write: a break is looked for here too.
        honourBreak();
    }
    const Real6 f3 = valueAt(context, formula, pointOrStop(stepPoint(a, b, h, n, n - 1, b)));
    const Real6 f4 = valueAt(context, formula, b);
    const Real6 f0 = valueAt(context, formula, a);
    const Real6 total = addOrStop(addOrStop(addOrStop(multiplyOrStop(four, f3), sum), f4), f0);
    return divideOrStop(multiplyOrStop(total, h), three);
}

void writeAreaReport(const AreaArguments& area) {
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
    const Real6 integral = integrateSimpson(context, area.formula.evaluated, area.lowerBound,
                                            area.upperBound, area.intervals);
    endLine();
    writeText("result = ");
    writeReal(integral, width, area.decimals);
    endLine();
}

}  // namespace sixbyte::areacalc
