// The function library of the formula engine: the fifteen functions, their table in the order
// their names are matched, and their Real6 values. Private to the engine; the rules that the
// formula check and the substitution of x take from the names are asserted against the table
// here and in check.cpp, and where a function refuses its argument is rules.h's.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fault.h"
#include "formula.h"
#include "real6.h"
#include "real_steps.h"
#include "round_pack.h"
#include "rules.h"
#include "wide_whole.h"

namespace sixbyte::functions {

// In the order the names are tried; the first that matches is taken. Nothing checks what
// follows a name, so ABSOLUTE(2) is ABS with the empty primary at O, and LOG10(5) is log 10
// followed by a "(" that is left over. The descriptions are those of the instruction screens.
enum class Function : std::uint8_t {
    abs,
    sqrt,
    sin,
    cos,
    ln,
    log,
    ep,
    fact,
    integer,
    frac,
    deg,
    rad,
    rnd,
    pi,
    arctan
};

inline constexpr std::array<FunctionDescription, 15> table{{
    {"ABS", "Absolute value"},
    {"SQRT", "Square root"},
    {"SIN", "Sine"},
    {"COS", "Cosine"},
    {"LN", "Natural logarithm"},
    {"LOG", "Base 10 logarithm"},
    {"EP", "Exponentation"},
    {"FACT", "Factorial"},
    {"INT", "Delete decimals"},
    {"FRAC", "Extract decimals"},
    {"DEG", "Radians to degrees"},
    {"RAD", "Degrees to radians"},
    {"RND", "Random value"},
    {"PI", "The value of Pi"},
    {"ARCTAN", "Arctangent"},
}};

// Every function but PI is applied to the primary after its name; PI reads that primary and
// drops it.
constexpr bool takesArgument(Function function) { return function != Function::pi; }

constexpr Function functionAt(std::size_t index) { return static_cast<Function>(index); }

// x is written into the formula in place of every capital X, so no name may hold one.
static_assert(std::none_of(table.begin(), table.end(), [](const FunctionDescription& f) {
    return f.name.find('X') != std::string_view::npos;
}));

// The function whose name the text starts with, in the table's order.
inline std::optional<Function> matchName(std::string_view text) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name.front() == text.front() && text.starts_with(table[i].name)) {
            return functionAt(i);
        }
    }
    return std::nullopt;
}

// A function's value, or why it has none: a value fault (an argument outside the domain, or
// a result that the library's own tests refuse) with its cause, or a number step's status
// other than ok at its site (the runtime-error stop).
struct FunctionValue {
    Real6 value;
    FaultKind kind = FaultKind::none;  // none, valueFault or runtimeError
    FaultCause cause = FaultCause::none;
    Real6Status status = Real6Status::ok;
    FaultSite site = FaultSite::none;
};

// --- Notes --------------------------------------------------------------------------------
// What a step's number operations flagged (Real6Result::flags), for a machine that names
// underflows: each result passes through notes(...). NoNotes, the machines' default, keeps
// nothing and compiles to nothing.
struct NoNotes {
    Real6Result operator()(Real6Result result) const { return result; }
    void flag(std::uint8_t) const {}
};
struct StepNotes {
    std::uint8_t flags = 0;
    Real6Result operator()(Real6Result result) {
        flags |= result.flags;
        return result;
    }
    void flag(std::uint8_t flag) { flags |= flag; }
    bool underflowed() const { return (flags & real6Underflow) != 0; }
};

// --- The values ----------------------------------------------------------------------------
// Defined here so that the evaluator compiles them in place (every point of a formula with a
// function passes through apply). A function stops at its first fault: the steps after it are
// not taken, and RND draws before it reads its argument's range.

inline constexpr std::uint32_t randomMultiplier = 134775813;
inline constexpr int randomSeedBits = 32;

inline FunctionValue valueFault(FaultCause cause) {
    return {real6Zero, FaultKind::valueFault, cause, Real6Status::ok, FaultSite::none};
}

// A function's value from its run of number steps (real_steps.h): the value, or the runtime-
// error fault of the first step that failed, at its site.
inline FunctionValue valueOf(const RealStep& step) {
    if (step.ok()) [[likely]] {
        return {step.value};
    }
    return {real6Zero, FaultKind::runtimeError, FaultCause::none, step.fault.status,
            step.fault.site};
}
inline FunctionValue valueOf(const RealSteps& steps, Real6 value) {
    return valueOf(steps.result(value));
}

// The Real6 of a whole number below 2^40 in magnitude, exactly.
inline Real6 exactReal(std::int64_t n) {
    const Real6 magnitude =
        detail::assumeOk(nearestToWhole(static_cast<WideWhole>(n < 0 ? -n : n)));
    return n < 0 ? negate(magnitude) : magnitude;
}

// The next value in [0, 1): the stepped seed / 2^32, exact in a Real6.
inline Real6 nextRandom(EvaluationContext& context) {
    context.randomSeed = context.randomSeed * randomMultiplier + 1;  // mod 2^32
    const Real6 seed = exactReal(context.randomSeed);
    return isZero(seed) ? seed : makeReal6(false, seed.exponent - randomSeedBits, seed.significand);
}

