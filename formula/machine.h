// The Real6 machine: runs one step of a formula on Real6 values. Internal to the engine.
//
// The text path runs each step as the reader meets it (reader.cpp); the prepared path runs a
// recording's steps at every point through the one step loop (step_loop.h, prepared.cpp). The
// language's refusals come from rules.h, the functions' values from functions.h, and a step's
// fault is the report the definition gives for it, whichever path ran it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "formula.h"
#include "functions.h"
#include "real6.h"
#include "rules.h"
#include "steps.h"
#include "text_forms.h"

namespace sixbyte::machine {

using functions::FunctionValue;

using functions::single;

// base^exponent, always through the logarithm and the exponential, with the language's rules
// (rules.h) in their order: 0^e, the bound ln|base| * |exponent|, e = 0, the negative base.
template <class Notes>
inline FunctionValue raise(Real6 base, Real6 exponent, Notes& notes) {
    if (isZero(base)) {
        return {rules::powerOfZero(exponent)};
    }
    const Real6 logMagnitude = detail::assumeOk(naturalLog(absolute(base)));  // base is not 0
    const Real6Result logBound = multiply(logMagnitude, absolute(exponent));
    if (!logBound.ok()) {
        return single(logBound, FaultSite::realMultiply);
    }
    if (const rules::Verdict verdict = rules::powerMagnitudeVerdict(logBound.value, exponent);
        rules::refused(verdict)) {
        return functions::refusal(verdict, notes);
    }
    if (isZero(exponent)) {
        return {wholeToReal(1)};
    }
    // Tested before the exponential can overflow. The steps on the exponent stay within its
    // magnitude, so none of them can fail.
    if (rules::needsWholeExponent(base) &&
        !isZero(detail::assumeOk(subtract(exponent, integerPart(exponent))))) {
        return functions::valueFault(FaultCause::domain);
    }
    const Real6Result logValue = multiply(logMagnitude, exponent);
    if (!logValue.ok()) {
        return single(logValue, FaultSite::realMultiply);
    }
    const Real6Result magnitude = notes(exponential(logValue.value));
    if (!magnitude.ok() || !base.negative) {
        return single(magnitude, FaultSite::realExponential);
    }
    const Real6 two = wholeToReal(2);
    const Real6 half = detail::assumeOk(divide(exponent, two));
    const Real6 even = detail::assumeOk(multiply(two, integerPart(half)));
    const bool odd = !isZero(detail::assumeOk(subtract(exponent, even)));
    return {odd ? negate(magnitude.value) : magnitude.value};
}

using functions::take;

// One step on the slots: its value into its target slot and true, or its fault into fault and
// false. Each case reads the operands it takes. A divisor of exactly zero is a value fault; the
// faults of the reading always fail. Every number result passes through notes (functions.h).
// Slots is any array of Real6 values (slots[i] gives a Real6&).
template <class Slots, class Notes>
inline bool run(EvaluationContext& context, const steps::Step& step, Slots& slots,
                FunctionValue& fault, Notes& notes) {
    using namespace steps;
    using functions::Function;
    const auto left = [&] {
        return slots[step.left];
    };
    const auto right = [&] {
        return slots[step.right];
    };
    Real6& value = slots[step.target];
    switch (step.operation) {
    case addition:
        return take(notes(add(left(), right())), FaultSite::realAdd, value, fault);
    case subtraction:
        return take(notes(subtract(left(), right())), FaultSite::realAdd, value, fault);
    case multiplication:
        return take(notes(multiply(left(), right())), FaultSite::realMultiply, value, fault);
    case division:
        if (rules::refusedDivisor(right())) {
            return take(functions::valueFault(FaultCause::divisionByZero), value, fault);
        }
        return take(notes(divide(left(), right())), FaultSite::realDivide, value, fault);
    case power:
        return take(raise(left(), right(), notes), value, fault);
    case negation:
        value = isZero(left()) ? real6Zero : negate(left());
        return true;
    case leftoverCharacter:
    case emptyPrimary:
        fault = {real6Zero, FaultKind::expressionError, FaultCause::syntax};
        return false;
    case nestingTooDeep:
        fault = {real6Zero, FaultKind::runtimeError, FaultCause::nesting, Real6Status::ok,
                 FaultSite::formulaNesting};
        return false;
    case textTooLong:
        fault = {real6Zero, FaultKind::tooLong, FaultCause::tooLong};
        return false;
    // Each function by its own case, so that apply is compiled for it alone.
    case callAbs:
        return functions::apply(context, Function::abs, left(), value, fault, notes);
    case callSqrt:
        return functions::apply(context, Function::sqrt, left(), value, fault, notes);
    case callSin:
        return functions::apply(context, Function::sin, left(), value, fault, notes);
    case callCos:
        return functions::apply(context, Function::cos, left(), value, fault, notes);
    case callLn:
        return functions::apply(context, Function::ln, left(), value, fault, notes);
    case callLog:
        return functions::apply(context, Function::log, left(), value, fault, notes);
    case callEp:
        return functions::apply(context, Function::ep, left(), value, fault, notes);
    case callFact:
        return functions::apply(context, Function::fact, left(), value, fault, notes);
    case callInt:
        return functions::apply(context, Function::integer, left(), value, fault, notes);
    case callFrac:
        return functions::apply(context, Function::frac, left(), value, fault, notes);
    case callDeg:
        return functions::apply(context, Function::deg, left(), value, fault, notes);
    case callRad:
        return functions::apply(context, Function::rad, left(), value, fault, notes);
    case callRnd:
        return functions::apply(context, Function::rnd, left(), value, fault, notes);
    case callPi:
        return functions::apply(context, Function::pi, left(), value, fault, notes);
    case callArctan:
        return functions::apply(context, Function::arctan, left(), value, fault, notes);
    case operationCount:
        break;
    }
    // No step holds another operation: the switch needs no range check.
    __builtin_unreachable();
}

inline FaultCause causeOf(Real6Status status) {
    switch (status) {
    case Real6Status::divisionByZero:
        return FaultCause::divisionByZero;
    case Real6Status::overflow:
        return FaultCause::overflow;
    case Real6Status::invalidOperation:
    case Real6Status::ok:
        break;
    }
    return FaultCause::domain;
}

// The Real6 machine for the step loop (step_loop.h). Its state: x, the evaluation context and
// the fault that a failing step writes. Slot 0 holds the value the reading gives x's number
// text after its sign, slots 1 on the constants.
struct Real6Machine {
    template <class Slots>
    [[gnu::always_inline]] static void load(const steps::Recording& recording, Slots& slots,
                                            Real6 x, EvaluationContext&, FunctionValue&) {
        const Real6Result read = elevenDigitValue(x);
        slots[0] = read.ok() ? absolute(read.value) : real6Zero;
        // Copied only when there are any: most formulas of one x have none to spare a loop for.
        if (const std::size_t count = recording.constantCount; count != 0) {
            const steps::Constant* constant = recording.constants.data();
            for (std::size_t i = 0; i < count; ++i) {
                slots[i + 1] = constant[i].value;
            }
        }
    }

