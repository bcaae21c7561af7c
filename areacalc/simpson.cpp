#include <bit>
#include <cstdint>

#include "area.h"
#include "console.h"
#include "formula_program.h"
#include "numtext.h"
#include "step_points.h"
#include "stop.h"

namespace sixbyte::areacalc {

// Every step is one Real6 operation in the order written: the order fixes the last digits.
// Points are evaluated x1, x2, ..., x(n-2), then b - h, b and a; nothing is stored per point.
// The loop stops at the first fault of its sum; the closing terms keep their first fault
// (RealSteps). Either way an overflow stops the program before the next point is evaluated.
OrStop<Real6> integrateSimpson(EvaluationContext& context, std::string_view formula, Real6 a,
                               Real6 b, std::int16_t n) {
    const Real6 three = wholeToReal(3);
    const Real6 four = wholeToReal(4);
    const std::int16_t doubleIntervals = static_cast<std::int16_t>(n / 2);
    // f at a point, or the stop of the fault met in forming the point or in evaluating f.
    const PreparedFormula prepared(formula);
    const auto valueAtPoint = [&](const StepValue& point, Real6& value) -> std::optional<Stop> {
        if (!point.ok()) {
            return statusStop(point.result.status, point.site);
        }
        return valueInto(context, prepared, point.result.value, value);
    };
    const StepValue step = stepWidth(a, b, n);
    if (!step.ok()) {
        return statusStop(step.result.status, step.site);
    }
    const Real6 h = step.result.value;
    RealSteps steps;
    // The sum held as its word: so the compiler keeps it whole in a register across the loop.
    std::uint64_t sum = 0;
    Real6 f1;
    Real6 f2;
    FaultRecord fault;
    for (std::int32_t i = 1; i <= doubleIntervals - 1; ++i) {
        // The points 2i - 1 and 2i (both below n - 1). Their values are valueInto written out:
        // its std::optional result costs about 10 instructions a point in this loop.
        FaultSite site = FaultSite::none;
        const Real6Result odd = oddStepPoint(a, h, 2 * i - 1, site);
        if (!odd.ok()) {
            return statusStop(odd.status, site);
        }
        if (!prepared.quickValue(context, odd.value, f1, fault)) {
            return reportEvaluationFault(prepared.report(odd.value, fault));
        }
        const Real6Result even = evenStepPoint(h, odd.value);
        if (!even.ok()) {
            return statusStop(even.status, FaultSite::realAdd);
        }
        if (!prepared.quickValue(context, even.value, f2, fault)) {
            return reportEvaluationFault(prepared.report(even.value, fault));
        }
        // sum := (4 f1 + sum) + 2 f2, one operation at a time; the first fault stops. The
        // weights multiply as powers of two, in place. The running sum goes first into add,
        // which is the same sum (zeros here have no sign) with the larger operand first.
        const Real6Result first = multiplyByPowerOfTwo(f1, 2);
        if (!first.ok()) {
            return statusStop(first.status, FaultSite::realMultiply);
        }
        const Real6Result partial = add(std::bit_cast<Real6>(sum), first.value);
        if (!partial.ok()) {
            return statusStop(partial.status, FaultSite::realAdd);
        }
        const Real6Result second = multiplyByPowerOfTwo(f2, 1);
        if (!second.ok()) {
            return statusStop(second.status, FaultSite::realMultiply);
        }
        const Real6Result total = add(partial.value, second.value);
        if (!total.ok()) {
            return statusStop(total.status, FaultSite::realAdd);
        }
        sum = std::bit_cast<std::uint64_t>(total.value);
        // Thousands of evaluations may pass without a write: a break is looked for here too,
        // every 16 steps (32 points).
        if (i % 16 == 0) {
            honourBreak();
        }
    }
    Real6 f3;
    Real6 f4;
    Real6 f0;
    if (const std::optional<Stop> stop = valueAtPoint(stepPoint(a, b, h, n, n - 1, b), f3)) {
        return *stop;
    }
    if (const std::optional<Stop> stop = valueInto(context, prepared, b, f4)) {
        return *stop;
    }
    if (const std::optional<Stop> stop = valueInto(context, prepared, a, f0)) {
        return *stop;
    }
    const Real6 total = steps.add(
        steps.add(steps.add(steps.multiply(four, f3), std::bit_cast<Real6>(sum)), f4), f0);
    const Real6 integral = steps.divide(steps.multiply(total, h), three);
    if (steps.failed()) {
        return steps.stop();
    }
    return integral;
}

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
    const OrStop<Real6> integral = integrateSimpson(
        context, area.formula.evaluated, area.lowerBound, area.upperBound, area.intervals);
    if (integral.stopped()) {
        return integral.stop();
    }
    endLine();
    writeText("result = ");
    writeReal(*integral, width, area.decimals);
    endLine();
    return stopProgram();
}

}  // namespace sixbyte::areacalc
