#include "underflow.h"

#include "machine.h"
#include "step_loop.h"
#include "steps.h"

namespace sixbyte::underflow {
namespace {

using steps::Recording;
using steps::Step;

// The Real6 machine's run, keeping each step's flags (Real6Result::flags) by the slot it
// writes: from them and the values the run left in the slots, a 0 at its end is traced back.
struct Noting {
    EvaluationContext& context;
    machine::FunctionValue fault;
    steps::SlotRoom<std::uint8_t> flags;  // each written by its step
    bool belowRange = false;              // the failing step's overflow is a value below the range
};

// Whether the step's 0 carries a flushed 0 on: a product of nonzero or flushed factors, a
// quotient of a nonzero or flushed dividend, a power of a nonzero or flushed base, the sign,
// ABS, SQRT, SIN, ARCTAN, DEG and RAD of a nonzero or flushed operand (none of them is 0 at a
// six-byte number but 0), FRAC of a flushed 0, and a sum of a flushed 0 and a true one. A sum
// of two flushed zeros may be 0 over the reals too: it is not counted.
template <class Slots>
bool carried(const Step& step, const Slots& slots, const steps::SlotRoom<bool>& flushed) {
    const auto zeroFlushed = [&](std::uint8_t operand) {
        return isZero(slots[operand]) && flushed[operand];
    };
    const auto nonzeroOrFlushed = [&](std::uint8_t operand) {
        return !isZero(slots[operand]) || flushed[operand];
    };
    switch (step.operation) {
    case steps::multiplication:
        return nonzeroOrFlushed(step.left) && nonzeroOrFlushed(step.right);
    case steps::division:
    case steps::power:
    case steps::negation:
    case steps::callAbs:
    case steps::callSqrt:
    case steps::callSin:
    case steps::callArctan:
    case steps::callDeg:
    case steps::callRad:
        return nonzeroOrFlushed(step.left);
    case steps::callFrac:
        return zeroFlushed(step.left);
    case steps::addition:
    case steps::subtraction:
        return zeroFlushed(step.left) != zeroFlushed(step.right);
    default:
        return false;
    }
}

struct NotingMachine {
    template <class Slots>
    [[gnu::always_inline]] static void load(const Recording& recording, Slots& slots, Real6 x,
                                            Noting& noting) {
        machine::Real6Machine::load(recording, slots, x, noting.context, noting.fault);
    }

    template <class Slots>
    [[gnu::always_inline]] static bool step(const Step& step, Slots& slots, Real6, Noting& noting) {
        functions::StepNotes notes;
        if (!machine::run(noting.context, step, slots, noting.fault, notes)) [[unlikely]] {
            noting.belowRange =
                notes.underflowed() && (noting.fault.cause == FaultCause::overflow ||
                                        noting.fault.status == Real6Status::overflow);
            return false;
        }
        noting.flags[step.target] = notes.flags;
        return true;
    }
};

// Whether the 0 in the result's slot is a result flushed to 0 or carried on from one: the steps
// in their order, each flag from the step's own underflow flag (a flush it made) or from
// carried (one it passed on); the constants' from the reading (1E-39 read as 0).
template <class Slots>
bool flushedResult(const Recording& recording, const Slots& slots, const Noting& noting) {
    steps::SlotRoom<bool> flushed;
    flushed[0] = false;
    for (std::size_t i = 0; i < recording.constants.size(); ++i) {
        flushed[i + 1] = recording.constants[i].flushed;
    }
    for (const Step& step : recording.steps) {
        const bool underflowed = (noting.flags[step.target] & real6Underflow) != 0;
        flushed[step.target] =
            isZero(slots[step.target]) && (underflowed || carried(step, slots, flushed));
    }
    return flushed[recording.result];
}

}  // namespace

NotedValue notedValue(const PreparedFormula& formula, EvaluationContext& context,
                      Real6 x) noexcept {
    NotedValue noted;
    const Recording& recording = steps::recordingOf(formula, x.negative != 0);
    if (!recording.usable) {
        noted.ok = formula.quickValue(context, x, noted.value, noted.fault);
        return noted;
    }
    steps::SlotRoom<Real6> slots;
    Noting noting{context, {}, {}, false};
    if (const Step* failed = steps::runRecording<NotingMachine>(recording, slots, x, noting)) {
        noted.fault = machine::faultRecord(noting.fault, *failed);
        noted.underflow = noting.belowRange ? Underflow::noValue : Underflow::none;
        return noted;
    }
    noted.ok = true;
    noted.value = slots[recording.result];
    noted.underflow = isZero(noted.value) && flushedResult(recording, slots, noting)
                          ? Underflow::toZero
                          : Underflow::none;
    return noted;
}

}  // namespace sixbyte::underflow
