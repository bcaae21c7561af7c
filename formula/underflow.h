// Where the six-byte value of f at a point says something else than f over the real numbers
// because a result fell below the smallest six-byte number (2^-128): a product, a quotient or
// a power of nonzero numbers flushed to 0, or an exponential (of EP or of a power) below the
// range, which the engine reports as its overflow (the value fault of the power or EP, or
// runtime error 205). Internal to the engine and to the programs built on it; not installed.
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

// What underflow did to f at x. The formula's recorded steps for the sign of x are run once
// more (in a context of their own) and looked at: the step that failed and its operands, or the
// steps that made the value 0 and theirs.
Underflow underflowAt(const PreparedFormula& formula, Real6 x) noexcept;

}  // namespace sixbyte::underflow
