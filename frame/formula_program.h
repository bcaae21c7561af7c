// What the formula programs share: the start of their work on the formula, the reports of
// the formula engine's and the methods' faults (each written exactly as the program prints
// it, after which the program ends: exit code 0 after a message, the fault's code after the
// runtime-error stop), what a fault says of the point it arose at, and the width of their
// results.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "argument_items.h"
#include "formula.h"
#include "methods.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte {

// The formula in the two forms a program holds.
struct ProgramFormula {
    std::string shown;      // upper-cased: what the program prints
    std::string evaluated;  // then completed: what every evaluation is given
};

// The start of the work on the formula, after the number arguments: enterFormula on the
// formula as typed (a fault is reported and its stop given, as checkFormula gives it).
OrStop<ProgramFormula> prepareFormula(std::string_view typed);

// The last steps of a formula program's reading: the decimals item (its low 16 bits), then
// the formula as typed (prepareFormula), so that the numbers are checked before the formula
// is looked at. A faulty decimals item gives the stop after its report (argument_items.h).
struct FormulaReading {
    ProgramFormula formula;
    std::int16_t decimals = 0;
};
OrStop<FormulaReading> readDecimalsAndFormula(const EchoLine& echo, std::size_t decimalsItem,
                                              std::string_view typed);

// Results are written with this width: 0 (no blanks in front) for decimals of 1 or more,
// else 17 (the fixed form without point, or the exponential form).
std::int16_t resultWidth(std::int16_t decimals);

// Runs the check of enterFormula on the formula as typed; on a fault writes "UNMATCHED
// PARENTHESIS" and the text, or "INVALID EXPRESSION", the text and the caret, and gives the
// stop with exit code 0. The work goes on when the formula passes.
OrStop<void> checkFormula(std::string_view typed);

// The message line, then the text and the caret line under the column.
void reportFormulaFault(std::string_view text, int column, std::string_view message);

// Writes the report of a failed evaluation and gives the program's stop.
Stop reportEvaluationFault(const EvaluationFault& fault);

// The stop of a method's fault: the report of a failed evaluation, else the runtime-error
// stop of the method's own step.
Stop methodStop(const MethodFault& fault);

// f(x) for a program that ends at a failed evaluation: the value, or the stop after the
// report.
OrStop<Real6> valueAt(EvaluationContext& context, std::string_view formula, Real6 x);

// Why f has no value at a point, for a program that names the reason point by point.
enum class PointFault : std::uint8_t { none, divisionByZero, undefined, overflow };

// The point's reason for a failed evaluation: a divisor of zero, a function outside its
// domain or a power refused (undefined), a result beyond the range; none for a fault of the
// formula itself (its text, its length, its nesting), which no other point would escape.
PointFault pointFaultOf(FaultCause cause);

}  // namespace sixbyte
