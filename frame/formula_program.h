// What the two formula programs share: the start of their work on the formula, the reports
// of the formula engine's faults (each written exactly as the program prints it, after which
// the program ends: exit code 0 after a message, the fault's code after the runtime-error
// stop), and the width of their results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formula.h"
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

// Results are written with this width: 0 (no blanks in front) for decimals of 1 or more,
// else 17 (the fixed form without point, or the exponential form).
std::int16_t resultWidth(std::int16_t decimals);

// Whether one value is below zero and the other above it; a value of exactly zero has no sign.
bool oppositeSigns(Real6 u, Real6 v);

// Runs the check of enterFormula on the formula as typed; on a fault writes "UNMATCHED
// PARENTHESIS" and the text, or "INVALID EXPRESSION", the text and the caret, and gives the
// stop with exit code 0. Nothing when the formula passes.
[[nodiscard]] std::optional<Stop> checkFormula(std::string_view typed);

// The message line, then the text and the caret line under the column.
void reportFormulaFault(std::string_view text, int column, std::string_view message);

// Writes the report of a failed evaluation and gives the program's stop.
Stop reportEvaluationFault(const EvaluationFault& fault);

// f(x) for a program that ends at a failed evaluation: the value, or the stop after the
// report.
OrStop<Real6> valueAt(EvaluationContext& context, std::string_view formula, Real6 x);
// The same into value, for the loops over many points: nothing, or the stop after the report.
// The common case, a value without a fault, is inline.
inline std::optional<Stop> valueInto(EvaluationContext& context, const PreparedFormula& formula,
                                     Real6 x, Real6& value) {
    FaultRecord fault;
    if (formula.quickValue(context, x, value, fault)) {
        return std::nullopt;
    }
    return reportEvaluationFault(formula.report(x, fault));
}

}  // namespace sixbyte
