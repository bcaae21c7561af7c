#include "formula_program.h"

#include "console.h"
#include "numtext.h"
#include "program.h"
#include "stop.h"

namespace sixbyte {

namespace {

// The report of a typed formula that did not pass the check, and the stop after it.
std::optional<Stop> reportEntry(std::string_view typed, const EnteredFormula& entered) {
    switch (entered.check) {
    case FormulaCheck::unmatched:
        writeLine("UNMATCHED PARENTHESIS");
        writeUserLine(typed);
        return stopProgram();
    case FormulaCheck::invalid:
        reportFormulaFault(typed, entered.faultColumn, "INVALID EXPRESSION");
        return stopProgram();
    case FormulaCheck::passed:
        break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Stop> checkFormula(std::string_view typed) {
    return reportEntry(typed, enterFormula(typed));
}

void reportFormulaFault(std::string_view text, int column, std::string_view message) {
    writeLine(message);
    echoWithCaret(text, column);
}

Stop reportEvaluationFault(const EvaluationFault& fault) {
    switch (fault.kind) {
    case FaultKind::runtimeError:
        return runtimeErrorStop(fault.code, fault.site);
    case FaultKind::valueFault:
        reportFormulaFault(fault.text, fault.column,
                           "INVALID VALUE, OR FLOATING UNDER OR OVERFLOW");
        break;
    case FaultKind::expressionError:
        reportFormulaFault(fault.text, fault.column, "ERROR IN THE EXPRESSION");
        break;
    case FaultKind::tooLong:
        writeLine("EXPRESSION TOO LONG OR COMPLICATED FOR PARSING");
        break;
    case FaultKind::none:
        break;
    }
    return stopProgram();
}

OrStop<ProgramFormula> prepareFormula(std::string_view typed) {
    EnteredFormula entered = enterFormula(typed);
    if (const std::optional<Stop> stop = reportEntry(typed, entered)) {
        return *stop;
    }
    return ProgramFormula{std::move(entered.shown), std::move(entered.evaluated)};
}

std::int16_t resultWidth(std::int16_t decimals) { return decimals >= 1 ? 0 : elevenDigitWidth; }

bool oppositeSigns(Real6 u, Real6 v) {
    const Real6 zero = real6Zero;
    return (u < zero && v > zero) || (u > zero && v < zero);
}

namespace {

OrStop<Real6> valueOrReport(const PointValue& point) {
    if (!point.ok()) {
        return reportEvaluationFault(point.fault);
    }
    return point.value;
}

}  // namespace

OrStop<Real6> valueAt(EvaluationContext& context, std::string_view formula, Real6 x) {
    return valueOrReport(evaluatePoint(context, formula, x));
}

}  // namespace sixbyte
