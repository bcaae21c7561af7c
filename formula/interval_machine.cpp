#include "interval_machine.h"

#include <array>
#include <optional>
#include <string>

#include "functions.h"
#include "numtext.h"
#include "numtext_internal.h"
#include "step_loop.h"

namespace sixbyte::intervals {
namespace {

using functions::Function;
using steps::Operation;

struct Slot {
    Enclosure value;
    Interval derivative;
};

Gap firstGap(Gap a, Gap b) { return a != Gap::none ? a : b; }

Interval zeroInterval() { return pointInterval(real6Zero); }

}  // namespace

Interval constantInterval(std::string_view text) {
    const std::string completed = completeLeadingPoint(text);
    const ReadRealResult read = readReal(completed);
    if (read.faultPosition != 0) {
        return zeroInterval();  // a number the reading refuses counts as 0
    }
    ExactDecimal decimal;
    if (!exactDecimal(completed, decimal)) {
        return wholeLine();
    }
    if (decimal.digits == 0) {
        return zeroInterval();
    }
    constexpr int powerRange = 80;
    if (decimal.power < -powerRange || decimal.power > powerRange) {
        return wholeLine();
    }
    const Interval value = decimalInterval(decimal.digits, decimal.power);
    if (!decimal.cut) {
        return value;
    }
    return hull(value, decimalInterval(decimal.digits + 1, decimal.power));
}

IntervalReading readyReading(const steps::Recording& recording, bool negativeX) {
    IntervalReading reading;
    reading.recording = &recording;
    reading.negativeX = negativeX;
    if (!recording.usable) {
        return reading;
    }
    for (const steps::Step& step : recording.steps) {
        if (step.operation >= steps::leftoverCharacter) {
            return reading;
        }
        if (step.operation == steps::functionOperation(Function::rnd)) {
            reading.refusal = Refusal::random;
            return reading;
        }
    }
    for (const steps::Constant& constant : recording.constants) {
        const std::size_t start = constant.start == 0 ? 0 : constant.start - 1u;
        reading.constants.push_back(
            start + constant.length <= recording.text.size()
                ? constantInterval(std::string_view(recording.text).substr(start, constant.length))
                : wholeLine());
    }
    reading.refusal = Refusal::none;
    return reading;
}

namespace {

// The derivative of a function of one operand: the outer derivative times the operand's.
Interval chain(const Interval& outer, const Interval& inner) {
    return intervalMultiply(outer, inner);
}

// The power's derivative: n b^(n-1) b' for a whole exponent that does not vary, otherwise
// b^e (e' ln b + e b' / b) for a base above zero.
Interval powerDerivative(const Slot& base, const Slot& exponent, const Interval& value) {
    const Interval& b = base.value.value;
    const Interval& e = exponent.value.value;
    const bool fixedExponent = isPoint(exponent.derivative) && isZero(exponent.derivative.low);
    if (fixedExponent && isPoint(e) && integerPart(e.low) == e.low) {
        if (isZero(e.low)) {
            return zeroInterval();
        }
        // Away from 0, b^(n-1) is b^n / b (n - 1 need not be a Real6, nor keep n's parity).
        if (!holdsZero(b)) {
            return intervalMultiply(intervalMultiply(e, intervalDivide(value, b)), base.derivative);
        }
        const Real6Result lowered = subtract(e.low, wholeToReal(1));
        static const Real6 exactWholes = wholeToReal(1 << 30);  // n - 1 exact below this
        if (!lowered.ok() || !(absolute(e.low) < exactWholes)) {
            return wholeLine();
        }
        const Enclosure below = isZero(lowered.value)
                                    ? Enclosure{pointInterval(wholeToReal(1))}
                                    : enclosePower(b, pointInterval(lowered.value));
        if (below.empty || !below.value.bounded || below.gap == Gap::pole) {
            return wholeLine();
        }
        return intervalMultiply(intervalMultiply(e, below.value), base.derivative);
    }
    if (!positive(b)) {
        return wholeLine();
    }
    const Interval inner = intervalAdd(intervalMultiply(exponent.derivative, lnInterval(b)),
                                       intervalDivide(intervalMultiply(e, base.derivative), b));
    return intervalMultiply(value, inner);
}

// One function applied: its enclosure, and its derivative when asked for.
Slot applyFunction(Function function, const Slot& operand, bool withDerivative) {
    const Interval& v = operand.value.value;
    const Interval& dv = operand.derivative;
    Slot result{};
    Interval outer = wholeLine();  // the function's own derivative over v
    switch (function) {
    case Function::abs:
        result.value = encloseAbs(v);
        // Where v may be 0 the slopes -1 and 1 both count: |v|' lies between -|v'| and |v'|.
        outer = positive(v)   ? pointInterval(wholeToReal(1))
                : negative(v) ? pointInterval(wholeToReal(-1))
                              : Interval{wholeToReal(-1), wholeToReal(1), true};
        break;
    case Function::sqrt:
        result.value = encloseSqrt(v);
        if (positive(result.value.value)) {
            outer =
                intervalDivide(pointInterval(wholeToReal(1)),
                               intervalMultiply(pointInterval(wholeToReal(2)), result.value.value));
        }
        break;
    case Function::sin:
        result.value = encloseSin(v);
        outer = cosInterval(v);
        break;
    case Function::cos:
        result.value = encloseCos(v);
        outer = intervalNegate(sinInterval(v));
        break;
    case Function::ln:
    case Function::log:
        result.value = function == Function::ln ? encloseLn(v) : encloseLog(v);
        if (positive(v)) {
            outer =
                intervalDivide(pointInterval(wholeToReal(1)),
                               function == Function::ln ? v : intervalMultiply(v, ln10Interval()));
        }
        break;
    case Function::ep:
        result.value = encloseExp(v);
        outer = result.value.value;
        break;
    case Function::fact:
    case Function::integer:
        result.value = function == Function::fact ? encloseFactorial(v) : encloseInteger(v);
        outer = zeroInterval();
        break;
    case Function::frac:
        result.value = encloseFraction(v);
        outer = pointInterval(wholeToReal(1));
        break;
    case Function::deg:
        result.value = encloseDegrees(v);
        outer = encloseDegrees(pointInterval(wholeToReal(1))).value;
        break;
    case Function::rad:
        result.value = encloseRadians(v);
        outer = encloseRadians(pointInterval(wholeToReal(1))).value;
        break;
    case Function::pi:
        // The operand is read and dropped, but a point where it has no value has none.
        result.value = {piInterval()};
        outer = zeroInterval();
        break;
    case Function::arctan:
        result.value = encloseArctan(v);
        outer = intervalDivide(pointInterval(wholeToReal(1)),
                               intervalAdd(pointInterval(wholeToReal(1)), intervalSquare(v)));
        break;
    case Function::rnd:
        result.value = {wholeLine(), false, Gap::noValue};  // refused by readyReading
        break;
    }
    result.value.gap = firstGap(operand.value.gap, result.value.gap);
    if (withDerivative) {
        result.derivative = function == Function::abs && holdsZero(v)
                                ? intervalMultiply(outer, hull(dv, intervalNegate(dv)))
                                : chain(outer, dv);
    }
    return result;
}

}  // namespace

namespace {

// Whether SIN or COS is taken of an angle that may reach 2 pi in magnitude.
bool largeAngle(const Interval& angle) {
    static const Real6 turn = decimalInterval(628, -2).low;  // below 2 pi
    return !angle.bounded || !(absolute(angle.low) < turn && absolute(angle.high) < turn);
}

// The value and derivative of an operation of two operands (or of the sign).
Slot arithmetic(steps::Operation operation, const Slot& left, const Slot& right,
                bool withDerivative) {
    const Interval& a = left.value.value;
    const Interval& b = right.value.value;
    Slot next{};
    switch (operation) {
    case steps::addition:
        next.value.value = intervalAdd(a, b);
        next.derivative = intervalAdd(left.derivative, right.derivative);
        break;
    case steps::subtraction:
        next.value.value = intervalSubtract(a, b);
        next.derivative = intervalSubtract(left.derivative, right.derivative);
        break;
    case steps::multiplication:
        next.value.value = intervalMultiply(a, b);
        next.derivative = intervalAdd(intervalMultiply(left.derivative, b),
                                      intervalMultiply(a, right.derivative));
        break;
    case steps::division:
        next.value = encloseQuotient(a, b);
        if (!next.value.empty && next.value.gap == Gap::none) {
            next.derivative = intervalDivide(
                intervalSubtract(left.derivative,
                                 intervalMultiply(next.value.value, right.derivative)),
                b);
        }
        break;
    case steps::power:
        next.value = enclosePower(a, b);
        if (withDerivative && !next.value.empty) {
            next.derivative = powerDerivative(left, right, next.value.value);
        }
        break;
    default:  // the sign
        next.value.value = intervalNegate(a);
        next.derivative = intervalNegate(left.derivative);
        break;
    }
    return next;
}

// The interval machine: slots of enclosures with their derivatives; its state the reading, the
// interval of x, and what it learns on the way.
struct IntervalRun {
    const IntervalReading& reading;
    Interval x;
    bool withDerivative;
    bool largeAngle = false;
    std::optional<Side> split = std::nullopt;  // the side of the first singular point taken
};

// The one-sided value of a step that has a singular point inside its operands: a division
// whose divisor holds 0, INT or FRAC with one jump inside. Nothing for any other step.
std::optional<Enclosure> sideOf(steps::Operation operation, const Slot& left, const Slot& right,
                                Side side) {
    if (operation == steps::division && holdsZero(right.value.value)) {
        return encloseQuotientSide(left.value.value, right.value.value, side);
    }
    if (operation == steps::callFrac || operation == steps::callInt) {
        return encloseJumpSide(operation == steps::callFrac, left.value.value, side);
    }
    return std::nullopt;
}

struct IntervalMachine {
    using Slots = steps::SlotRoom<Slot>;

