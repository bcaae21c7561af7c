// The reader: a formula text is read by recursive descent, one function per level, from the
// loosest binding to the tightest:
//     sum      = product { ("+" | "-") product }     left to right
//     product  = power { ("*" | "/") power }         left to right
//     power    = signed { "^" signed }               left to right: 2^3^2 is (2^3)^2
//     signed   = ["-" | "+"] primary                 one sign, tighter than "^": -2^2 is 4
//     primary  = number | "(" sum ")" | function call
//     function = name primary                        SIN(X)^2 is (sin x)^2, SQRTSQRT16 is 2
// So X^2-7*X+5 at x = 0 is the text 0.0000000000E+00^2-7*0.0000000000E+00+5, and X^2 at
// x = -3 is -3.0000000000E+00^2, which is (-3)^2 = 9.
//
// The reading emits steps (steps.h) to a sink: the Runner runs each at once on Real6 values
// (the definition at one point), the Recorder writes them down for the prepared formula. Every
// turn of the reading is taken from the characters alone, never from a value, so both see the
// same steps in the same order.
//
// It never reports a syntax fault while it works: it stops where the text stops fitting the
// grammar, and the reading fails when a character is left over. A primary with no function
// name at current (the empty primary) fails it at once, at that character. Those faults, and
// nesting beyond the budget, are steps too. The first fault ends the reading: every rule looks
// at the sink as soon as a rule returns and returns too, so nothing after the first fault is
// computed and no RND is drawn.
#include <cassert>
#include <cstdint>
#include <optional>
#include <vector>

#include "reader.h"
#include "reading.h"
#include "text_forms.h"

