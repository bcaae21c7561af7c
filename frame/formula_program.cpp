/*
 * Connects formula entry and evaluation to the program's stops. reportEntry turns enterFormula's
 * check into either a report followed by stopProgram, or goOn, and prepareFormula and
 * readDecimalsAndFormula build on it. Evaluation and method faults go through
 * reportEvaluationFault, which writes a message with the formula and a caret, then stops; a
 * runtime error gets its own stop instead.
 */
#include "formula_program.h"

#include <utility>

#include "console.h"
#include "numtext.h"
#include "program.h"
#include "stop.h"

namespace sixbyte {

namespace {

// The report of a typed formula that did not pass the check, and the stop after it.
OrStop<void> reportEntry(std::string_view typed, const EnteredFormula& entered) {
    switch (entered.check) {
    case FormulaCheck::unmatched:
        writeLine("UNMATCHED PARENTHESIS");
        writeUserLine(typed);
        // An unmatched parenthesis has no column, so the formula is written as typed, without a
        // caret.
        return stopProgram();
    case FormulaCheck::invalid:
        reportFormulaFault(typed, entered.faultColumn, "INVALID EXPRESSION");
        return stopProgram();
    case FormulaCheck::passed:
        break;
    }
    return goOn();
}

}  // namespace

OrStop<void> checkFormula(std::string_view typed) { return reportEntry(typed, enterFormula(typed)); }

void reportFormulaFault(std::string_view text, int column, std::string_view message) {
    writeLine(message);
    echoWithCaret(text, column);
}

Stop reportEvaluationFault(const EvaluationFault& fault) {
    switch (fault.kind) {
    case FaultKind::runtimeError:
        // A runtime error bypasses the formula report and goes to runtimeErrorStop with its code
        // and site.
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
    // With no fault kind the program still stops, but writes no message.
    case FaultKind::none:
        break;
    }
    return stopProgram();
}

OrStop<ProgramFormula> prepareFormula(std::string_view typed) {
    EnteredFormula entered = enterFormula(typed);
    // entered is kept past the check so that its shown and evaluated texts can be moved into the
    // result afterwards.
    if (const OrStop<void> check = reportEntry(typed, entered); check.stopped()) {
        return check.stop();
    }
    return ProgramFormula{std::move(entered.shown), std::move(entered.evaluated)};
}

OrStop<FormulaReading> readDecimalsAndFormula(const EchoLine& echo, std::size_t decimalsItem,
                                              std::string_view typed) {
    // The decimals item is read before the formula is checked, so a bad decimals count is reported
    // and the formula is never entered.
    const OrStop<std::int32_t> decimals = readWholeItem(echo, decimalsItem);
    if (decimals.stopped()) {
        return decimals.stop();
    }
    const OrStop<ProgramFormula> formula = prepareFormula(typed);
    if (formula.stopped()) {
        return formula.stop();
    }
    return FormulaReading{*formula, lowSixteenBits(*decimals)};
}

// One or more decimals give width 0; zero or fewer decimals take elevenDigitWidth.
std::int16_t resultWidth(std::int16_t decimals) { return decimals >= 1 ? 0 : elevenDigitWidth; }

Stop methodStop(const MethodFault& fault) {
    // An evaluation fault takes precedence over the step's own fault.
    if (fault.evaluation.kind != FaultKind::none) {
        return reportEvaluationFault(fault.evaluation);
    }
    return faultStop(fault.step);
}

OrStop<Real6> valueAt(EvaluationContext& context, std::string_view formula, Real6 x) {
    const PointValue point = evaluatePoint(context, formula, x);
    if (!point.ok()) {
        return reportEvaluationFault(point.fault);
    }
    return point.value;
}

PointFault pointFaultOf(FaultCause cause) {
    switch (cause) {
    case FaultCause::divisionByZero:
        return PointFault::divisionByZero;
    case FaultCause::domain:
        return PointFault::undefined;
    case FaultCause::overflow:
        return PointFault::overflow;
    case FaultCause::none:
    // Causes that say nothing about the value at a point map to PointFault::none.
    case FaultCause::nesting:
    case FaultCause::syntax:
    case FaultCause::tooLong:
        break;
    }
    return PointFault::none;
}

}  // namespace sixbyte
