// The evaluator: x goes into the formula as its number text, and the text is evaluated by
// recursive descent that computes while it parses, one function per level, from the loosest
// binding to the tightest:
//     sum      = product { ("+" | "-") product }     left to right
//     product  = power { ("*" | "/") power }         left to right
//     power    = signed { "^" signed }               left to right: 2^3^2 is (2^3)^2
//     signed   = ["-" | "+"] primary                 one sign, tighter than "^": -2^2 is 4
//     primary  = number | "(" sum ")" | function call
//     function = name primary                        SIN(X)^2 is (sin x)^2, SQRTSQRT16 is 2
// So X^2-7*X+5 at x = 0 is the text 0.0000000000E+00^2-7*0.0000000000E+00+5, and X^2 at
// x = -3 is -3.0000000000E+00^2, which is (-3)^2 = 9.
//
// It never reports a syntax fault while it works: it stops where the text stops fitting the
// grammar, and the evaluation fails when a character is left over. A primary with no
// function name at current (the empty primary) fails it at once, at that character. The
// first fault ends the evaluation: the rule that meets it records it in the parser state and
// returns, and every caller looks at the state as soon as a rule returns and returns too, so
// nothing after the first fault is computed and no RND is drawn.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "formula.h"
#include "functions.h"
#include "numtext.h"
#include "reading.h"
#include "round_pack.h"
#include "substitute.h"

namespace sixbyte {
namespace {

// --- Parser state and faults ----------------------------------------------------------------

using reading::endMark;
using reading::longestTextBeforeReplacement;

// Each replacement adds at least 16 characters and starts within the first 235, so a text
// gets at most 15 replacements.
constexpr std::size_t mostReplacements = 16;

// Where substitution wrote the number text of x: the 1-based positions of its first digit
// (after a sign), in increasing order.
struct XPlaces {
    std::array<std::uint8_t, mostReplacements> first{};
    std::size_t count = 0;
};

// The number text of x is the exponential form with 11 digits without its blank: 16
// characters for x >= 0 and 17 for x < 0.

using reading::lookupCost;
using reading::nestingBudget;
using reading::parenthesisCost;

// Value faults put the caret this many columns before the character after the operand, or
// after the divisor for a division.
constexpr int functionCaretBack = 3;
constexpr int powerCaretBack = 3;
constexpr int divisionCaretBack = 1;

// The first fault of an evaluation: what its report shows (see formula.h).
struct Fault {
    FaultKind kind = FaultKind::none;
    FaultCause cause = FaultCause::none;
    std::uint8_t code = 0;
    FaultSite site = FaultSite::none;
    int column = 0;
};

struct ParserState {
    std::string_view text;  // the upper-cased private copy
    int position = 0;       // 1-based index of current; 0 before the first nextChar
    char current = endMark;
    EvaluationContext& context;
    // Where the number text that stands for x was written (none when there is none), the
    // length of its digits and how it was made: the number there, when nothing joins it, has
    // the value readReal gives it.
    const XPlaces* xPlaces = nullptr;
    std::size_t nextXPlace = 0;  // the first place not yet behind the reading
    int xLength = 0;
    const RealTextForm* xForm = nullptr;
    std::optional<Real6> xValue{};  // once found
    int nestingLevel = 0;           // nesting units in use (see NestingLevel)
    Fault fault{};                  // kind none while the evaluation goes on