    template <class Slots>
    [[gnu::always_inline]] static bool step(const steps::Step& step, Slots& slots, Real6,
                                            EvaluationContext& context, FunctionValue& fault) {
        functions::NoNotes notes;
        return run(context, step, slots, fault, notes);
    }
};

// A step's fault as the report shows it, without the text: the runtime-error code and the
// finer cause, and the caret column from the reading's position.
inline FaultRecord faultRecord(const FunctionValue& fault, const steps::Step& step) {
    if (fault.kind == FaultKind::valueFault) {
        return {fault.kind, fault.cause, 0, FaultSite::none,
                steps::faultColumn(step.operation, step.position)};
    }
    if (fault.kind == FaultKind::tooLong) {  // no caret: the report shows the formula alone
        return {fault.kind, fault.cause, 0, FaultSite::none, 0};
    }
    const int column = std::max(int{step.position}, 1);
    if (fault.kind != FaultKind::runtimeError) {
        return {fault.kind, fault.cause, 0, FaultSite::none, column};
    }
    if (fault.cause == FaultCause::nesting) {
        return {fault.kind, fault.cause, faultStackOverflow, fault.site, column};
    }
    return {fault.kind, causeOf(fault.status), faultCodeOf(fault.status), fault.site, column};
}

inline EvaluationFault withText(const FaultRecord& record, std::string text) {
    return {record.kind, record.cause, record.code, record.site, record.column, std::move(text)};
}

}  // namespace sixbyte::machine
