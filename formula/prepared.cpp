// Prepared evaluation: the computation that reading a substituted formula performs, recorded
// once per sign of x and replayed at every point.
//
// The recording reads a substituted text of the sign (x = 1 or x = -1) with the rules of the
// evaluator, step for step as evaluate.cpp reads, but instead of computing it writes down each
// operation in the order the reading performs it. Each operation takes its operands from
// numbered slots and puts its value into a slot of its own; slot 0 holds x, and each constant
// has a slot filled when the recording is made:
//     X^2-7*X+5   ->   s2 = s0 ^ s1;  s4 = s3 * s0;  s5 = s2 - s4;  s7 = s5 + s6
// (s1 = 2, s3 = 7, s6 = 5).
// The reading takes its turns from the characters alone, never from a value, and every x of
// one sign gives a text whose characters differ from the recorded one only in the digits of x
// and the sign of its exponent. The number text of x is read as one number from its first
// digit to its end whenever nothing joins it (the recording checks that it does), and then
// neither those digits nor that sign is looked at by any rule: the same steps follow at every
// x of the sign. What depends on the values (a zero divisor, a domain, a power's branches,
// FACT's count, RND's draw) is decided when the steps run, in the order of the reading.
//
// Replaying a step either gives a value or meets a fault; at a fault the replay gives up, and
// the point is evaluated by evaluatePoint from the RND state it started with, which reports the
// fault with its text, caret and site.
#include <algorithm>
#include <array>

#include "formula.h"
#include "functions.h"
#include "numtext.h"
#include "reading.h"

namespace sixbyte {
namespace {

using Step = PreparedFormula::Step;
using Recording = PreparedFormula::Recording;

enum Operation : std::uint8_t {
    addition,
    subtraction,
    multiplication,
    division,
    power,
    negation,
    firstFunction,  // then one operation per function, in the order of functions::table
};

using reading::endMark;
using reading::longestTextBeforeReplacement;
using reading::lookupCost;
using reading::nestingBudget;
using reading::parenthesisCost;

// A replay holds at most this many values (x, the constants and one per operation); a longer
// recording is not used.
constexpr std::size_t slotCapacity = 256;

// --- The recording ---------------------------------------------------------------------------

struct Recorder {
    std::string_view text;
    int position = 0;  // 1-based index of current
    char current = endMark;
    // The 1-based positions of the first digit of each number text of x, increasing, and the
    // length of its digits (without the sign).
    std::vector<int> xStarts;
    int xLength = 0;
    int nesting = 0;
    bool failed = false;
    Recording& recording;
    // The slots of the values read and not yet taken by an operation, the last one on top.
    std::vector<std::size_t> pending;
    std::vector<std::size_t> constantSlots;  // increasing

