#include "underflow.h"

#include <array>
#include <string_view>

#include "machine.h"
#include "step_loop.h"
#include "steps.h"
#include "text_forms.h"

namespace sixbyte::underflow {
namespace {

using steps::Recording;
using steps::Step;

using Slots = std::array<Real6, steps::slotCapacity>;

// Whether the step's overflow fault is an exponential below the range: EP of a negative
// argument, or a power whose logarithm e ln|b| is negative (|b| below 1 with e above 0, or
// |b| above 1 with e below 0). A power's base is not 0 here: 0^e has a value.
bool belowRange(const Step& step, const Slots& slots, const machine::FunctionValue& fault) {
    if (fault.cause != FaultCause::overflow && fault.status != Real6Status::overflow) {
        return false;
    }
    const Real6 left = slots[step.left];
    switch (step.operation) {
    case steps::callEp:
        return left.negative != 0 && !isZero(left);
    case steps::power: {
        const Real6 exponent = slots[step.right];
        if (isZero(left) || isZero(exponent)) {
            return false;
        }
        const bool belowOne = absolute(left) < wholeToReal(1);
        return belowOne != (exponent.negative != 0);
    }
    default:
        return false;
    }
}

// The step that wrote a slot (each step writes a slot of its own), or null for x and the
// constants.
const Step* writer(const Recording& recording, std::uint8_t slot) {
    for (const Step& step : recording.steps) {
        if (step.target == slot) {
            return &step;
        }
    }
    return nullptr;
}

// Whether a constant read as 0 has a digit other than 0 before an exponent that is negative
// or absent (1E-39): its value lies below the range. (A text beyond the range, 1E99, is read
// as 0 too: that is no underflow.)
bool constantFlushed(const Recording& recording, const steps::Constant& constant) {
    const std::string_view text =
        std::string_view(recording.text).substr(constant.start - 1U, constant.length);
    const std::size_t exponent = text.find('E');
    const bool negativeExponent = exponent == std::string_view::npos ||
                                  (exponent + 1 < text.size() && text[exponent + 1] == '-');
    return negativeExponent &&
           text.substr(0, exponent).find_first_of("123456789") != std::string_view::npos;
}

// Whether the 0 in a slot is a result flushed to 0, or comes from one by steps that keep a
// value away from 0 over the reals: a product of nonzero or flushed factors, a quotient of a
// nonzero or flushed dividend, a power of a nonzero or flushed base, the sign, ABS, SQRT, SIN,
// ARCTAN, DEG and RAD of a nonzero or flushed operand (none of them is 0 at a six-byte number
// but 0), FRAC of a flushed 0, and a sum of a flushed 0 and a true one. A sum of two flushed
// zeros may be 0 over the reals too: it is not counted. A constant is flushed when its text
// is not 0.
bool flushed(const Recording& recording, const Slots& slots, std::uint8_t slot) {
    if (!isZero(slots[slot]) || slot == 0) {
        return false;
    }
    if (slot <= recording.constants.size()) {
        return constantFlushed(recording, recording.constants[slot - 1]);
    }
    const Step* step = writer(recording, slot);
    if (step == nullptr) {
        return false;
    }
    const auto zeroFlushed = [&](std::uint8_t operand) {
        return isZero(slots[operand]) && flushed(recording, slots, operand);
    };
    const auto nonzeroOrFlushed = [&](std::uint8_t operand) {
        return !isZero(slots[operand]) || zeroFlushed(operand);
    };
    switch (step->operation) {
    case steps::multiplication:
        return nonzeroOrFlushed(step->left) && nonzeroOrFlushed(step->right);
    case steps::division:
    case steps::power:
    case steps::negation:
    case steps::callAbs:
    case steps::callSqrt:
    case steps::callSin:
    case steps::callArctan:
    case steps::callDeg:
    case steps::callRad:
        return nonzeroOrFlushed(step->left);
    case steps::callFrac:
        return zeroFlushed(step->left);
    case steps::addition:
    case steps::subtraction:
        return zeroFlushed(step->left) != zeroFlushed(step->right);
    default:
        return false;
    }
}

}  // namespace

Underflow underflowAt(const PreparedFormula& formula, Real6 x) noexcept {
    const Recording& recording = steps::recordingOf(formula, x.negative != 0);
    if (!recording.usable) {
        return Underflow::none;
    }
    // The slots as the prepared evaluation fills them.
    Slots slots{};
    EvaluationContext context;
    machine::FunctionValue fault;
    if (const Step* failed =
            steps::runRecording<machine::Real6Machine>(recording, slots, x, context, fault)) {
        return belowRange(*failed, slots, fault) ? Underflow::noValue : Underflow::none;
    }
    return flushed(recording, slots, recording.result) ? Underflow::toZero : Underflow::none;
}

}  // namespace sixbyte::underflow
