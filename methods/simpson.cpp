#include <bit>
#include <cstdint>

#include "methods.h"
#include "point_value.h"

namespace sixbyte {

namespace {

// sum := (4 f1 + sum) + 2 f2, one operation at a time; false with the first fault's status and
// site in result. The weights multiply as powers of two, in place. The running sum goes first
// into add, which is the same sum (zeros here have no sign) with the larger operand first.
// The sum is held as its word: so the compiler keeps it whole in a register across the loop.
[[gnu::always_inline]] inline bool addPair(std::uint64_t& sum, Real6 f1, Real6 f2,
                                           SimpsonSum& result) {
    const auto failed = [&](Real6Status status, FaultSite site) {
        result.fault.step = {status, site};
        return false;
    };
    const Real6Result first = multiplyByPowerOfTwo(f1, 2);
    if (!first.ok()) {
        return failed(first.status, FaultSite::realMultiply);
    }
    const Real6Result partial = add(std::bit_cast<Real6>(sum), first.value);
    if (!partial.ok()) {
        return failed(partial.status, FaultSite::realAdd);
    }
    const Real6Result second = multiplyByPowerOfTwo(f2, 1);
    if (!second.ok()) {
        return failed(second.status, FaultSite::realMultiply);
    }
    const Real6Result total = add(partial.value, second.value);
    if (!total.ok()) {
        return failed(total.status, FaultSite::realAdd);
    }
    sum = std::bit_cast<std::uint64_t>(total.value);
    return true;
}

// The closing terms: (4 f(b - h) + sum + f(b) + f(a)) * h / 3, each step's first fault kept
// (RealSteps). valueAt gives f at a point, or false with the evaluation's fault in result.
template <class ValueAt>
SimpsonSum closeSum(Real6 a, Real6 b, Real6 h, std::int32_t n, std::uint64_t sum, ValueAt valueAt,
                    SimpsonSum& result) {
    const RealStep beforeLast = stepPoint(a, b, h, n, n - 1, b);
    if (!beforeLast.ok()) {
        result.fault.step = beforeLast.fault;
        return result;
    }
    Real6 f3;
    Real6 f4;
    Real6 f0;
    if (!valueAt(beforeLast.value, f3) || !valueAt(b, f4) || !valueAt(a, f0)) {
        return result;
    }
    RealSteps steps;
    const Real6 total = steps.add(
        steps.add(steps.add(steps.multiply(wholeToReal(4), f3), std::bit_cast<Real6>(sum)), f4),
        f0);
    const RealStep integral = steps.result(steps.divide(steps.multiply(total, h), wholeToReal(3)));
    result.value = integral.value;
    result.fault.step = integral.fault;
    return result;
}

}  // namespace

// Points are evaluated x1, x2, ..., x(n-2), then b - h, b and a; nothing is stored per point.
// The loop ends at the first fault of its sum; the closing terms keep their first fault
// (RealSteps). Either way an overflow ends the sum before the next point is evaluated.
SimpsonSum simpsonSum(EvaluationContext& context, std::string_view formula, Real6 a, Real6 b,
                      std::int32_t n, void (*poll)()) {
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
        if (!valueAt(even.value, f2) || !addPair(sum, f1, f2, result)) {
            return result;
        }
        if (poll != nullptr && i % 16 == 0) {
            poll();
        }
    }
    return closeSum(a, b, h, n, sum, valueAt, result);
}

}  // namespace sixbyte
