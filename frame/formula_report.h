// The formula engine's faults as the programs report them: each report is written exactly
// as the program prints it, and the program then ends (exit code 0 after a message, the
// fault's code after the runtime-error stop).
#pragma once

#include <string_view>

#include "formula.h"
#include "real6.h"

namespace sixbyte {

// Runs checkCharacterPairs on the formula as typed; on a fault writes "UNMATCHED
// PARENTHESIS" and the text, or "INVALID EXPRESSION", the text and the caret, and ends the
// program with exit code 0. Returns false (no fault) whenever it returns.
bool checkFormula(std::string_view typed);

// The message line, then the text and the caret line under the column.
void reportFormulaFault(std::string_view text, int column, std::string_view message);

// Writes the report of a failed evaluation and ends the program.
[[noreturn]] void reportEvaluationFault(const EvaluationFault& fault);

// f(x) for a program that ends at a failed evaluation, after its report.
Real6 valueAt(EvaluationContext& context, std::string_view formula, Real6 x);

}  // namespace sixbyte
