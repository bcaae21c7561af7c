// The formula language's own rules: where a step of a formula has no value, or a value that
// the language refuses, beyond what the arithmetic of the real numbers says. Both machines ask
// here: the Real6 machine (machine.h, functions.h) for its value faults, and the interval
// machine (enclosures.cpp) for where the real function the formula denotes has no value.
// Internal to the engine; not installed.
//
// Every refusal is a value fault ("INVALID VALUE, OR FLOATING UNDER OR OVERFLOW", the caret at
// steps::faultColumn), with the cause below:
//
//   step        refused where                         cause            over the reals
//   a / b       b = 0                                 divisionByZero   no value
//   SQRT(a)     a's sign bit set (also a zero with    domain           no value below 0
//               the sign bit)
//   LN, LOG(a)  a <= 0                                domain           no value
//   b ^ e       b < 0 and e not whole                 domain           no value
//               ln|b| * |e| > 37 ln 10                overflow         a value (beyond 10^37
//                                                                      or below 10^-37)
//   EP(a)       |a| >= 37 ln 10                       overflow         a value
//   FACT(a)     trunc(a) >= 34                        overflow         a value (34! ~ 2.95E38)
//
// and the values the language gives where real arithmetic has none or another: 0^0 = 1 and
// 0^e = 0 for every other e, also below zero; FACT(a) = 1 for trunc(a) <= 0. The refusals
// marked "a value" are the range of the six-byte numbers, not of the function: the interval
// machine encloses the real value there. The faults of the arithmetic itself (a result of
// 2^127 or more, runtime error 205; a truncation beyond 32 bits, 207) are the number layer's.
#pragma once

#include <cstdint>

#include "formula.h"
#include "real6.h"
#include "round_pack.h"

namespace sixbyte::rules {

// What the language makes of a step's operands.
enum class Verdict : std::uint8_t {
    value,     // the step computes its value
    noValue,   // the real function has no value here: a value fault
    tooLarge,  // the real value lies beyond the range the language allows: a value fault
    tooSmall,  // the real value lies below it (the refusal's overflow fault says so): a value
               // fault too, though over the reals the value is near 0
};

constexpr bool refused(Verdict verdict) { return verdict != Verdict::value; }

// The value fault's cause for a refusal.
constexpr FaultCause causeOf(Verdict verdict) {
    return verdict == Verdict::noValue ? FaultCause::domain : FaultCause::overflow;
}

// --- Division ----------------------------------------------------------------------------
inline bool refusedDivisor(Real6 divisor) { return isZero(divisor); }

// --- The one-operand functions' domains --------------------------------------------------
enum class Domain : std::uint8_t {
    everywhere,
    notNegative,  // SQRT: no sign bit (a zero with the sign bit is refused too)
    aboveZero,    // LN, LOG
};

constexpr Domain domainOfSquareRoot = Domain::notNegative;
constexpr Domain domainOfLogarithm = Domain::aboveZero;

inline bool inDomain(Domain domain, Real6 a) {
    switch (domain) {
    case Domain::everywhere:
        return true;
    case Domain::notNegative:
        return a.negative == 0;
    case Domain::aboveZero:
        return a.negative == 0 && !isZero(a);
    }
    return true;
}

// --- The exponential's limit: EP and the power ------------------------------------------

// 37 ln 10 as the Real6 product that EP and the power compare with: e^L = 10^37.
inline Real6 largestLogarithm() {
    static const Real6 limit = detail::assumeOk(multiply(ln10Real(), wholeToReal(37)));
    return limit;
}

// EP(a): refused from |a| = L on, too large above zero, too small below.
inline Verdict exponentialVerdict(Real6 argument) {
    if (absolute(argument) >= largestLogarithm()) {
        return argument.negative != 0 ? Verdict::tooSmall : Verdict::tooLarge;
    }
    return Verdict::value;
}

// --- The power -------------------------------------------------------------------------

// 0^e: 1 for e = 0, else 0 (whatever the sign of e).
inline Real6 powerOfZero(Real6 exponent) { return isZero(exponent) ? wholeToReal(1) : real6Zero; }

// b^e for b other than 0, from ln|b| * |e| (logBound): refused beyond L, too large when the
// power grows with |e| (|b| > 1 and e > 0), too small when it shrinks.
inline Verdict powerMagnitudeVerdict(Real6 logBound, Real6 exponent) {
    if (logBound > largestLogarithm()) {
        return exponent.negative != 0 ? Verdict::tooSmall : Verdict::tooLarge;
    }
    return Verdict::value;
}

// A base below zero needs a whole exponent.
inline bool needsWholeExponent(Real6 base) { return base.negative != 0 && !isZero(base); }

// --- FACT --------------------------------------------------------------------------------

// n! is refused from here on (33! is about 8.68E36, 34! about 2.95E38); n! = 1 for n <= 0.
inline constexpr std::int32_t firstFactorialRefused = 34;

inline Verdict factorialVerdict(std::int32_t n) {
    return n >= firstFactorialRefused ? Verdict::tooLarge : Verdict::value;
}

}  // namespace sixbyte::rules