    bool failed() const { return fault.kind != FaultKind::none; }
};

// Records the fault, unless one came first; gives zero, the value a failed rule returns.
// current becomes the end mark, so no rule's loop reads another operator after it.
Real6 fail(ParserState& state, const Fault& fault) {
    if (!state.failed()) {
        state.fault = fault;
    }
    state.current = endMark;
    return real6Zero;
}

// A value fault with the caret caretBack columns before current.
Real6 valueFault(ParserState& state, FaultCause cause, int caretBack) {
    return fail(state, {FaultKind::valueFault, cause, 0, FaultSite::none,
                        std::max(state.position - caretBack, 1)});
}

FaultCause causeOf(Real6Status status) {
    switch (status) {
    case Real6Status::divisionByZero:
        return FaultCause::divisionByZero;
    case Real6Status::overflow:
        return FaultCause::overflow;
    case Real6Status::invalidOperation:
    case Real6Status::ok:
        break;
    }
    return FaultCause::domain;
}

// The value of a number operation (a Real6Result or a WholeResult); with a status other than
// ok, the runtime-error fault of the status at its site is recorded and the value is zero.
template <class Result>
auto valueOf(ParserState& state, Result result, FaultSite site) {
    if (!result.ok()) [[unlikely]] {
        fail(state, {FaultKind::runtimeError, causeOf(result.status), faultCodeOf(result.status),
                     site, std::max(state.position, 1)});
    }
    return result.value;
}

// Takes nesting units for as long as a rule runs and gives them back when it returns; beyond
// the budget it records the stack-overflow fault (202) and takes none.
class NestingLevel {
public:
    NestingLevel(ParserState& state, int cost) : level_(state.nestingLevel), cost_(cost) {
        if (level_ + cost_ > nestingBudget) {
            fail(state, {FaultKind::runtimeError, FaultCause::nesting, faultStackOverflow,
                         FaultSite::formulaNesting, std::max(state.position, 1)});
            cost_ = 0;
        }
        level_ += cost_;
    }
    ~NestingLevel() { level_ -= cost_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& level_;
    int cost_;
};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

void nextChar(ParserState& state) {
    const auto length = static_cast<int>(state.text.size());
    do {
        ++state.position;
        state.current = state.position > length
                            ? endMark
                            : state.text[static_cast<std::size_t>(state.position - 1)];
    } while (state.current == ' ');
}

Real6 parseSum(ParserState& state);
Real6 parsePrimary(ParserState& state);
bool parseOptionalPrimary(ParserState& state, Real6& value);
bool callFunction(ParserState& state, Real6& value);

// --- The rules, from the loosest binding to the tightest -------------------------------------

// sum = product { ("+" | "-") product }
Real6 parseProduct(ParserState& state);
Real6 parseSum(ParserState& state) {
    Real6 value = parseProduct(state);
    while (state.current == '+' || state.current == '-') {
        const char operation = state.current;
        nextChar(state);
        const Real6 operand = parseProduct(state);
        if (state.failed()) {
            break;
        }
        value = valueOf(state, operation == '+' ? add(value, operand) : subtract(value, operand),
                        FaultSite::realAdd);
    }
    return value;
}

// product = power { ("*" | "/") power }; a divisor of exactly zero is a value fault with the
// caret one column before the character after it.
Real6 parsePower(ParserState& state);
Real6 parseProduct(ParserState& state) {
    Real6 value = parsePower(state);
    while (state.current == '*' || state.current == '/') {
        const char operation = state.current;
        nextChar(state);
        const Real6 operand = parsePower(state);
        if (state.failed()) {
            break;
        }
        if (operation == '*') {
            value = valueOf(state, multiply(value, operand), FaultSite::realMultiply);
        } else if (isZero(operand)) {
            value = valueFault(state, FaultCause::divisionByZero, divisionCaretBack);
        } else {
            value = valueOf(state, divide(value, operand), FaultSite::realDivide);
        }
    }
    return value;
}

// base^exponent, always through the logarithm and the exponential:
//     |base|^|exponent| beyond 10^37   value fault
//     0^0 = 1, 0^e = 0                 whatever the sign of e
//     b^e = exp(e ln b)                for b > 0
//     b^e = +-exp(e ln |b|)            for b < 0 and a whole e, negative for an odd e
//     b^e                              value fault for b < 0 and e not whole
// The caret of a fault stands three columns before the character after the exponent.
Real6 raise(ParserState& state, Real6 base, Real6 exponent) {
    if (isZero(base)) {
        return isZero(exponent) ? wholeToReal(1) : real6Zero;
    }
    const Real6 logMagnitude = detail::assumeOk(naturalLog(absolute(base)));  // base is not 0
    const Real6 logBound =
        valueOf(state, multiply(logMagnitude, absolute(exponent)), FaultSite::realMultiply);
    if (state.failed()) {
        return real6Zero;
    }
    if (logBound > functions::largestLogarithm()) {
        return valueFault(state, FaultCause::overflow, powerCaretBack);
    }
    if (isZero(exponent)) {
        return wholeToReal(1);
    }
    const auto grown = [&] {
        const Real6 logValue =
            valueOf(state, multiply(logMagnitude, exponent), FaultSite::realMultiply);
        if (state.failed()) {
            return real6Zero;
        }
        return valueOf(state, exponential(logValue), FaultSite::realExponential);
    };
    if (!base.negative) {
        return grown();
    }
    // The exponent must be whole; tested before the exponential can overflow. The steps on
    // the exponent below stay within its magnitude, so none can fail.
    if (!isZero(detail::assumeOk(subtract(exponent, integerPart(exponent))))) {
        return valueFault(state, FaultCause::domain, powerCaretBack);
    }
    const Real6 magnitude = grown();
    if (state.failed()) {
        return real6Zero;
    }
    const Real6 two = wholeToReal(2);
    const Real6 half = detail::assumeOk(divide(exponent, two));
    const Real6 even = detail::assumeOk(multiply(two, integerPart(half)));
    const bool odd = !isZero(detail::assumeOk(subtract(exponent, even)));
    return odd ? negate(magnitude) : magnitude;
}

// power = signed { "^" signed }
Real6 parseSigned(ParserState& state);
Real6 parsePower(ParserState& state) {
    Real6 base = parseSigned(state);
    while (state.current == '^') {
        nextChar(state);
        const Real6 exponent = parseSigned(state);
        if (state.failed()) {
            break;
        }
        base = raise(state, base, exponent);
    }
    return base;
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

// primary = number | "(" sum ")" | function call; the empty primary (no function name at
// current) fails the evaluation at current.
Real6 parsePrimary(ParserState& state) {
    Real6 value;
    if (!parseOptionalPrimary(state, value)) {
        return fail(state, {FaultKind::expressionError, FaultCause::syntax, 0, FaultSite::none,
                            std::max(state.position, 1)});
    }
    return value;
}

// Whether the number text of x was written at position. Numbers are read from left to right,
// so each place is passed once.
bool atXPlace(ParserState& state, int position) {
    if (state.xPlaces == nullptr) {
        return false;
    }
    const XPlaces& places = *state.xPlaces;
    while (state.nextXPlace < places.count && places.first[state.nextXPlace] < position) {
        ++state.nextXPlace;
    }
    return state.nextXPlace < places.count && places.first[state.nextXPlace] == position;
}

// number = digits and points in any mix [ "E" any character { digits and points } ]
// An unreadable number text counts as 0 and is not reported. A text that starts with "." is
// read as if "0" stood in front, which gives the same value.
Real6 parseNumber(ParserState& state) {
    const int start = state.position;
    if (atXPlace(state, start)) {
        // The number text of x, when nothing (no further number character, no blank) joins
        // it: its value comes from the digits it was made of.
        const char first = state.current;
        const int end = start + state.xLength;
        state.position = end - 1;
        nextChar(state);
        if (state.position == end && !isNumberChar(state.current)) {
            if (!state.xValue) {
                const Real6Result read =
                    readDigits(state.xForm->shownDigits, state.xForm->shownPower);
                state.xValue = read.ok() ? read.value : real6Zero;
            }
            return *state.xValue;
        }
        state.position = start;
        state.current = first;
    }
    do {
        nextChar(state);
    } while (isNumberChar(state.current));
    if (state.current == 'E') {
        nextChar(state);
        do {  // takes the character after the E, whatever it is, into the number
            nextChar(state);
        } while (isNumberChar(state.current));
    }
    const std::string_view number = state.text.substr(
        static_cast<std::size_t>(start - 1), static_cast<std::size_t>(state.position - start));
    const ReadRealResult read = readReal(number);
    return read.faultPosition == 0 ? read.value : real6Zero;
}

// parenthesised = "(" sum [")"]; a missing ")" is left for the leftover test.
Real6 parseParenthesised(ParserState& state) {
    const NestingLevel nesting(state, parenthesisCost);
    if (state.failed()) {
        return real6Zero;
    }
    nextChar(state);
    const Real6 value = parseSum(state);
    if (state.failed()) {
        return real6Zero;
    }
    if (state.current == ')') {
        nextChar(state);
    }
    return value;
}

// The primary at current into value; false, with nothing consumed, for the empty primary.
// After a fault it gives true; the fault is in the state.
bool parseOptionalPrimary(ParserState& state, Real6& value) {
    if (isNumberChar(state.current)) {
        value = parseNumber(state);
        return true;
    }
    if (state.current == '(') {
        value = parseParenthesised(state);
        return true;
    }
    return callFunction(state, value);
}

// function call = name primary: matches a name at current, reads its argument and applies
// the function; false, with nothing consumed, when no name matches. Holds one name lookup
// open for as long as it runs. After a fault it gives true; the fault is in the state.
bool callFunction(ParserState& state, Real6& value) {
    const NestingLevel nesting(state, lookupCost);
    if (state.failed()) {
        return true;
    }
    if (state.position > static_cast<int>(state.text.size())) {
        return false;
    }
    const std::optional<functions::Function> function =
        functions::matchName(state.text.substr(static_cast<std::size_t>(state.position - 1)));
    if (!function) {
        return false;
    }
    state.position +=
        static_cast<int>(functions::table[static_cast<std::size_t>(*function)].name.size()) - 1;
    nextChar(state);
    Real6 argument;
    if (!functions::takesArgument(*function)) {
        parseOptionalPrimary(state, argument);  // read and discarded; often the empty primary
    } else {
        argument = parsePrimary(state);
    }
    if (state.failed()) {
        return true;
    }
    const functions::FunctionValue result = functions::apply(state.context, *function, argument);
    if (result.kind == FaultKind::none) [[likely]] {
        value = result.value;
    } else if (result.kind == FaultKind::valueFault) {
        value = valueFault(state, result.cause, functionCaretBack);
    } else {
        value = valueOf(state, Real6Result{real6Zero, result.status}, result.site);
    }
    return true;
}

// substituteX with the number text of x already made, or nothing; places, when given, learns
// where the number texts were written.
std::optional<std::string_view> substitute(std::string_view formula, std::string_view number,
                                           ShortText& room, XPlaces* places) {
    const std::size_t signLength = !number.empty() && number.front() == '-' ? 1 : 0;
    if (formula.size() > longestTextBeforeReplacement) {
        // Too long for any replacement; without an X it stays as it is.
        return formula.find('X') == std::string_view::npos ? std::optional(formula) : std::nullopt;
    }
    // The number text holds no X, so the first X of the text is always the next X of the
    // formula, and the replacements can be made in one pass; only the lengths reached
    // before each replacement are tested. A formula without X is copied as it is.
    std::size_t length = 0;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (formula[i] != 'X') {
            room.chars[length++] = formula[i];
            continue;
        }
        if (length + (formula.size() - i) > longestTextBeforeReplacement) {
            return std::nullopt;
        }
        if (places != nullptr) {
            assert(places->count < mostReplacements);
            places->first[places->count++] = static_cast<std::uint8_t>(length + 1 + signLength);
        }
        std::copy(number.begin(), number.end(), room.chars + length);
        length += number.size();
    }
    // The last replacement started at 235 characters at most, so the rest fitted.
    room.length = length;
    return room.view();
}

bool isLowerCase(char c) { return c >= 'a' && c <= 'z'; }

// evaluateText, told the number text that stands for x in the text (see ParserState). A text
// without lower-case letters is read in place.
PointValue evaluateWithX(EvaluationContext& context, std::string_view text,
                         const RealTextForm* xForm, const XPlaces* xPlaces, bool upperCase) {
    std::array<char, shortTextCapacity> copy;
    const std::size_t length = std::min(text.size(), copy.size());
    std::string_view evaluated = text.substr(0, length);
    if (!upperCase) {
        std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length),
                       copy.begin(), toUpperChar);
        evaluated = std::string_view(copy.data(), length);
    }
    ParserState state{evaluated, 0, endMark, context};
    if (xForm != nullptr) {
        state.xPlaces = xPlaces;
        state.xLength = static_cast<int>(xForm->text().size()) - 1;  // without the sign place
        state.xForm = xForm;
    }
    PointValue result;
    nextChar(state);
    const Real6 value = parseSum(state);
    if (state.failed()) {
        // A leftover character and the empty primary show the text as given; the faults
        // found while computing show the evaluator's copy.
        const Fault& fault = state.fault;
        const std::string_view shown = fault.kind == FaultKind::expressionError ? text : state.text;
        result.fault = {fault.kind, fault.cause,  fault.code,
                        fault.site, fault.column, std::string(shown)};
        return result;
    }
    if (state.current == endMark) {
        result.value = value;
        return result;
    }
    result.fault = {
        FaultKind::expressionError, FaultCause::syntax, 0, FaultSite::none, state.position,
        std::string(text)};
    return result;
}

}  // namespace

