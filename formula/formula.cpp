// The door of the engine: preparing a checked formula and evaluating it at a point.
//
// evaluateAt works on text: x goes into the formula as its number text, and the result is
// parsed from its first character at every call. So X^2-7*X+5 at x = 0 is the text
//     0.0000000000E+00^2-7*0.0000000000E+00+5
// and at x = -3 X^2 is -3.0000000000E+00^2, which is (-3)^2 = 9, since a sign binds more
// tightly than "^".
#include "formula.h"

#include "console.h"
#include "numtext.h"
#include "parser.h"
#include "stop.h"

namespace sixbyte {
namespace {

// A text that still holds an X may be at most this long before each replacement, so the
// longest substituted text is 235 - 1 + 17 = 251 characters.
constexpr std::size_t longestTextBeforeReplacement = 235;

// The number text of x: exponential form with 11 digits, 16 characters for x >= 0 and
// 17 for x < 0.
constexpr std::int16_t numberTextWidth = 17;
constexpr std::int16_t exponentialForm = -1;

}  // namespace

std::string toUpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = toUpperChar(c);
    }
    return upper;
}

std::string completeLeadingMinus(std::string_view text) {
    std::string completed;
    if (!text.empty() && text.front() == '-') {
        completed.push_back('0');
    }
    completed.append(text);
    return completed;
}

std::string substituteX(std::string_view formula, Real6 x) {
    std::size_t next = formula.find('X');
    if (next == std::string_view::npos) {
        return std::string(formula);
    }
    const std::string number = compactRealText(x, numberTextWidth, exponentialForm);
    // The number text holds no X, so the first X of the text is always the next X of the
    // formula, and the replacements can be made in one pass; only the lengths reached
    // before each replacement are tested.
    std::string substituted;
    substituted.reserve(shortTextCapacity);
    std::size_t copied = 0;
    while (next != std::string_view::npos) {
        if (substituted.size() + (formula.size() - copied) > longestTextBeforeReplacement) {
            writeLine("EXPRESSION TOO LONG OR COMPLICATED FOR PARSING");
            stopProgram();
        }
        substituted.append(formula.substr(copied, next - copied));
        substituted.append(number);
        copied = next + 1;
        next = formula.find('X', copied);
    }
    substituted.append(formula.substr(copied));
    return substituted;
}

Evaluation evaluateAt(std::string_view formula, Real6 x) {
    const std::string text = substituteX(formula, x);
    const TextEvaluation result = evaluateText(text);
    if (result.failed) {
        reportFormulaFault(text, result.errorPosition, "ERROR IN THE EXPRESSION");
    }
    return {result.value, result.failed};
}

Real6 valueAt(std::string_view formula, Real6 x) {
    const Evaluation result = evaluateAt(formula, x);
    if (result.failed) {
        stopProgram();
    }
    return result.value;
}

}  // namespace sixbyte
