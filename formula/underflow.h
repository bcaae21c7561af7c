// Where the six-byte value of f at a point says something else than f over the real numbers
// because a result fell below the smallest six-byte number (2^-128): a product, a quotient or
// a power of nonzero numbers flushed to 0, or an exponential (of EP or of a power) below the
// range, which the engine reports as its overflow (the value fault of the power or EP, or
// runtime error 205). Read from the flags of the run that computes the value. Internal to the
// engine and to the programs built on it; not installed.
#pragma once

#include <cstdint>

#include "formula.h"
#include "real6.h"

namespace sixbyte::underflow {

enum class Underflow : std::uint8_t {
    none,     // the value or the fault at x means what it says (also: x is read at each point)
    toZero,   // the value 0 comes from a result flushed to 0: over the reals f is not 0 there
    noValue,  // the overflow fault is an exponential below the range: over the reals f has a
              // value there
};

// f at x as PreparedFormula::quickValue gives it (the value, or the fault with the context
// moved on alike), and what underflow did to it.
struct NotedValue {
    bool ok = false;
    Real6 value;
    FaultRecord fault;  // when not ok; PreparedFormula::report gives its report
    Underflow underflow = Underflow::none;
};

NotedValue notedValue(const PreparedFormula& formula, EvaluationContext& context, Real6 x) noexcept;

}  // namespace sixbyte::underflow