// --- The door of the engine -----------------------------------------------------------------

std::string toUpperCase(std::string_view text) noexcept {
    std::string upper(text);
    for (char& c : upper) {
        c = toUpperChar(c);
    }
    return upper;
}

std::string completeLeadingMinus(std::string_view text) noexcept {
    std::string completed;
    if (!text.empty() && text.front() == '-') {
        completed.push_back('0');
    }
    completed.append(text);
    return completed;
}

std::optional<std::string_view> substituteX(std::string_view formula, Real6 x,
                                            ShortText& room) noexcept {
    return substitute(formula, realTextForm(x, elevenDigitWidth, exponentialForm).compact(), room,
                      nullptr);
}

PointValue evaluateText(EvaluationContext& context, std::string_view text) noexcept {
    return evaluateWithX(context, text, nullptr, nullptr,
                         std::none_of(text.begin(), text.end(), isLowerCase));
}

PointValue evaluatePoint(EvaluationContext& context, std::string_view formula, Real6 x) noexcept {
    const RealTextForm number = realTextForm(x, elevenDigitWidth, exponentialForm);
    ShortText room;
    XPlaces places;
    const std::optional<std::string_view> substituted =
        substitute(formula, number.compact(), room, &places);
    if (!substituted) {
        PointValue result;
        result.fault = {FaultKind::tooLong,  FaultCause::tooLong, 0, FaultSite::none, 0,
                        std::string(formula)};
        return result;
    }
    // The number text holds no lower-case letter.
    return evaluateWithX(context, *substituted, &number, &places,
                         std::none_of(formula.begin(), formula.end(), isLowerCase));
}

}  // namespace sixbyte
