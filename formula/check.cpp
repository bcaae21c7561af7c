// The checks of a formula as typed.
//
// The check looks only at neighbouring characters and at the parenthesis counts. The text is
// framed by a blank at each end, so a blank in the rules also stands for the start or the
// end of the formula. Rule A says what may follow a character, rule B what may precede one:
//     2*-3, X^-1, -X, (-X), (X-), 2*PI, PI, 1E-5   pass
//     2+-3 (A at +), X+ (A at +), *X (B at *), 2X (B at X), X2 (A at X), SIN (A at N),
//     PI() (A at "("), 2.*X (A at "."), )X( (B at X)  are faults
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "entry.h"
#include "formula.h"
#include "functions.h"

namespace sixbyte {
namespace {

constexpr std::size_t longestCheckedFormula = 252;

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }
bool isProductOperator(char c) { return c == '*' || c == '/' || c == '^'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Letters that must be followed by an argument: every name but PI ends in one.
constexpr bool isArgumentLetter(char c) {
    return c >= 'A' && c <= 'Z' && c != 'E' && c != 'I' && c != 'X';
}

// The rule against the function table: a name ends in an argument letter exactly when its
// function takes an argument.
static_assert([] {
    for (std::size_t i = 0; i < functions::table.size(); ++i) {
        if (isArgumentLetter(functions::table[i].name.back()) !=
            functions::takesArgument(functions::functionAt(i))) {
            return false;
        }
    }
    return true;
}());

// Rule A: may cur follow prev?
bool mayFollow(char prev, char cur) {
    switch (prev) {
    case '(':
        return cur != ')';
    case '.':
        return isDigit(cur);
    case '+':
    case '-':
        return !isOperator(cur) && cur != ' ';
    case '*':
    case '/':
    case '^':
        return !isProductOperator(cur) && cur != ' ';
    case 'X':
        return isOperator(cur) || cur == ')' || cur == ' ';
    default:
        if (isArgumentLetter(prev)) {
            return !isOperator(cur) && cur != ')' && cur != ' ';
        }
        return true;
    }
}

// Rule B: may prev precede cur?
bool mayPrecede(char prev, char cur) {
    if (isProductOperator(cur)) {
        return isDigit(prev) || prev == ')' || prev == 'I' || prev == 'X';
    }
    if (cur == 'X') {
        return isOperator(prev) || prev == '(' || prev == ' ';
    }
    return true;
}

}  // namespace

PairCheck checkCharacterPairs(std::string_view text) noexcept {
    const std::size_t length = text.size();
    if (length < 1 || length > longestCheckedFormula) {
        return {true, static_cast<int>(length + 1), false};
    }
    // The framed text: index 0 and length + 1 are the blanks around the formula, and an
    // index is also the column of that character in the formula.
    const auto framed = [&](std::size_t index) {
        return index == 0 || index > length ? ' ' : toUpperChar(text[index - 1]);
    };
    int opened = 0;
    int closed = 0;
    for (std::size_t column = 0; column <= length; ++column) {
        const char prev = framed(column);
        const char cur = framed(column + 1);
        opened += prev == '(' ? 1 : 0;
        closed += prev == ')' ? 1 : 0;
        if (!mayFollow(prev, cur)) {
            return {true, static_cast<int>(column), false};
        }
        if (!mayPrecede(prev, cur)) {
            return {true, static_cast<int>(column + 1), false};
        }
    }
    return {false, 0, opened != closed};
}

EnteredFormula enterFormula(std::string_view typed) noexcept {
    const PairCheck check = checkCharacterPairs(typed);
    if (check.fault) {
        return {FormulaCheck::invalid, check.faultPosition, {}, {}};
    }
    if (check.unbalanced) {
        return {FormulaCheck::unmatched, 0, {}, {}};
    }
    std::string shown = toUpperCase(typed);
    std::string evaluated = completeLeadingMinus(shown);
    return {FormulaCheck::passed, 0, std::move(shown), std::move(evaluated)};
}

}  // namespace sixbyte