namespace sixbyte::reader {
namespace {

using reading::endMark;
using steps::Operation;

// --- The reader's state ---------------------------------------------------------------------

template <class Sink>
struct Reader {
    std::string_view text;
    Sink& sink;
    XColumns xColumns;
    int position = 0;  // 1-based index of current; 0 before the first nextChar
    char current = endMark;
    std::size_t nextX = 0;  // the first column of x not yet behind the reading
    int nesting = 0;        // nesting units in use (see Nesting)
};

template <class Sink>
using Operand = typename Sink::Operand;

// Blanks are skipped wherever the reading moves on.
template <class Sink>
void nextChar(Reader<Sink>& r) {
    const auto length = static_cast<int>(r.text.size());
    do {
        ++r.position;
        r.current =
            r.position > length ? endMark : r.text[static_cast<std::size_t>(r.position - 1)];
    } while (r.current == ' ');
}

// Whether the sink has met a fault: the reading then ends, and current becomes the end mark
// so that no rule's loop reads another operator.
template <class Sink>
bool stopped(Reader<Sink>& r) {
    if (r.sink.stopped()) [[unlikely]] {
        r.current = endMark;
        return true;
    }
    return false;
}

template <class Sink>
Operand<Sink> emit(Reader<Sink>& r, Operation operation, Operand<Sink> left,
                   Operand<Sink> right = {}) {
    const Operand<Sink> value = r.sink.operation(operation, left, right, r.position);
    stopped(r);
    return value;
}

template <class Sink>
void emitFault(Reader<Sink>& r, Operation operation) {
    if (!r.sink.stopped()) {
        r.sink.readingFault(operation, r.position);
    }
    r.current = endMark;
}

// Takes nesting units for as long as a rule runs and gives them back when it returns; beyond
// the budget it emits the nesting fault and takes none.
template <class Sink>
class Nesting {
public:
    Nesting(Reader<Sink>& r, int cost) : level_(r.nesting), cost_(cost) {
        if (level_ + cost_ > reading::nestingBudget) {
            emitFault(r, steps::nestingTooDeep);
            cost_ = 0;
        }
        level_ += cost_;
    }
    ~Nesting() { level_ -= cost_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& level_;
    int cost_;
};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

template <class Sink>
Operand<Sink> readSum(Reader<Sink>& r);
template <class Sink>
Operand<Sink> readPrimary(Reader<Sink>& r);
template <class Sink>
bool readOptionalPrimary(Reader<Sink>& r, Operand<Sink>& value);
template <class Sink>
bool readFunction(Reader<Sink>& r, Operand<Sink>& value);

// --- The rules, from the loosest binding to the tightest -------------------------------------

// sum = product { ("+" | "-") product }
template <class Sink>
Operand<Sink> readProduct(Reader<Sink>& r);
template <class Sink>
Operand<Sink> readSum(Reader<Sink>& r) {
    Operand<Sink> value = readProduct(r);
    while (r.current == '+' || r.current == '-') {
        const Operation operation = r.current == '+' ? steps::addition : steps::subtraction;
        nextChar(r);
        const Operand<Sink> operand = readProduct(r);
        if (stopped(r)) {
            break;
        }
        value = emit(r, operation, value, operand);
    }
    return value;
}

// product = power { ("*" | "/") power }
template <class Sink>
Operand<Sink> readPower(Reader<Sink>& r);
template <class Sink>
Operand<Sink> readProduct(Reader<Sink>& r) {
    Operand<Sink> value = readPower(r);
    while (r.current == '*' || r.current == '/') {
        const Operation operation = r.current == '*' ? steps::multiplication : steps::division;
        nextChar(r);
        const Operand<Sink> operand = readPower(r);
        if (stopped(r)) {
            break;
        }
        value = emit(r, operation, value, operand);
    }
    return value;
}

// power = signed { "^" signed }
template <class Sink>
Operand<Sink> readSigned(Reader<Sink>& r);
template <class Sink>
Operand<Sink> readPower(Reader<Sink>& r) {
    Operand<Sink> base = readSigned(r);
    while (r.current == '^') {
        nextChar(r);
        const Operand<Sink> exponent = readSigned(r);
        if (stopped(r)) {
            break;
        }
        base = emit(r, steps::power, base, exponent);
    }
    return base;
}

// signed = "-" primary | "+" primary | primary
template <class Sink>
Operand<Sink> readSigned(Reader<Sink>& r) {
    if (r.current == '-') {
        nextChar(r);
        const Operand<Sink> value = readPrimary(r);
        if (stopped(r)) {
            return value;
        }
        return emit(r, steps::negation, value);
    }
    if (r.current == '+') {
        nextChar(r);
    }
    return readPrimary(r);
}

// primary = number | "(" sum ")" | function call; the empty primary (no function name at
// current) fails the reading at current.
template <class Sink>
Operand<Sink> readPrimary(Reader<Sink>& r) {
    Operand<Sink> value{};
    if (!readOptionalPrimary(r, value)) {
        emitFault(r, steps::emptyPrimary);
    }
    return value;
}

// Whether the number text of x was written at position. Numbers are read from left to right,
// so each column is passed once.
template <class Sink>
bool atX(Reader<Sink>& r, int position) {
    while (r.nextX < r.xColumns.size() && r.xColumns[r.nextX] < position) {
        ++r.nextX;
    }
    return r.nextX < r.xColumns.size() && r.xColumns[r.nextX] == position;
}

// number = digits and points in any mix [ "E" any character { digits and points } ]
// An unreadable number text counts as 0 and is not reported. x's number text, where nothing
// (no further number character, no blank) joins it, is x.
template <class Sink>
Operand<Sink> readNumber(Reader<Sink>& r) {
    const int start = r.position;
    if (atX(r, start)) {
        const char first = r.current;
        const int end = start + xDigitsLength;
        r.position = end - 1;
        nextChar(r);
        if (r.position == end && !isNumberChar(r.current)) {
            return r.sink.variable();
        }
        // Joined: the number is read from its characters, which are x's digits and more.
        if (!r.sink.joinsX()) {
            r.current = endMark;
            return {};
        }
        r.position = start;
        r.current = first;
    }
    do {
        nextChar(r);
    } while (isNumberChar(r.current));
    if (r.current == 'E') {
        nextChar(r);
        do {  // takes the character after the E, whatever it is, into the number
            nextChar(r);
        } while (isNumberChar(r.current));
    }
    // A number that runs into x's text also holds x's digits.
    atX(r, start + 1);
    if (r.nextX < r.xColumns.size() && r.xColumns[r.nextX] < r.position && !r.sink.joinsX()) {
        r.current = endMark;
        return {};
    }
    const std::string_view number = r.text.substr(static_cast<std::size_t>(start - 1),
                                                  static_cast<std::size_t>(r.position - start));
    const ReadRealResult read = readReal(number);
    // A text of a value below the range is read as 0, flagged: over the reals it is not 0.
    return r.sink.constant(read.faultPosition == 0 ? read.value : real6Zero,
                           read.faultPosition == 0 && read.underflowed(), start,
                           r.position - start);
}

// parenthesised = "(" sum [")"]; a missing ")" is left for the leftover test.
template <class Sink>
Operand<Sink> readParenthesised(Reader<Sink>& r) {
    const Nesting<Sink> nesting(r, reading::parenthesisCost);
    if (stopped(r)) {
        return {};
    }
    nextChar(r);
    const Operand<Sink> value = readSum(r);
    if (stopped(r)) {
        return value;
    }
    if (r.current == ')') {
        nextChar(r);
    }
    return value;
}

// The primary at current into value; false, with nothing consumed, for the empty primary.
// After a fault it gives true; the sink holds the fault.
template <class Sink>
bool readOptionalPrimary(Reader<Sink>& r, Operand<Sink>& value) {
    if (isNumberChar(r.current)) {
        value = readNumber(r);
        return true;
    }
    if (r.current == '(') {
        value = readParenthesised(r);
        return true;
    }
    return readFunction(r, value);
}

// function call = name primary: matches a name at current, reads its argument and applies
// the function; false, with nothing consumed, when no name matches. Holds one name lookup
// open for as long as it runs. PI reads the primary after its name (often the empty one) and
// drops its value. After a fault it gives true; the sink holds the fault.
template <class Sink>
bool readFunction(Reader<Sink>& r, Operand<Sink>& value) {
    const Nesting<Sink> nesting(r, reading::lookupCost);
    if (stopped(r)) {
        return true;
    }
    if (r.position > static_cast<int>(r.text.size())) {
        return false;
    }
    const std::optional<functions::Function> function =
        functions::matchName(r.text.substr(static_cast<std::size_t>(r.position - 1)));
    if (!function) {
        return false;
    }
    r.position +=
        static_cast<int>(functions::table[static_cast<std::size_t>(*function)].name.size()) - 1;
    nextChar(r);
    Operand<Sink> argument{};
    if (!functions::takesArgument(*function)) {
        readOptionalPrimary(r, argument);
    } else {
        argument = readPrimary(r);
    }
    if (!stopped(r)) {
        value = emit(r, steps::functionOperation(*function), argument);
    }
    return true;
}

// The whole text: a sum, then nothing left over.
template <class Sink>
Operand<Sink> readText(Reader<Sink>& r) {
    nextChar(r);
    const Operand<Sink> value = readSum(r);
    if (!stopped(r) && r.current != endMark) {
        emitFault(r, steps::leftoverCharacter);
    }
    return value;
}

// --- The sinks ---------------------------------------------------------------------------------

// Runs each step as it is met: the values are Real6 values, the first fault is kept.
struct Runner {
    using Operand = Real6;
    EvaluationContext& context;
    const RealTextForm* xForm;
    std::optional<Real6> xValue{};  // once read
    FaultRecord fault{};