    std::size_t take() {
        const std::size_t slot = pending.back();
        pending.pop_back();
        return slot;
    }
    void pushX() { pending.push_back(0); }
    void pushConstant(Real6 constant) {
        pending.push_back(recording.slots.size());
        recording.slots.push_back(constant);
        constantSlots.push_back(recording.slots.size() - 1);
    }
    // The operation on the top value (and for two operands the one below it), into a new slot.
    void emit(Operation operation, int operands) {
        const std::size_t right = operands == 2 ? take() : 0;
        const std::size_t left = take();
        const std::size_t target = recording.slots.size();
        recording.slots.push_back(real6Zero);
        if (target >= slotCapacity) {
            failed = true;
            return;
        }
        recording.steps.push_back({operation, static_cast<std::uint8_t>(target),
                                   static_cast<std::uint8_t>(left),
                                   static_cast<std::uint8_t>(right)});
        pending.push_back(target);
    }
};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

void nextChar(Recorder& r) {
    ++r.position;
    r.current = r.position > static_cast<int>(r.text.size())
                    ? endMark
                    : r.text[static_cast<std::size_t>(r.position - 1)];
}

// Takes nesting units for as long as a rule runs; beyond the budget the reading ends with a
// fault, and the recording fails.
class Nesting {
public:
    Nesting(Recorder& r, int cost) : recorder_(r), cost_(cost) {
        recorder_.nesting += cost_;
        if (recorder_.nesting > nestingBudget) {
            recorder_.failed = true;
        }
    }
    ~Nesting() { recorder_.nesting -= cost_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    Recorder& recorder_;
    int cost_;
};

void recordSum(Recorder& r);
void recordPrimary(Recorder& r);
bool recordOptionalPrimary(Recorder& r);

// sum = product { ("+" | "-") product }
void recordProduct(Recorder& r);
void recordSum(Recorder& r) {
    recordProduct(r);
    while (!r.failed && (r.current == '+' || r.current == '-')) {
        const Operation operation = r.current == '+' ? addition : subtraction;
        nextChar(r);
        recordProduct(r);
        if (!r.failed) {
            r.emit(operation, 2);
        }
    }
}

// product = power { ("*" | "/") power }
void recordPower(Recorder& r);
void recordProduct(Recorder& r) {
    recordPower(r);
    while (!r.failed && (r.current == '*' || r.current == '/')) {
        const Operation operation = r.current == '*' ? multiplication : division;
        nextChar(r);
        recordPower(r);
        if (!r.failed) {
            r.emit(operation, 2);
        }
    }
}

// power = signed { "^" signed }
void recordSigned(Recorder& r);
void recordPower(Recorder& r) {
    recordSigned(r);
    while (!r.failed && r.current == '^') {
        nextChar(r);
        recordSigned(r);
        if (!r.failed) {
            r.emit(power, 2);
        }
    }
}

// signed = ["-" | "+"] primary
void recordSigned(Recorder& r) {
    if (r.current == '-') {
        nextChar(r);
        recordPrimary(r);
        if (!r.failed) {
            r.emit(negation, 1);
        }
        return;
    }
    if (r.current == '+') {
        nextChar(r);
    }
    recordPrimary(r);
}

// The empty primary is a syntax fault: the recording fails.
void recordPrimary(Recorder& r) {
    if (!recordOptionalPrimary(r)) {
        r.failed = true;
    }
}

// A number: the number text of x when it stands alone at one of its places, else a constant.
// A number that takes in any character of x's text otherwise depends on the digits of x: the
// recording fails.
void recordNumber(Recorder& r) {
    const int start = r.position;
    const auto place = std::lower_bound(r.xStarts.begin(), r.xStarts.end(), start);
    if (place != r.xStarts.end() && *place == start) {
        r.position = start + r.xLength - 1;
        nextChar(r);
        if (isNumberChar(r.current)) {
            r.failed = true;
            return;
        }
        r.pushX();
        return;
    }
    do {
        nextChar(r);
    } while (isNumberChar(r.current));
    if (r.current == 'E') {
        nextChar(r);
        do {
            nextChar(r);
        } while (isNumberChar(r.current));
    }
    // Any place of x from start on that the number reaches.
    if (place != r.xStarts.end() && *place < r.position) {
        r.failed = true;
        return;
    }
    const std::string_view number = r.text.substr(static_cast<std::size_t>(start - 1),
                                                  static_cast<std::size_t>(r.position - start));
    const ReadRealResult read = readReal(number);
    r.pushConstant(read.faultPosition == 0 ? read.value : real6Zero);
}

// parenthesised = "(" sum [")"]
void recordParenthesised(Recorder& r) {
    const Nesting nesting(r, parenthesisCost);
    if (r.failed) {
        return;
    }
    nextChar(r);
    recordSum(r);
    if (r.current == ')') {
        nextChar(r);
    }
}

// function call = name primary; false, with nothing consumed, when no name matches.
bool recordFunction(Recorder& r) {
    const Nesting nesting(r, lookupCost);
    if (r.failed || r.position > static_cast<int>(r.text.size())) {
        return false;
    }
    const std::optional<functions::Function> function =
        functions::matchName(r.text.substr(static_cast<std::size_t>(r.position - 1)));
    if (!function) {
        return false;
    }
    const auto index = static_cast<std::uint8_t>(*function);
    r.position += static_cast<int>(functions::table[index].name.size()) - 1;
    nextChar(r);
    if (!functions::takesArgument(*function)) {
        // PI: the primary after it is read (faults and RND draws included) and dropped.
        // Its operations stay in the steps; only its value is not used.
        if (recordOptionalPrimary(r) && !r.failed) {
            r.take();
        }
        r.pushConstant(piReal());
        return true;
    }
    recordPrimary(r);
    if (!r.failed) {
        r.emit(static_cast<Operation>(firstFunction + index), 1);
    }
    return true;
}

bool recordOptionalPrimary(Recorder& r) {
    if (r.failed) {
        return true;
    }
    if (isNumberChar(r.current)) {
        recordNumber(r);
        return true;
    }
    if (r.current == '(') {
        recordParenthesised(r);
        return true;
    }
    return recordFunction(r);
}

// The substituted text of the formula at x = 1 or x = -1 and the places of x's digits in it;
// false when the text grows too long for that sign.
bool substituteSample(std::string_view formula, bool negative, std::string& text,
                      std::vector<int>& xStarts) {
    const std::string_view number = negative ? "-1.0000000000E+00" : "1.0000000000E+00";
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (formula[i] != 'X') {
            text += formula[i];
            continue;
        }
        if (text.size() + (formula.size() - i) > longestTextBeforeReplacement) {
            return false;
        }
        xStarts.push_back(static_cast<int>(text.size()) + 1 + (negative ? 1 : 0));
        text += number;
    }
    return true;
}

// Numbers the slots anew: x, then the constants, then the operations' values, so that a replay
// copies only the constants in.
void constantsFirst(Recording& recording, const std::vector<std::size_t>& constantSlots) {
    std::vector<std::uint8_t> renumbered(recording.slots.size(), 0);
    std::vector<Real6> slots{real6Zero};
    for (const std::size_t slot : constantSlots) {
        renumbered[slot] = static_cast<std::uint8_t>(slots.size());
        slots.push_back(recording.slots[slot]);
    }
    recording.constants = static_cast<std::uint8_t>(constantSlots.size());
    for (const Step& step : recording.steps) {
        renumbered[step.target] = static_cast<std::uint8_t>(slots.size());
        slots.push_back(real6Zero);
    }
    for (Step& step : recording.steps) {
        step.target = renumbered[step.target];
        step.left = renumbered[step.left];
        step.right = renumbered[step.right];
    }
    recording.result = renumbered[recording.result];
    recording.slots = std::move(slots);
}

Recording record(std::string_view formula, bool negative) {
    Recording recording;
    // Blanks are skipped by the reading and lower-case letters upper-cased, and a text beyond
    // a short text's capacity is cut: such texts are left to evaluatePoint.
    if (formula.size() > shortTextCapacity ||
        std::any_of(formula.begin(), formula.end(),
                    [](char c) { return c == ' ' || (c >= 'a' && c <= 'z'); })) {
        return recording;
    }
    std::string text;
    std::vector<int> xStarts;
    if (!substituteSample(formula, negative, text, xStarts)) {
        return recording;
    }
    recording.slots.push_back(real6Zero);  // slot 0: x
    Recorder r{text, 0, endMark, std::move(xStarts), 16, 0, false, recording, {}, {}};
    nextChar(r);
    recordSum(r);
    recording.usable = !r.failed && r.current == endMark && r.pending.size() == 1 &&
                       recording.slots.size() <= slotCapacity;
    if (!recording.usable) {
        recording.steps.clear();
        recording.slots.clear();
        return recording;
    }
    recording.result = static_cast<std::uint8_t>(r.pending.back());
    constantsFirst(recording, r.constantSlots);
    return recording;
}

// --- The replay --------------------------------------------------------------------------------

// The value of an operation, or false at its fault.
bool take(Real6Result result, Real6& value) {
    value = result.value;
    return result.ok();
}

// base^exponent as the reading computes it (evaluate.cpp's raise); false at a fault.
bool raise(Real6 base, Real6 exponent, Real6& value) {
    if (isZero(base)) {
        value = isZero(exponent) ? wholeToReal(1) : real6Zero;
        return true;
    }
    Real6 logMagnitude;
    Real6 logBound;
    if (!take(naturalLog(absolute(base)), logMagnitude) ||
        !take(multiply(logMagnitude, absolute(exponent)), logBound) ||
        logBound > functions::largestLogarithm()) {
        return false;
    }
    if (isZero(exponent)) {
        value = wholeToReal(1);
        return true;
    }
    Real6 fraction;
    if (base.negative &&
        (!take(subtract(exponent, integerPart(exponent)), fraction) || !isZero(fraction))) {
        return false;
    }
    Real6 logValue;
    Real6 magnitude;
    if (!take(multiply(logMagnitude, exponent), logValue) ||
        !take(exponential(logValue), magnitude)) {
        return false;
    }
    if (!base.negative) {
        value = magnitude;
        return true;
    }
    const Real6 two = wholeToReal(2);
    Real6 half;
    Real6 even;
    Real6 odd;
    if (!take(divide(exponent, two), half) || !take(multiply(two, integerPart(half)), even) ||
        !take(subtract(exponent, even), odd)) {
        return false;
    }
    value = isZero(odd) ? magnitude : negate(magnitude);
    return true;
}

// The operations of the functions the replay computes in place; the others go through
// functions::apply.
constexpr std::uint8_t functionOperation(functions::Function function) {
    return static_cast<std::uint8_t>(firstFunction + static_cast<std::uint8_t>(function));
}

// A function as functions::apply computes it; false at any fault.
bool applyFunction(EvaluationContext& context, std::uint8_t operation, Real6& value) {
    const functions::FunctionValue result =
        functions::apply(context, functions::functionAt(operation - firstFunction), value);
    value = result.value;
    return result.kind == FaultKind::none;
}

}  // namespace

PreparedFormula::PreparedFormula(std::string_view formula) noexcept
    : formula_(formula), recordings_{record(formula, false), record(formula, true)} {}

// The steps run at the value of x, in one function so that a short recording costs little
// more than its operations.
PreparedFormula::Replayed PreparedFormula::replay(EvaluationContext& context,
                                                  const Recording& recording, Real6 x) noexcept {
    // The value the reading gives the number text of x after its sign.
    const Real6Result read = elevenDigitValue(x);
    // Room for the values, not cleared: x and the constants (slots 1 to constants) are copied
    // in, and every other slot is written by its operation before any later one reads it.
    union Slot {
        Slot() {}
        Real6 value;
    };
    std::array<Slot, slotCapacity> slots;
    const auto slot = [&slots](std::uint8_t index) -> Real6& {
        return slots[index].value;
    };
    slots[0].value = read.ok() ? absolute(read.value) : real6Zero;
    const Real6* initial = recording.slots.data();
    for (std::size_t i = 1; i <= recording.constants; ++i) {
        slots[i].value = initial[i];
    }
    const std::uint8_t resultSlot = recording.result;
    const std::uint32_t seed = context.randomSeed;
    using functions::Function;
    static_assert(functions::table.size() == 15, "every function has its case below");
    for (const Step& step : recording.steps) {
        const Real6 left = slot(step.left);
        // Each case goes on with the next step when its operation gives a value and leaves the
        // switch at a fault.
        switch (step.operation) {
        case addition:
            if (take(add(left, slot(step.right)), slot(step.target))) {
                continue;
            }
            break;
        case subtraction:
            if (take(subtract(left, slot(step.right)), slot(step.target))) {
                continue;
            }
            break;
        case multiplication:
            if (take(multiply(left, slot(step.right)), slot(step.target))) {
                continue;
            }
            break;
        case division:
            if (!isZero(slot(step.right)) &&
                take(divide(left, slot(step.right)), slot(step.target))) {
                continue;
            }
            break;
        case power:
            if (raise(left, slot(step.right), slot(step.target))) {
                continue;
            }
            break;
        case negation:
            slot(step.target) = isZero(left) ? real6Zero : negate(left);
            continue;
        // The common functions call their number step directly: only their value or a fault
        // matters here.
        case functionOperation(Function::sqrt):  // below zero: any value with the sign bit
            if (left.negative == 0 && take(squareRoot(left), slot(step.target))) {
                continue;
            }
            break;
        case functionOperation(Function::sin):
            if (take(sine(left), slot(step.target))) {
                continue;
            }
            break;
        case functionOperation(Function::cos):
            if (take(cosine(left), slot(step.target))) {
                continue;
            }
            break;
        case functionOperation(Function::ln):  // naturalLog refuses zeros and negative values
            if (take(naturalLog(left), slot(step.target))) {
                continue;
            }
            break;
        case functionOperation(Function::abs):
        case functionOperation(Function::log):
        case functionOperation(Function::ep):
        case functionOperation(Function::fact):
        case functionOperation(Function::integer):
        case functionOperation(Function::frac):
        case functionOperation(Function::deg):
        case functionOperation(Function::rad):
        case functionOperation(Function::rnd):
        case functionOperation(Function::pi):
        case functionOperation(Function::arctan):
            slot(step.target) = left;
            if (applyFunction(context, step.operation, slot(step.target))) {
                continue;
            }
            break;
        default:  // the recording holds no other operation: the switch needs no range check
            __builtin_unreachable();
        }
        context.randomSeed = seed;
        return {};
    }
    return {slot(resultSlot), true};
}

PointValue PreparedFormula::evaluate(EvaluationContext& context, Real6 x) const noexcept {
    Real6 value;
    if (quickValue(context, x, value)) {
        return {value, {}};
    }
    return evaluatePoint(context, formula_, x);
}

}  // namespace sixbyte
