// The formula engine on arbitrary texts, in the order the programs use it: checkFormula on
// the text as typed, then toUpperCase and completeLeadingMinus, then evaluatePoint at x and
// the report of its fault, if any. The
// evaluation runs also for texts that the check refuses, so that the evaluator meets every
// kind of text.
//
// Input: bytes 0 to 5 are x (exponent byte, then the sign bit and 39 significand bits, see
// real6FromBytes); the rest, at most 255 bytes, is the formula.
//
// Checked: every stop has an exit code the engine can give (0 after a
// report, 202, 205 or 207 from the runtime-error stop; never 200, since "/" tests its divisor
// first); the output is exactly one of the engine's reports, byte for byte: message line,
// text line (the typed text for the checks, the substituted text during evaluation) and a
// caret line of blanks and one "^" no further right than one past the text.
#include <string>
#include <string_view>

#include "entry.h"
#include "formula.h"
#include "formula_program.h"
#include "fuzz_support.h"
#include "numtext.h"
#include "numtext_internal.h"

namespace sixbyte::fuzz {
namespace {

constexpr std::size_t xBytes = 6;
constexpr std::size_t longestSubstitutedBefore = 235;

constexpr std::string_view invalidExpression = "INVALID EXPRESSION";
constexpr std::string_view unmatchedParenthesis = "UNMATCHED PARENTHESIS";
constexpr std::string_view invalidValue = "INVALID VALUE, OR FLOATING UNDER OR OVERFLOW";
constexpr std::string_view errorInExpression = "ERROR IN THE EXPRESSION";
constexpr std::string_view tooLong = "EXPRESSION TOO LONG OR COMPLICATED FOR PARSING";

// Whether the output is the message line, the text line and a caret line whose caret stands
// in column 1 to length + 1 of the text.
bool isCaretReport(std::string_view output, std::string_view message, std::string_view text) {
    const std::string head = std::string(message) + "\r\n" + std::string(text) + "\r\n";
    if (!output.starts_with(head)) {
        return false;
    }
    std::string_view caretLine = output.substr(head.size());
    if (!caretLine.ends_with("^\r\n")) {
        return false;
    }
    caretLine.remove_suffix(3);
    return caretLine.find_first_not_of(' ') == std::string_view::npos &&
           caretLine.size() <= text.size();
}

// The substituted text as evaluatePoint must build it, or nothing when the length test stops it:
// each X in turn becomes the number text, the length being tested before every replacement.
bool substituteByHand(std::string_view formula, Real6 x, std::string& substituted) {
    const std::string number = stripBlanks(realText(x, 17, -1));
    substituted.assign(formula);
    for (std::size_t at = substituted.find('X'); at != std::string::npos;
         at = substituted.find('X')) {
        if (substituted.size() > longestSubstitutedBefore) {
            return false;
        }
        substituted.replace(at, 1, number);
    }
    return true;
}

void checkFormulaCheck(std::string_view typed) {
    const CapturedRun check = runCaptured([&] { return checkFormula(typed); });
    const PairCheck pairs = checkCharacterPairs(typed);
    if (!check.stopped) {
        require(check.output.empty(), "a formula that passes the check prints nothing", typed);
        require(!pairs.fault && !pairs.unbalanced,
                "checkFormula passes what checkCharacterPairs passes", typed);
        require(typed.size() >= 1 && typed.size() <= 252,
                "the check passes 1 to 252 characters only", typed);
        return;
    }
    require(check.exitCode == 0, "a refused formula ends with exit code 0", typed);
    if (pairs.unbalanced) {
        require(!pairs.fault, "the unbalanced flag comes only without a fault", typed);
        require(check.output ==
                    std::string(unmatchedParenthesis) + "\r\n" + std::string(typed) + "\r\n",
                "UNMATCHED PARENTHESIS and the typed text", check.output);
        return;
    }
    require(pairs.fault && pairs.faultPosition >= 1 &&
                static_cast<std::size_t>(pairs.faultPosition) <= typed.size() + 1,
            "a pair fault lies in 1..length+1", typed);
    require(isCaretReport(check.output, invalidExpression, typed), "INVALID EXPRESSION report",
            check.output);
    const std::size_t caretColumn =
        check.output.size() - invalidExpression.size() - typed.size() - 6;
    require(caretColumn == static_cast<std::size_t>(pairs.faultPosition),
            "the caret stands at the fault position", check.output);
}

void checkEvaluation(std::string_view typed, Real6 x) {
    const std::string formula = completeLeadingMinus(toUpperCase(typed));
    require(formula.size() == typed.size() + (typed.starts_with('-') ? 1 : 0),
            "completeLeadingMinus adds one 0 at most");

    EvaluationContext context;
    PointValue result;
    const CapturedRun quiet = runCaptured([&] { result = evaluatePoint(context, formula, x); });
    require(!quiet.stopped && quiet.output.empty(), "the engine neither prints nor stops", formula);
    const CapturedRun run = runCaptured([&]() -> std::optional<Stop> {
        if (!result.ok()) {
            return reportEvaluationFault(result.fault);
        }
        return std::nullopt;
    });
    std::string substituted;
    const bool fits = substituteByHand(formula, x, substituted);
    if (!fits) {
        require(run.stopped && run.exitCode == 0 && run.output == std::string(tooLong) + "\r\n",
                "a text over 235 characters with an X left ends with EXPRESSION TOO LONG",
                run.output);
        return;
    }
    if (!run.stopped) {
        require(isWellFormed(result.value), "the value is well formed", substituted);
        require(result.ok(), "only a good evaluation gives no report", substituted);
        require(!(isZero(result.value) && result.value.negative), "no zero with its sign set",
                substituted);
        return;
    }
    require(isZero(result.value), "a failed evaluation gives zero", substituted);
    if (result.fault.kind == FaultKind::expressionError) {
        require(run.exitCode == 0 && isCaretReport(run.output, errorInExpression, substituted),
                "ERROR IN THE EXPRESSION with the substituted text", run.output);
        return;
    }
    if (run.exitCode == 0) {
        // The evaluator reports on its private copy of at most 255 characters; only a typed
        // text of 255 characters that starts with "-" (one the check refuses) is longer once
        // completed.
        const std::string_view evaluated =
            std::string_view(substituted).substr(0, shortTextCapacity);
        require(isCaretReport(run.output, invalidValue, evaluated),
                "a value fault prints its report with the substituted text", run.output);
        return;
    }
    require(isOneOf(run.exitCode, {faultStackOverflow, faultOverflow, faultInvalidOperation}),
            "the engine stops with 0, 202, 205 or 207", substituted);
    require(isRuntimeErrorMessage(run.output, run.exitCode),
            "a runtime-error stop prints only its message", run.output);
}

}  // namespace
}  // namespace sixbyte::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sixbyte;
    using namespace sixbyte::fuzz;
    if (size < xBytes || size - xBytes > shortTextCapacity) {
        return 0;
    }
    const Real6 x = real6FromBytes(data);
    const std::string_view typed(reinterpret_cast<const char*>(data + xBytes), size - xBytes);
    checkFormulaCheck(typed);
    checkEvaluation(typed, x);
    return 0;
}