    bool stopped() const { return fault.kind != FaultKind::none; }
    // A number that holds x's digits is read from its characters.
    static bool joinsX() { return true; }
    Real6 constant(Real6 value, bool /*flushed*/, int /*start*/, int /*length*/) { return value; }
    Real6 variable() {
        if (!xValue) {
            const Real6Result read = readDigits(xForm->shownDigits, xForm->shownPower);
            xValue = read.ok() ? read.value : real6Zero;
        }
        return *xValue;
    }
    Real6 operation(Operation operation, Real6 left, Real6 right, int position) {
        // The operands in slots 0 and 1, the value into slot 2.
        Real6 slots[3] = {left, right, real6Zero};
        machine::FunctionValue failed;
        functions::NoNotes notes;
        if (!machine::run(context, {operation, 2, 0, 1, 0}, slots, failed, notes)) [[unlikely]] {
            fault = machine::faultRecord(failed, step(operation, position));
            return real6Zero;
        }
        return slots[2];
    }
    void readingFault(Operation faultStep, int position) {
        operation(faultStep, real6Zero, real6Zero, position);
    }
    static steps::Step step(Operation operation, int position) {
        return {operation, 0, 0, 0, static_cast<std::uint16_t>(position)};
    }
};

// Writes the steps down. Values are numbered in the order they arise (x is 0); the recording
// then numbers the constants first (see finish).
struct Recorder {
    using Operand = std::uint16_t;
    steps::Recording& recording;
    // The steps, their operands and targets with provisional value numbers in 16 bits.
    std::vector<steps::Step> recorded{};
    std::vector<std::uint16_t> left{};
    std::vector<std::uint16_t> right{};
    std::vector<std::uint16_t> target{};
    std::vector<std::uint16_t> constantNumbers{};
    std::uint16_t values = 1;  // x
    bool ended = false;        // at a fault step
    bool refused = false;      // the steps depend on x's digits

