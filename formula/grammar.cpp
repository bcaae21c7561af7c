// The evaluator: recursive descent that computes while it parses, one function per level,
// from the loosest binding to the tightest:
//     sum     = product { ("+" | "-") product }      left to right
//     product = power { ("*" | "/") power }          left to right
//     power   = signed { "^" signed }                left to right: 2^3^2 is (2^3)^2
//     signed  = ["-" | "+"] primary                  one sign, tighter than "^": -2^2 is 4
//     primary = number | "(" sum ")" | function call
// It never reports a syntax fault while it works: it stops where the text stops fitting the
// grammar, and the evaluation fails when a character is left over. A primary with no
// function name at current (the empty primary) fails it at once, at that character.
#include <algorithm>
#include <array>
#include <string>

#include "formula.h"
#include "numtext.h"
#include "parser.h"
#include "stop.h"

namespace sixbyte {
namespace {

// Unwinds the whole evaluation from an empty primary to evaluateText.
struct EmptyPrimary {
    int position;
};

Real6 parseSum(ParserState& state);

// number = digits and points in any mix [ "E" any character { digits and points } ]
// An unreadable number text counts as 0 and is not reported.
Real6 parseNumber(ParserState& state) {
    const int start = state.position;
    do {
        nextChar(state);
    } while (isNumberChar(state.current));
    if (state.current == 'E') {
        nextChar(state);
        do {  // takes the character after the E, whatever it is, into the number
            nextChar(state);
        } while (isNumberChar(state.current));
    }
    const std::size_t first = static_cast<std::size_t>(start - 1);
    const std::string_view number = state.text.substr(first, static_cast<std::size_t>(state.position - start));
    const ReadRealResult read =
        number.front() == '.' ? readReal(completeLeadingPoint(number)) : readReal(number);
    return read.faultPosition == 0 ? read.value : real6Zero;
}

// parenthesised = "(" sum [")"]; a missing ")" is left for the leftover test.
Real6 parseParenthesised(ParserState& state) {
    const NestingGuard level(state, parenthesisCost);
    nextChar(state);
    const Real6 value = parseSum(state);
    if (state.current == ')') {
        nextChar(state);
    }
    return value;
}

// signed = "-" primary | "+" primary | primary; a zero under a sign stays a zero without sign.
Real6 parseSigned(ParserState& state) {
    if (state.current == '-') {
        nextChar(state);
        const Real6 value = parsePrimary(state);
        return isZero(value) ? real6Zero : negate(value);
    }
    if (state.current == '+') {
        nextChar(state);
    }
    return parsePrimary(state);
}

// base^exponent, always through the logarithm and the exponential:
//     |base|^|exponent| beyond 10^37   value fault
//     0^0 = 1, 0^e = 0                 whatever the sign of e
//     b^e = exp(e ln b)                for b > 0
//     b^e = +-exp(e ln |b|)            for b < 0 and a whole e, negative for an odd e
//     b^e                              value fault for b < 0 and e not whole
// The caret of a fault stands three columns before the character after the exponent.
Real6 raise(const ParserState& state, Real6 base, Real6 exponent) {
    if (isZero(base)) {
        return isZero(exponent) ? wholeToReal(1) : real6Zero;
    }
    const int faultColumn = state.position - 3;
    const Real6 logMagnitude = naturalLog(absolute(base));
    if (multiply(logMagnitude, absolute(exponent)) > largestLogarithm()) {
        valueFault(state, faultColumn);
    }
    if (isZero(exponent)) {
        return wholeToReal(1);
    }
    if (!base.negative) {
        return exponential(multiply(logMagnitude, exponent));
    }
    if (!isZero(subtract(exponent, integerPart(exponent)))) {
        valueFault(state, faultColumn);  // tested before the exponential can overflow
    }
    const Real6 magnitude = exponential(multiply(logMagnitude, exponent));
    const Real6 two = wholeToReal(2);
    const bool odd = !isZero(subtract(exponent, multiply(two, integerPart(divide(exponent, two)))));
    return odd ? negate(magnitude) : magnitude;
}

// power = signed { "^" signed }
Real6 parsePower(ParserState& state) {
    Real6 base = parseSigned(state);
    while (state.current == '^') {
        nextChar(state);
        const Real6 exponent = parseSigned(state);
        base = raise(state, base, exponent);
    }
    return base;
}

// product = power { ("*" | "/") power }; a divisor of exactly zero is a value fault with the
// caret one column before the character after it.
Real6 parseProduct(ParserState& state) {
    Real6 value = parsePower(state);
    while (state.current == '*' || state.current == '/') {
        const char operation = state.current;
        nextChar(state);
        const Real6 operand = parsePower(state);
        if (operation == '*') {
            value = multiply(value, operand);
        } else if (isZero(operand)) {
            valueFault(state, state.position - 1);
        } else {
            value = divide(value, operand);
        }
    }
    return value;
}

// sum = product { ("+" | "-") product }
Real6 parseSum(ParserState& state) {
    Real6 value = parseProduct(state);
    while (state.current == '+' || state.current == '-') {
        const char operation = state.current;
        nextChar(state);
        const Real6 operand = parseProduct(state);
        value = operation == '+' ? add(value, operand) : subtract(value, operand);
    }
    return value;
}

}  // namespace

void nextChar(ParserState& state) {
    do {
        ++state.position;
        state.current = state.position > static_cast<int>(state.text.size())
                            ? endMark
                            : state.text[static_cast<std::size_t>(state.position - 1)];
    } while (state.current == ' ');
}

void openNesting(ParserState& state, int cost) {
    if (state.nestingUsed + cost > nestingBudget) {
        runtimeErrorStop(faultStackOverflow, FaultSite::formulaNesting);
    }
    state.nestingUsed += cost;
}

std::optional<Real6> parseOptionalPrimary(ParserState& state) {
    if (isNumberChar(state.current)) {
        return parseNumber(state);
    }
    if (state.current == '(') {
        return parseParenthesised(state);
    }
    return callFunction(state);
}

Real6 parsePrimary(ParserState& state) {
    const std::optional<Real6> value = parseOptionalPrimary(state);
    if (!value) {
        throw EmptyPrimary{state.position};
    }
    return *value;
}

void valueFault(const ParserState& state, int column) {
    reportValueFault(state.text, column);
    stopProgram();
}

Real6 largestLogarithm() {
    static const Real6 limit = multiply(ln10Real(), wholeToReal(37));
    return limit;
}

TextEvaluation evaluateText(std::string_view text) {
    std::array<char, shortTextCapacity> copy;
    const std::size_t length = std::min(text.size(), copy.size());
    for (std::size_t i = 0; i < length; ++i) {
        copy[i] = toUpperChar(text[i]);
    }
    ParserState state;
    state.text = std::string_view(copy.data(), length);
    nextChar(state);
    try {
        const Real6 value = parseSum(state);
        const bool failed = state.current != endMark;
        return {failed ? real6Zero : value, failed, static_cast<std::int16_t>(state.position)};
    } catch (const EmptyPrimary& empty) {
        return {real6Zero, true, static_cast<std::int16_t>(empty.position)};
    }
}

}  // namespace sixbyte
