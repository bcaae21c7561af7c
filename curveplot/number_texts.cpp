// Number texts: the decimals of the bounds, written, read back and compared exactly.
//
// readReal gathers the digits D of a text into a Real6 and scales them by 10^P, P being the
// exponent less the number of fraction digits. For a fixed P that value never decreases as D
// grows, so the D that reads back as x (if there is one for that P and digit count) is found
// by halving the range of D. Texts with the same D and P read the same wherever the point
// stands, so the one found can then be written in the fixed form.
#include "number_texts.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "methods.h"
#include "numtext.h"
#include "text_forms.h"
#include "wide_whole.h"

namespace sixbyte::curveplot {
namespace {

constexpr int mostDigits = 17;
constexpr int usualDigits = 11;
// Magnitudes from 10^smallestFixedExponent to below 10^firstExponentialExponent are written
// in the fixed form.
constexpr int smallestFixedExponent = -6;
constexpr int firstExponentialExponent = 12;

// The decimal exponent of |x| as the 11-digit exponential form shows it (x not zero).
int decimalExponent(Real6 x) {
    const RealTextForm exponential = realTextForm(absolute(x), 17, -1);
    const std::string_view form = exponential.text();
    const std::string_view exponent = form.substr(form.size() - 3);
    const int magnitude = (exponent[1] - '0') * 10 + (exponent[2] - '0');
    return exponent[0] == '-' ? -magnitude : magnitude;
}

// The Real6 that readReal gives for D x 10^P; nothing when it refuses (beyond the range).
std::optional<Real6> readBack(std::uint64_t digits, int power) {
    const ReadRealResult read = readReal(decimalText({false, digits, power, true}));
    if (read.faultPosition != 0) {
        return std::nullopt;
    }
    return read.value;
}

// magnitude / 10^P rounded down to a whole number, within one of it; nothing when that is
// 2^64 or more, or 0. The magnitude is s * 2^k with s its 40-bit significand; the product or
// quotient is formed in 128 bits, and bits that would overflow are dropped on the way (each
// drop lowers the value by less than 2^-119 of it).
std::optional<std::uint64_t> estimateDigits(Real6 magnitude, int power) {
    using Wide = WideWhole;
    constexpr int widest = 120;            // bits kept while multiplying
    constexpr int largestExactPower = 38;  // 10^38 < 2^127
    Wide value = magnitude.significand;
    int shift = magnitude.exponent - real6Bias - (real6SignificandBits - 1);
    if (power >= 0) {
        if (power > largestExactPower) {
            return std::nullopt;
        }
        Wide divisor = 1;
        for (int i = 0; i < power; ++i) {
            divisor *= 10;
        }
        if (shift >= 0) {
            value <<= shift;  // below 2^(40 + 87)
            shift = 0;
        }
        value /= divisor;
    } else {
        for (int i = 0; i < -power; ++i) {
            value *= 10;
            while (value >> widest != 0) {
                value >>= 1;
                ++shift;
            }
        }
    }
    if (shift < 0) {
        value = shift <= -128 ? 0 : value >> -shift;
    } else if (shift > 0) {
        if (shift >= 64 || value >> (64 - shift) != 0) {
            return std::nullopt;
        }
        value <<= shift;
    }
    if (value == 0 || value >> 64 != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(value);
}

// The smallest D from 1 to limit - 1 whose value D x 10^P is not below the magnitude (limit
// when there is none). The search starts in a narrow window around an estimate; the window is
// used only when it is seen to hold the answer, so the result is that of a search over the
// whole range.
std::uint64_t firstNotBelow(Real6 magnitude, int power, std::uint64_t limit) {
    auto notBelow = [&](std::uint64_t digits) {
        const std::optional<Real6> value = readBack(digits, power);
        return !value || *value >= magnitude;
    };
    std::uint64_t low = 1;
    std::uint64_t high = limit;  // stands for "beyond"
    const std::optional<std::uint64_t> estimate = estimateDigits(magnitude, power);
    if (estimate && *estimate >= 3 && *estimate < limit - 3) {
        const std::uint64_t centre = *estimate;
        if (!notBelow(centre - 2) && notBelow(centre + 2)) {
            low = centre - 1;
            high = centre + 2;
        }
    }
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (notBelow(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// D x 10^P as the shortest decimal writes it: fixed where its zeros, written out, still read
// as the magnitude m.
Decimal shownDecimal(std::uint64_t digits, int power, Real6 magnitude) {
    Decimal shown{false, digits, power};
    if (power > 0) {
        const ReadRealResult read = readReal(decimalText(shown));
        shown.exponentForm = read.faultPosition != 0 || !(read.value == magnitude);
    }
    return shown;
}

// A number digits * 10^ten * 2^two with its sign, compared exactly: a Real6 is its significand
// times a power of two, a printed bound its digits times a power of ten.
struct Exact {
    bool negative = false;
    std::uint64_t digits = 0;
    int ten = 0;
    int two = 0;
};

Exact exactOf(Real6 x) {
    if (isZero(x)) {
        return {};
    }
    return {x.negative != 0, x.significand, 0,
            static_cast<int>(x.exponent) - real6Bias - (real6SignificandBits - 1)};
}

Exact exactOf(const Decimal& bound) {
    return {bound.negative && bound.digits != 0, bound.digits, bound.power, 0};
}

// A whole number in 32-bit words, least significant first, in fixed room (no allocation: the
// bounds of every printed command are compared many times). A decimal's digits (64 bits) times
// 10^ten (at most about 10^100) times 2^two (at most about 2^300) fit.
struct Whole {
    std::array<std::uint32_t, 32> words{};
    std::size_t size = 0;
};

void multiplySmall(Whole& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n.size; ++i) {
        const std::uint64_t product = std::uint64_t{n.words[i]} * factor + carry;
        n.words[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        assert(n.size < n.words.size());
        n.words[n.size++] = static_cast<std::uint32_t>(carry);
    }
}

// digits * 10^ten * 2^two for ten, two >= 0.
Whole wholeOf(std::uint64_t digits, int ten, int two) {
    Whole n;
    n.words[0] = static_cast<std::uint32_t>(digits);
    n.words[1] = static_cast<std::uint32_t>(digits >> 32);
    n.size = 2;
    for (; ten >= 9; ten -= 9) {
        multiplySmall(n, 1000000000);
    }
    for (; ten > 0; --ten) {
        multiplySmall(n, 10);
    }
    // Whole words of 2^two first: the words move up.
    const auto shift = static_cast<std::size_t>(two / 32);
    assert(n.size + shift <= n.words.size());
    std::copy_backward(n.words.begin(), n.words.begin() + static_cast<std::ptrdiff_t>(n.size),
                       n.words.begin() + static_cast<std::ptrdiff_t>(n.size + shift));
    std::fill(n.words.begin(), n.words.begin() + static_cast<std::ptrdiff_t>(shift), 0);
    n.size += shift;
    for (two %= 32; two > 0; two -= std::min(two, 16)) {
        multiplySmall(n, std::uint32_t{1} << std::min(two, 16));
    }
    while (n.size > 0 && n.words[n.size - 1] == 0) {
        --n.size;
    }
    return n;
}

int compareWhole(const Whole& a, const Whole& b) {
    if (a.size != b.size) {
        return a.size < b.size ? -1 : 1;
    }
    for (std::size_t i = a.size; i-- > 0;) {
        if (a.words[i] != b.words[i]) {
            return a.words[i] < b.words[i] ? -1 : 1;
        }
    }
    return 0;
}

// -1, 0 or 1 as a is below, equal to or above b.
int compareExact(const Exact& a, const Exact& b) {
    const bool aZero = a.digits == 0;
    const bool bZero = b.digits == 0;
    if (aZero || bZero || a.negative != b.negative) {
        const int aSign = aZero ? 0 : a.negative ? -1 : 1;
        const int bSign = bZero ? 0 : b.negative ? -1 : 1;
        return aSign < bSign ? -1 : aSign > bSign ? 1 : 0;
    }
    // Negative powers move to the other side as factors.
    const Whole left = wholeOf(a.digits, std::max(a.ten, 0) + std::max(-b.ten, 0),
                               std::max(a.two, 0) + std::max(-b.two, 0));
    const Whole right = wholeOf(b.digits, std::max(b.ten, 0) + std::max(-a.ten, 0),
                                std::max(b.two, 0) + std::max(-a.two, 0));
    const int order = compareWhole(left, right);
    return a.negative ? -order : order;
}

// -1, 0 or 1 as the decimal is below, at or above x.
int compareNumbers(const Decimal& a, Real6 b) { return compareExact(exactOf(a), exactOf(b)); }

// |x| rounded to count significant digits, away from zero (up) or toward it: the nearest such
// decimal proven to lie on that side of |x|.
Decimal roundedMagnitude(Real6 magnitude, int count, bool up) {
    if (isZero(magnitude)) {
        return {};
    }
    // The 11 digits of the exponential form, within half a unit of their last place.
    const RealTextForm form = realTextForm(magnitude, elevenDigitWidth, exponentialForm);
    const int power = form.shownPower + usualDigits - count;
    std::uint64_t digits = form.shownDigits;
    for (int i = count; i < usualDigits; ++i) {
        digits /= 10;
    }
    for (int i = usualDigits; i < count; ++i) {
        digits *= 10;
    }
    // On the asked side of the magnitude, compared exactly.
    const auto holds = [&](std::uint64_t candidate) {
        const int order = compareNumbers(Decimal{false, candidate, power}, magnitude);
        return up ? order >= 0 : order <= 0;
    };
    constexpr int mostSteps = 400;
    if (up) {
        for (int i = 0; i < mostSteps && !holds(digits); ++i) {
            ++digits;
        }
        for (int i = 0; i < mostSteps && digits > 0 && holds(digits - 1); ++i) {
            --digits;
        }
    } else {
        for (int i = 0; i < mostSteps && digits > 0 && !holds(digits); ++i) {
            --digits;
        }
        for (int i = 0; i < mostSteps && holds(digits + 1); ++i) {
            ++digits;
        }
    }
    return {false, digits, power};
}

// The decimal an exponential number text writes ("5.6295179998E-05").
Decimal decimalOf(std::string_view text) {
    Decimal decimal{false, 0, 0, true};
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            decimal.power = 0;
            continue;
        }
        if (text[i] >= '0' && text[i] <= '9') {
            decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
            --decimal.power;
        }
    }
    int exponent = 0;
    for (std::size_t j = i + 2; j < text.size(); ++j) {
        exponent = exponent * 10 + (text[j] - '0');
    }
    decimal.power += i + 1 < text.size() && text[i + 1] == '-' ? -exponent : exponent;
    return decimal;
}

}  // namespace

std::string decimalText(const Decimal& decimal) {
    std::uint64_t digits = decimal.digits;
    int power = decimal.power;
    if (digits == 0) {
        return "0";
    }
    const std::string shown = std::to_string(digits);
    const int exponent = static_cast<int>(shown.size()) - 1 + power;
    std::string text = decimal.negative ? "-" : "";
    if (!decimal.exponentForm && exponent >= smallestFixedExponent &&
        exponent < firstExponentialExponent) {
        if (power >= 0) {
            return text + shown + std::string(static_cast<std::size_t>(power), '0');
        }
        const auto fraction = static_cast<std::size_t>(-power);
        std::string fixed = shown;
        if (fixed.size() <= fraction) {
            fixed.insert(0, fraction + 1 - fixed.size(), '0');
        }
        fixed.insert(fixed.size() - fraction, 1, '.');
        return text + fixed;
    }
    text += shown.substr(0, 1);
    if (shown.size() > 1) {
        text += '.';
        text.append(shown, 1);
    }
    return text + (exponent < 0 ? "E-" : "E+") +
           std::to_string(exponent < 0 ? -exponent : exponent);
}

Real6 readDecimal(const Decimal& decimal) { return readReal(decimalText(decimal)).value; }

Interval decimalValue(const Decimal& decimal) {
    const Interval magnitude = decimalInterval(decimal.digits, decimal.power);
    return decimal.negative ? intervalNegate(magnitude) : magnitude;
}

int compareDecimal(const Decimal& decimal, Real6 x) { return compareNumbers(decimal, x); }

Decimal roundedDecimal(Real6 x, int count, bool up) {
    const bool negative = x.negative != 0 && !isZero(x);
    Decimal bound = roundedMagnitude(absolute(x), count, negative ? !up : up);
    bound.negative = negative && bound.digits != 0;
    while (bound.digits != 0 && bound.digits % 10 == 0) {  // "0.8", not "0.80"
        bound.digits /= 10;
        ++bound.power;
    }
    return bound;
}

Decimal shortestDecimal(Real6 x) {
    if (isZero(x)) {
        return {};
    }
    const Real6 magnitude = absolute(x);
    const std::string substituted = compactRealText(magnitude, 17, -1);
    const int exponent = decimalExponent(x);
    std::optional<Decimal> sameSubstitution;
    std::uint64_t limit = 1;  // 10^digitCount
    for (int digitCount = 1; digitCount <= mostDigits; ++digitCount) {
        limit *= 10;
        const int power = exponent - digitCount + 1;
        const std::uint64_t low = firstNotBelow(magnitude, power, limit);
        // low reads as the magnitude or as the value just above it, low - 1 as one below it.
        for (const std::uint64_t digits : {low, low - 1}) {
            const std::optional<Real6> value =
                digits > 0 && digits < limit ? readBack(digits, power) : std::nullopt;
            if (!value) {
                continue;
            }
            if (*value == magnitude) {
                Decimal shown = shownDecimal(digits, power, magnitude);
                shown.negative = x.negative != 0;
                return shown;
            }
            if (!sameSubstitution && compactRealText(*value, 17, -1) == substituted) {
                sameSubstitution = shownDecimal(digits, power, *value);
            }
        }
    }
    // No text reads as x; the neighbour found writes the same text in place of X, so f is
    // evaluated there exactly as at x.
    Decimal shown = sameSubstitution.value_or(decimalOf(substituted));
    shown.negative = x.negative != 0;
    return shown;
}

std::string boundText(Real6 x) { return decimalText(shortestDecimal(x)); }

bool widelySpaced(Real6 x) {
    const Real6Result next = nextUp(absolute(x));
    return !next.ok() || subtract(next.value, absolute(x)).value > rootIntervalTolerance();
}

}  // namespace sixbyte::curveplot