    bool stopped() const { return ended || refused; }
    // A number that holds x's digits differs from one x to the next: the steps cannot stand
    // for every x.
    bool joinsX() {
        refused = true;
        return false;
    }
    Operand constant(Real6 value, bool flushed, int start, int length) {
        recording.constants.push_back(
            {value, static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(length), flushed});
        constantNumbers.push_back(values);
        return values++;
    }
    static Operand variable() { return 0; }
    Operand operation(Operation operation, Operand l, Operand r, int position) {
        push(operation, l, r, values, position);
        return values++;
    }
    // A fault step writes no value: its target is never used.
    void readingFault(Operation operation, int position) {
        push(operation, 0, 0, 0, position);
        ended = true;
    }
    void push(Operation operation, Operand l, Operand r, Operand t, int position) {
        recorded.push_back({operation, 0, 0, 0, static_cast<std::uint16_t>(position)});
        left.push_back(l);
        right.push_back(r);
        target.push_back(t);
    }

    // The slots: x, the constants, then one per operation; false when they do not fit.
    bool finish(Operand result) {
        if (values > steps::slotCapacity) {
            return false;
        }
        std::vector<std::uint8_t> slotOf(values, 0);
        std::uint8_t next = 1;
        for (const std::uint16_t number : constantNumbers) {
            slotOf[number] = next++;
        }
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            if (!isFault(recorded[i].operation)) {
                slotOf[target[i]] = next++;
            }
        }
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            recorded[i].target = slotOf[target[i]];
            recorded[i].left = slotOf[left[i]];
            recorded[i].right = slotOf[right[i]];
        }
        recording.steps = std::move(recorded);
        recording.constantCount = static_cast<std::uint8_t>(recording.constants.size());
        recording.result = slotOf[result];
        return true;
    }
};

}  // namespace

Outcome readAndRun(EvaluationContext& context, std::string_view text, XColumns xColumns,
                   const RealTextForm* xForm) noexcept {
    Runner runner{context, xForm};
    Reader<Runner> r{text, runner, xColumns};
    const Real6 value = readText(r);
    if (runner.stopped()) {
        return {real6Zero, runner.fault};
    }
    return {value, {}};
}

void readAndRecord(std::string_view text, XColumns xColumns, steps::Recording& recording) noexcept {
    recording.text = text;
    Recorder recorder{recording};
    Reader<Recorder> r{text, recorder, xColumns};
    const std::uint16_t result = readText(r);
    recording.usable = !recorder.refused && recorder.finish(result);
    if (!recording.usable) {
        recording.steps.clear();
        recording.constants.clear();
    }
}

}  // namespace sixbyte::reader