    static void load(const steps::Recording&, Slots& slots, IntervalRun& run) {
        const IntervalReading& reading = run.reading;
        const Interval& x = run.x;
        // The reading of x below zero took |x| and its sign as an operation.
        slots[0] = reading.negativeX ? Slot{{intervalNegate(x)}, pointInterval(wholeToReal(-1))}
                                     : Slot{{x}, pointInterval(wholeToReal(1))};
        for (std::size_t i = 0; i < reading.constants.size(); ++i) {
            slots[i + 1] = {{reading.constants[i]}, zeroInterval()};
        }
    }

    // False only at a fault of the reading, which gives no enclosure.
    static bool step(const steps::Step& step, Slots& slots, IntervalRun& run) {
        const bool withDerivative = run.withDerivative;
        const Slot& left = slots[step.left];
        const Slot& right = slots[step.right];
        const bool twoOperands = steps::takesTwoOperands(step.operation);
        if (left.value.empty || (twoOperands && right.value.empty)) {
            slots[step.target] = {noValueAnywhere(), wholeLine()};
            return true;
        }
        Slot next{};
        if (steps::isFunction(step.operation)) {
            const Function function = steps::functionOf(step.operation);
            next = applyFunction(function, left, withDerivative);
            if (function == Function::sin || function == Function::cos) {
                run.largeAngle = run.largeAngle || largeAngle(left.value.value);
            }
        } else if (step.operation <= steps::negation) {
            next = arithmetic(step.operation, left, right, withDerivative);
        } else {
            return false;
        }
        if (run.split && (next.value.gap == Gap::pole || next.value.gap == Gap::division ||
                          next.value.gap == Gap::jump)) {
            if (const std::optional<Enclosure> side =
                    sideOf(step.operation, left, right, *run.split)) {
                next = {*side, wholeLine()};
                run.split.reset();  // one point taken apart: the later steps as they are
            }
        }
        const Gap inherited = firstGap(left.value.gap, twoOperands ? right.value.gap : Gap::none);
        next.value.gap = firstGap(inherited, next.value.gap);
        if (!next.value.empty && !next.value.value.bounded && next.value.gap == Gap::none) {
            next.value.gap = Gap::overflow;  // a value that may leave the range
        }
        if (!withDerivative) {
            next.derivative = wholeLine();
        }
        slots[step.target] = next;
        return true;
    }
};

}  // namespace

namespace {

FormulaEnclosure encloseRun(IntervalRun& run) {
    FormulaEnclosure result;
    result.value = {wholeLine(), false, Gap::noValue};
    const IntervalReading& reading = run.reading;
    if (reading.refusal != Refusal::none) {
        return result;
    }
    IntervalMachine::Slots slots;
    if (steps::runRecording<IntervalMachine>(*reading.recording, slots, run) != nullptr) {
        return result;
    }
    const Slot& last = slots[reading.recording->result];
    result.value = last.value;
    result.largeAngle = run.largeAngle;
    if (run.withDerivative && last.value.gap == Gap::none && !last.value.empty) {
        result.derivative = last.derivative;
    }
    return result;
}

}  // namespace

Enclosure encloseFormulaSide(const IntervalReading& reading, const Interval& x, Side side) {
    IntervalRun run{reading, x, false, false, side};
    return encloseRun(run).value;
}

FormulaEnclosure encloseFormula(const IntervalReading& reading, const Interval& x,
                                bool withDerivative) {
    IntervalRun run{reading, x, withDerivative};
    return encloseRun(run);
}

}  // namespace sixbyte::intervals
