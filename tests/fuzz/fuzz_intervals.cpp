// The interval machine's soundness: on generated formulas and intervals of x, the enclosure of
// f over the interval holds f at sampled points of it, evaluated in __float128 (113 bits) from
// the same steps with the language's rules over the reals; and where the machine gives a
// derivative, the slope between two sampled points lies within it (to 2^-30 of the slope, where
// the two values differ by more than the 113-bit rounding can make up).
//
// Input: bytes 0 to 5 are one end of the interval (real6FromBytes), byte 6 how far the other
// end lies (a power of two of the first's magnitude, or of 1), byte 7 its side; every further
// byte picks one piece of the formula. Formulas that the reading does not take over (a syntax
// fault, a number joined to x) give no machine and are skipped.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "entry.h"
#include "formula.h"
#include "functions.h"
#include "fuzz_support.h"
#include "interval_machine.h"
#include "long_double.h"
#include "numtext.h"
#include "steps.h"

extern "C" {
__float128 sinq(__float128);
__float128 cosq(__float128);
__float128 logq(__float128);
__float128 expq(__float128);
__float128 sqrtq(__float128);
__float128 atanq(__float128);
__float128 truncq(__float128);
__float128 strtoflt128(const char*, char**);
}

namespace sixbyte::fuzz {
namespace {

using Quad = __float128;

constexpr std::array<std::string_view, 48> pieces{
    "X",    "X",       "+",     "-",     "*",    "/",      "^",     "(",     ")",     "1",
    "2",    "3",       "0.5",   ".1",    "7",    "1E-5",   "1E5",   "1/3",   "ABS(",  "SQRT(",
    "SIN(", "COS(",    "LN(",   "LOG(",  "EP(",  "FACT(",  "INT(",  "FRAC(", "DEG(",  "RAD(",
    "PI",   "ARCTAN(", "X^2",   "X^3",   "X^-1", "2^X",    "X^X",   "X^0.5", "(X-1)", "(X+1)",
    "X*X",  "1E12",    "1E-12", "X-1/3", "1/X",  "SIN(X)", "(0-X)", "100",
};

constexpr std::size_t headerBytes = 8;
constexpr std::size_t longestFormula = 120;

Quad quad(Real6 x) { return static_cast<Quad>(toLongDouble(x)); }

// A value, or none.
struct QuadValue {
    Quad value = 0;
    bool defined = false;
    Quad largest = 0;  // the largest magnitude met on the way: the scale of the rounding
};

QuadValue none() { return {}; }

// Whether an operation whose __float128 result is 0 had a nonzero real result: a product or
// a quotient of nonzero numbers, EP, or a power of a nonzero base (all flushed in 113 bits).
bool flushedInQuad(steps::Operation operation, const QuadValue& a, const QuadValue& b) {
    switch (operation) {
    case steps::multiplication:
        return a.value != 0 && b.value != 0;
    case steps::division:
    case steps::power:
        return a.value != 0;
    case steps::callEp:
        return true;
    default:
        return false;
    }
}
QuadValue some(Quad v) { return {v, true}; }

bool whole(Quad v) { return truncq(v) == v; }

// The real power as the language defines it (0^0 = 1, 0^e = 0, a negative base only with a
// whole exponent), without the six-byte range: 113 bits reach far beyond it.
QuadValue power(Quad b, Quad e) {
    if (b == 0) {
        return some(e == 0 ? 1 : 0);
    }
    const Quad logMagnitude = logq(b < 0 ? -b : b);
    if (e == 0) {
        return some(1);
    }
    if (b < 0 && !whole(e)) {
        return none();
    }
    const Quad y = e * logMagnitude;
    const Quad magnitude = expq(y);
    const bool odd = b < 0 && !whole(e / 2);
    return some(odd ? -magnitude : magnitude);
}

QuadValue apply(functions::Function function, Quad v) {
    using functions::Function;
    static const Quad pi = 4 * atanq(1);
    switch (function) {
    case Function::abs:
        return some(v < 0 ? -v : v);
    case Function::sqrt:
        return v < 0 ? none() : some(sqrtq(v));
    case Function::sin:
        return some(sinq(v));
    case Function::cos:
        return some(cosq(v));
    case Function::ln:
        return v <= 0 ? none() : some(logq(v));
    case Function::log:
        return v <= 0 ? none() : some(logq(v) / logq(10));
    case Function::ep:
        return some(expq(v));
    case Function::fact: {
        const Quad n = truncq(v);
        if (!(n <= 1000)) {
            return none();  // beyond 2^127 anyway (the machine gives the whole line), or NaN
        }
        if (n < 2) {
            return some(1);
        }
        Quad product = 1;
        for (int k = 2; k <= static_cast<int>(n); ++k) {
            product *= k;
        }
        return some(product);
    }
    case Function::integer:
        return some(truncq(v));
    case Function::frac:
        return some(v - truncq(v));
    case Function::deg:
        return some(180 * v / pi);
    case Function::rad:
        return some(pi * v / 180);
    case Function::pi:
        return some(pi);
    case Function::arctan:
        return some(atanq(v));
    case Function::rnd:
        break;
    }
    return none();
}

// f at x from the reading's steps, over the reals in 113 bits.
QuadValue evaluate(const steps::Recording& recording, bool negativeX, Real6 x) {
    std::array<QuadValue, steps::slotCapacity> slots{};
    Quad largest = 0;
    const Quad at = quad(x);
    slots[0] = some(negativeX ? -at : at);
    for (std::size_t i = 0; i < recording.constants.size(); ++i) {
        const steps::Constant& c = recording.constants[i];
        const std::string text =
            completeLeadingPoint(recording.text.substr(c.start - 1u, c.length));
        slots[i + 1] =
            some(readReal(text).faultPosition != 0 ? 0 : strtoflt128(text.c_str(), nullptr));
    }
    for (const steps::Step& step : recording.steps) {
        const QuadValue& a = slots[step.left];
        const QuadValue& b = slots[step.right];
        // A fault in PI's dropped operand ends the evaluation too.
        if (!a.defined || (steps::takesTwoOperands(step.operation) && !b.defined)) {
            return none();
        }
        QuadValue result;
        switch (step.operation) {
        case steps::addition:
            result = some(a.value + b.value);
            break;
        case steps::subtraction:
            result = some(a.value - b.value);
            break;
        case steps::multiplication:
            result = some(a.value * b.value);
            break;
        case steps::division:
            result = b.value == 0 ? none() : some(a.value / b.value);
            break;
        case steps::power:
            result = power(a.value, b.value);
            break;
        case steps::negation:
            result = some(-a.value);
            break;
        default:
            if (!steps::isFunction(step.operation)) {
                return none();
            }
            result = apply(steps::functionOf(step.operation), a.value);
            break;
        }
        // Beyond 2^127 the machine gives the whole line: nothing after it is checked. A nonzero
        // real value that fell below 113 bits' own range (e^-1E12 is 0 in __float128) is no
        // reference either: 0^(that) is 0 over the reals, 0^0 is 1.
        if (result.defined && (result.value > 1.7e38 || result.value < -1.7e38)) {
            return none();
        }
        if (result.defined && result.value == 0 && flushedInQuad(step.operation, a, b)) {
            return none();
        }
        const Quad magnitude = result.value < 0 ? -result.value : result.value;
        largest = std::max({largest, magnitude, a.value < 0 ? -a.value : a.value});
        slots[step.target] = result;
    }
    QuadValue result = slots[recording.result];
    result.largest = largest;
    return result;
}

std::string shown(Quad v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.20Lg", static_cast<long double>(v));
    return text;
}
std::string shown(Real6 v) { return shown(quad(v)); }

// Whether v lies in [low, high] with room for the 113-bit evaluation's own rounding.
// A sign that the operations proved beyond the ends (Interval::sign) must hold too.
bool within(Quad v, const Interval& range, Quad scale) {
    const Quad room = (scale < 0 ? -scale : scale) * 1e-28Q + 1e-60Q;
    if ((range.sign > 0 && v < -room) || (range.sign < 0 && v > room)) {
        return false;
    }
    if (!range.bounded) {
        return true;
    }
    return quad(range.low) - room <= v && v <= quad(range.high) + room;
}

}  // namespace
}  // namespace sixbyte::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sixbyte;
    using namespace sixbyte::fuzz;
    if (size < headerBytes + 1) {
        return 0;
    }
    std::string formula;
    for (std::size_t i = headerBytes; i < size && formula.size() < longestFormula; ++i) {
        formula += pieces[data[i] % pieces.size()];
    }
    formula = completeLeadingMinus(formula);
    if (formula.find("RND") != std::string::npos) {
        return 0;
    }
    // The interval: one end from the bytes, the other a power of two of its size away, both
    // of one sign.
    const Real6 first = real6FromBytes(data);
    const int shift = data[6] % 64;
    const Real6 unit = absolute(first) < wholeToReal(1) ? wholeToReal(1) : absolute(first);
    const Real6Result step = divide(unit, wholeToReal(1 << (shift % 30)));
    const Real6Result scaled =
        step.ok()
            ? multiply(step.value, makeReal6(false, real6Bias - shift / 30 * 20, real6HiddenBit))
            : step;
    if (!scaled.ok()) {
        return 0;
    }
    const Real6Result second =
        (data[7] & 1) != 0 ? add(first, scaled.value) : subtract(first, scaled.value);
    if (!second.ok()) {
        return 0;
    }
    Real6 low = std::min(first, second.value);
    Real6 high = std::max(first, second.value);
    const bool negativeX = first.negative != 0 && !isZero(first);
    if (negativeX) {
        high = std::min(high, real6Zero);
    } else {
        low = std::max(low, real6Zero);
        high = std::max(high, real6Zero);
    }
    if (negativeX && low > high) {
        return 0;
    }
    const PreparedFormula prepared(formula);
    const steps::Recording& recording = steps::recordingOf(prepared, negativeX);
    const intervals::IntervalReading reading = intervals::readyReading(recording, negativeX);
    if (reading.refusal != intervals::Refusal::none) {
        return 0;
    }
    const intervals::FormulaEnclosure f =
        intervals::encloseFormula(reading, {low, high, true}, true);
    // Points: the ends and seven between them.
    std::array<Real6, 9> points{low, high};
    const Real6Result width = subtract(high, low);
    for (std::size_t i = 2; i < points.size(); ++i) {
        const Real6 share = makeReal6(false, real6Bias - static_cast<int>(i) + 1,
                                      real6HiddenBit | (std::uint64_t{data[i % 6]} << 30));
        const Real6Result offset = multiply(width.value, share);
        const Real6Result point = add(low, offset.value);
        points[i] =
            width.ok() && offset.ok() && point.ok() && point.value <= high ? point.value : low;
    }
    std::array<QuadValue, 9> values{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        values[i] = evaluate(recording, negativeX, points[i]);
        if (!values[i].defined || f.value.empty) {
            continue;
        }
        require(within(values[i].value, f.value.value, values[i].largest),
                "the enclosure misses f at a point",
                formula + " over " + shown(low) + " " + shown(high) + " at " + shown(points[i]) +
                    " f " + shown(values[i].value) + " enclosure " + shown(f.value.value.low) +
                    " " + shown(f.value.value.high));
    }
    // The slope between two points lies within the derivative's enclosure.
    if (f.derivative.bounded && f.value.gap == Gap::none) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (!values[i].defined || !values[i + 1].defined || points[i] == points[i + 1]) {
                continue;
            }
            // A slope from values that differ in their last 113-bit places is mostly rounding:
            // a long chain of powers magnifies it. Only differences above 2^-40 of the largest
            // magnitude count, and the slope is held to 2^-30 of itself.
            const Quad largest = std::max(values[i].largest, values[i + 1].largest);
            const Quad rise = values[i + 1].value - values[i].value;
            if ((rise < 0 ? -rise : rise) < largest * 0x1p-40Q) {
                continue;
            }
            const Quad run = quad(points[i + 1]) - quad(points[i]);
            const Quad slope = rise / run;
            const Quad scale = slope * 0x1p-30Q / 1e-28Q;
            require(within(slope, f.derivative, scale), "the derivative's enclosure misses a slope",
                    formula + " over " + shown(low) + " " + shown(high) + " slope " + shown(slope) +
                        " between " + shown(points[i]) + " " + shown(points[i + 1]) +
                        " derivative " + shown(f.derivative.low) + " " + shown(f.derivative.high));
        }
    }
    return 0;
}
