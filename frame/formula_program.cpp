#include "formula_program.h"

#include "console.h"
#include "numtext.h"
#include "program.h"
#include "stop.h"

namespace sixbyte {

bool checkFormula(std::string_view typed) {
    const PairCheck check = checkCharacterPairs(typed);
    if (check.unbalanced) {
        writeLine("UNMATCHED PARENTHESIS");
        writeUserLine(typed);
        stopProgram();
    }
    if (check.fault) {
        reportFormulaFault(typed, check.faultPosition, "INVALID EXPRESSION");
        stopProgram();
    }
    return false;
}

void reportFormulaFault(std::string_view text, int column, std::string_view message) {
    writeLine(message);
    echoWithCaret(text, column);
}

void reportEvaluationFault(const EvaluationFault& fault) {
    switch (fault.kind) {
    case FaultKind::runtimeError:
        runtimeErrorStop(fault.code, fault.site);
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
    stopProgram();
}

ProgramFormula prepareFormula(std::string_view typed) {
    checkFormula(typed);
    ProgramFormula formula;
    formula.shown = toUpperCase(typed);
    formula.evaluated = completeLeadingMinus(formula.shown);
    return formula;
}

std::int16_t resultWidth(std::int16_t decimals) { return decimals >= 1 ? 0 : elevenDigitWidth; }

bool oppositeSigns(Real6 u, Real6 v) {
    const Real6 zero = real6Zero;
    return (u < zero && v > zero) || (u > zero && v < zero);
}

namespace {

Real6 valueOrReport(const PointValue& point) {
    if (!point.ok()) {
        reportEvaluationFault(point.fault);
    }
    return point.value;
}

}  // namespace

Real6 valueAt(EvaluationContext& context, std::string_view formula, Real6 x) {
    return valueOrReport(evaluatePoint(context, formula, x));
}

Real6 valueAt(EvaluationContext& context, const PreparedFormula& formula, Real6 x) {
    return valueOrReport(formula.evaluate(context, x));
}

}  // namespace sixbyte
