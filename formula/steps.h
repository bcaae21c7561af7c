// The steps of a formula: what the reader (reader.cpp) emits while it reads a text, and what a
// machine runs. Internal to the engine; not installed.
//
// A step takes its operands from numbered slots and writes its result into a slot of its
// own. Slot 0 holds x; the constants the text holds come next (their values, and where their
// texts stand, in Recording::constants); then one slot per operation. So X^2-7*X+5 is
//     s4 = s0 ^ s1;  s5 = s2 * s0;  s6 = s4 - s5;  s7 = s6 + s3     (s1 = 2, s2 = 7, s3 = 5)
// Every step also holds the 1-based position of the reading when it met the step: the caret
// column of a fault at that step is found from it (faultColumn).
//
// The faults that the reading itself meets (a character left over, an empty primary, nesting
// beyond the budget, a substituted text too long) are steps too, at the place in the order
// where the reading meets them: a machine that reaches one stops there with its fault, so a
// value fault met before it is still the first, and RND draws keep their order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "functions.h"
#include "real6.h"

namespace sixbyte {
class PreparedFormula;
}

namespace sixbyte::steps {

enum Operation : std::uint8_t {
    addition,
    subtraction,
    multiplication,
    division,
    power,
    negation,  // a sign in front of a primary: a zero stays a zero without sign
    // One operation per function, in the order of functions::table.
    callAbs,
    callSqrt,
    callSin,
    callCos,
    callLn,
    callLog,
    callEp,
    callFact,
    callInt,
    callFrac,
    callDeg,
    callRad,
    callRnd,
    callPi,
    callArctan,
    // The faults of the reading: they take no operand and always fail.
    leftoverCharacter,  // ERROR IN THE EXPRESSION
    emptyPrimary,       // the same report
    nestingTooDeep,     // runtime error 202
    textTooLong,        // EXPRESSION TOO LONG OR COMPLICATED FOR PARSING
    operationCount
};

inline constexpr Operation firstFunction = callAbs;
static_assert(leftoverCharacter - firstFunction == functions::table.size());

constexpr Operation functionOperation(functions::Function function) {
    return static_cast<Operation>(firstFunction + static_cast<std::uint8_t>(function));
}
// The calls in the order of the function table, name by name.
static_assert(functionOperation(functions::Function::sqrt) == callSqrt &&
              functionOperation(functions::Function::integer) == callInt &&
              functionOperation(functions::Function::rnd) == callRnd &&
              functionOperation(functions::Function::arctan) == callArctan);

constexpr bool isFunction(Operation operation) {
    return operation >= firstFunction && operation < leftoverCharacter;
}
constexpr functions::Function functionOf(Operation operation) {
    return functions::functionAt(static_cast<std::size_t>(operation - firstFunction));
}
constexpr bool takesTwoOperands(Operation operation) { return operation < negation; }
constexpr bool isFault(Operation operation) { return operation >= leftoverCharacter; }

// slot target = operation(slot left, slot right); one-operand steps leave right at 0. PI
// takes the primary after its name as its left operand (read, then dropped), or slot 0 when
// that primary is empty.
struct Step {
    Operation operation;
    std::uint8_t target;
    std::uint8_t left;
    std::uint8_t right;
    std::uint16_t position;  // the reading's 1-based position when it met the step
};

// Value faults put the caret this many columns before the reading's position: after the
// operand of a function or the exponent of a power (3), after the divisor (1). The other
// faults stand at the position itself.
constexpr int faultColumn(Operation operation, int position) {
    const int back = operation == division                         ? 1
                     : operation == power || isFunction(operation) ? 3
                                                                   : 0;
    return std::max(position - back, 1);
}

// A constant of the text: its value as the reading gives it (readReal's value, or 0 for a text
// readReal refuses), where its characters stand in the text that was read, and whether the
// reading flagged it below the range.
struct Constant {
    Real6 value;
    std::uint8_t start = 0;   // 1-based column of its first character
    std::uint8_t length = 0;  // its number of characters
    bool flushed = false;     // read as 0, its value below the range (1E-39)
};

// A machine holds at most this many values (x, the constants and one per operation); a text
// that needs more is read at each point.
inline constexpr std::size_t slotCapacity = 256;

// The steps of one reading of one text, in the order the reading met them. The constants
// fill slots 1 to constants.size(); a reading that ended at a fault step has that step last
// and no result.
struct Recording {
    bool usable = false;      // whether the steps stand for every x of the sign they were read for
    std::uint8_t result = 0;  // the slot of the formula's value
    // constants.size() as one byte: the prepared evaluation reads it at every point, where
    // the vector's size costs a subtraction and a shift more.
    std::uint8_t constantCount = 0;
    std::string text;  // the text that was read (for x, the sample 1.0000000000E+00)
    std::vector<Constant> constants;
    std::vector<Step> steps;
};

// The reading of the sign of x that a prepared formula evaluates points of that sign with
// (prepared.cpp): usable, or a sign whose points are read one by one.
const Recording& recordingOf(const PreparedFormula& formula, bool negativeX) noexcept;

}  // namespace sixbyte::steps