// A whole number from 0 to trunc(v) (from trunc(v) + 2 to 0 when trunc(v) is below -1).
inline FunctionValue randomWhole(EvaluationContext& context, Real6 argument) {
    const Real6 draw = nextRandom(context);
    RealSteps steps;
    const std::int32_t top = steps.take(truncateToWhole(argument), FaultSite::realTruncate);
    if (steps.failed()) {
        return valueOf(steps, real6Zero);
    }
    // top + 1 in 64 bits, so that top = 2147483647 gives 2^31 and the values reach top.
    const Real6 count = exactReal(std::int64_t{top} + 1);
    const Real6 scaled = steps.take(multiply(draw, count), FaultSite::realMultiply);
    if (steps.failed()) {
        return valueOf(steps, real6Zero);
    }
    const std::int32_t whole = steps.take(truncateToWhole(scaled), FaultSite::realTruncate);
    return valueOf(steps, wholeToReal(whole));
}

// n! with n = trunc(v), multiplied from the bottom up; 1 for n of 0 or below.
inline FunctionValue factorial(Real6 argument) {
    RealSteps steps;
    const std::int32_t n = steps.take(truncateToWhole(argument), FaultSite::realTruncate);
    if (steps.failed()) {
        return valueOf(steps, real6Zero);
    }
    if (const rules::Verdict verdict = rules::factorialVerdict(n); rules::refused(verdict)) {
        return valueFault(rules::causeOf(verdict));  // too large: no underflow to note
    }
    Real6 product = wholeToReal(1);
    for (std::int32_t k = 1; k <= n && !steps.failed(); ++k) {
        product = steps.take(multiply(product, wholeToReal(k)), FaultSite::realMultiply);
    }
    return valueOf(steps, product);
}

// The value of one number step, or its fault at its site.
inline FunctionValue single(Real6Result result, FaultSite site) {
    return valueOf(realStep(result, site));
}

// A product, then a quotient: DEG and RAD.
template <class Notes>
inline FunctionValue scaled(Real6 argument, Real6 factor, Real6 divisor, Notes& notes) {
    RealSteps steps;
    const Real6 product = steps.take(notes(multiply(factor, argument)), FaultSite::realMultiply);
    if (steps.failed()) {
        return valueOf(steps, real6Zero);
    }
    return single(notes(divide(product, divisor)), FaultSite::realDivide);
}

// A refusal of the language's, its value below the range noted as an underflow.
template <class Notes>
FunctionValue refusal(rules::Verdict verdict, Notes& notes) {
    if (verdict == rules::Verdict::tooSmall) {
        notes.flag(real6Underflow);
    }
    return valueFault(rules::causeOf(verdict));
}

// A function's outcome into value (true), or into fault (false): the steps of a machine write
// their values in place and make a fault record only at a fault.
inline bool take(const FunctionValue& result, Real6& value, FunctionValue& fault) {
    if (result.kind == FaultKind::none) [[likely]] {
        value = result.value;
        return true;
    }
    fault = result;
    return false;
}
inline bool take(Real6Result result, FaultSite site, Real6& value, FunctionValue& fault) {
    if (result.ok()) [[likely]] {
        value = result.value;
        return true;
    }
    fault = single(result, site);
    return false;
}

// 180, the degrees of a half circle.
inline Real6 halfCircle() { return wholeToReal(180); }

// The function's value at argument into value and true, or its fault into fault and false.
// Compiled in place for each function where the function is known (the machine's cases).
template <class Notes>
[[gnu::always_inline]] inline bool apply(EvaluationContext& context, Function function,
                                         Real6 argument, Real6& value, FunctionValue& fault,
                                         Notes& notes) {
    switch (function) {
    case Function::abs:
        value = absolute(argument);
        return true;
    case Function::sqrt:
        if (!rules::inDomain(rules::domainOfSquareRoot, argument)) {
            return take(valueFault(FaultCause::domain), value, fault);
        }
        return take(notes(squareRoot(argument)), FaultSite::realSquareRoot, value, fault);
    // Sine, cosine and arctangent have no fault; the site is that of their last rounding.
    case Function::sin:
        return take(notes(sine(argument)), FaultSite::realRounding, value, fault);
    case Function::cos:
        return take(notes(cosine(argument)), FaultSite::realRounding, value, fault);
    // naturalLog refuses exactly the arguments outside the domain of LN and LOG, so the
    // domain is asked only when it did: the common case costs no test of its own.
    case Function::ln:
    case Function::log: {
        const Real6Result ln = naturalLog(argument);
        if (!ln.ok()) [[unlikely]] {
            if (!rules::inDomain(rules::domainOfLogarithm, argument)) {
                return take(valueFault(FaultCause::domain), value, fault);
            }
            return take(ln, FaultSite::realNaturalLog, value, fault);
        }
        if (function == Function::ln) {
            value = ln.value;
            return true;
        }
        return take(notes(divide(ln.value, ln10Real())), FaultSite::realDivide, value, fault);
    }
    case Function::ep:
        if (const rules::Verdict verdict = rules::exponentialVerdict(argument);
            rules::refused(verdict)) {
            return take(refusal(verdict, notes), value, fault);
        }
        return take(notes(exponential(argument)), FaultSite::realExponential, value, fault);
    case Function::fact:
        return take(factorial(argument), value, fault);
    case Function::integer:
        value = integerPart(argument);
        return true;
    case Function::frac:  // smaller in magnitude than the argument: cannot fail
        value = detail::assumeOk(subtract(argument, integerPart(argument)));
        return true;
    case Function::deg:
        return take(scaled(argument, halfCircle(), piReal(), notes), value, fault);
    case Function::rad:
        return take(scaled(argument, piReal(), halfCircle(), notes), value, fault);
    case Function::rnd:
        return take(randomWhole(context, argument), value, fault);
    case Function::pi:
        value = piReal();
        return true;
    case Function::arctan:
        return take(notes(arctangent(argument)), FaultSite::realRounding, value, fault);
    }
    value = argument;
    return true;
}

}  // namespace sixbyte::functions
