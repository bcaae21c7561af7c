#include <bit>
#include <cstdint>

#include "methods.h"
#include "point_value.h"

namespace sixbyte {

// Points are evaluated x1, x2, ..., x(n-2), then b - h, b and a; nothing is stored per point.
// The loop ends at the first fault of its sum; the closing terms keep their first fault
// (RealSteps). Either way an overflow ends the sum before the next point is evaluated.
SimpsonSum simpsonSum(EvaluationContext& context, std::string_view formula, Real6 a, Real6 b,
                      std::int32_t n, void (*poll)()) {
    const Real6 three = wholeToReal(3);
    const Real6 four = wholeToReal(4);
    const std::int32_t doubleIntervals = n / 2;
    const PreparedFormula prepared(formula);
    SimpsonSum result;
    // The sum ends at a fault of its own steps with the fault's status and site.
    const auto stepFault = [&](Real6Status status, FaultSite site) {
        result.fault.step = {status, site};
        return result;
    };
    // f at x, or false with the evaluation's fault in the result.
    const auto valueAt = [&](Real6 x, Real6& value) {
        return methodsDetail::pointValue(context, prepared, x, value, result.fault.evaluation);
    };
    const RealStep step = stepWidth(a, b, n);
    if (!step.ok()) {
        return stepFault(step.fault.status, step.fault.site);
    }
    const Real6 h = step.value;
    // The sum held as its word: so the compiler keeps it whole in a register across the loop.
    std::uint64_t sum = 0;
    Real6 f1;
    Real6 f2;
    for (std::int32_t i = 1; i <= doubleIntervals - 1; ++i) {
        // The points 2i - 1 and 2i (both below n - 1).
        FaultSite site = FaultSite::none;
        const Real6Result odd = oddStepPoint(a, h, 2 * i - 1, site);
        if (!odd.ok()) {
            return stepFault(odd.status, site);
        }
        if (!valueAt(odd.value, f1)) {
            return result;
        }
        const Real6Result even = evenStepPoint(h, odd.value);
        if (!even.ok()) {
            return stepFault(even.status, FaultSite::realAdd);
        }
        if (!valueAt(even.value, f2)) {
            return result;
        }
        // sum := (4 f1 + sum) + 2 f2, one operation at a time; the first fault ends it. The
        // weights multiply as powers of two, in place. The running sum goes first into add,
        // which is the same sum (zeros here have no sign) with the larger operand first.
        const Real6Result first = multiplyByPowerOfTwo(f1, 2);
        if (!first.ok()) {
            return stepFault(first.status, FaultSite::realMultiply);
        }
        const Real6Result partial = add(std::bit_cast<Real6>(sum), first.value);
        if (!partial.ok()) {
            return stepFault(partial.status, FaultSite::realAdd);
        }
        const Real6Result second = multiplyByPowerOfTwo(f2, 1);
        if (!second.ok()) {
            return stepFault(second.status, FaultSite::realMultiply);
        }
        const Real6Result total = add(partial.value, second.value);
        if (!total.ok()) {
            return stepFault(total.status, FaultSite::realAdd);
        }
        sum = std::bit_cast<std::uint64_t>(total.value);
        if (poll != nullptr && i % 16 == 0) {
            poll();
        }
    }
    const RealStep beforeLast = stepPoint(a, b, h, n, n - 1, b);
    if (!beforeLast.ok()) {
        return stepFault(beforeLast.fault.status, beforeLast.fault.site);
    }
    Real6 f3;
    Real6 f4;
    Real6 f0;
    if (!valueAt(beforeLast.value, f3) || !valueAt(b, f4) || !valueAt(a, f0)) {
        return result;
    }
    RealSteps steps;
    const Real6 total = steps.add(
        steps.add(steps.add(steps.multiply(four, f3), std::bit_cast<Real6>(sum)), f4), f0);
    const RealStep integral = steps.result(steps.divide(steps.multiply(total, h), three));
    result.value = integral.value;
    result.fault.step = integral.fault;
    return result;
}

}  // namespace sixbyte
