// Number texts that read back exactly: the bounds of the zerofind commands.
//
// readReal gathers the digits D of a text into a Real6 and scales them by 10^P, P being the
// exponent less the number of fraction digits. For a fixed P that value never decreases as D
// grows, so the D that reads back as x (if there is one for that P and digit count) is found
// by halving the range of D. Texts with the same D and P read the same wherever the point
// stands, so the one found can then be written in the fixed form.
#include <cstdint>

#include "curveplot.h"
#include "numtext.h"
#include "text_forms.h"
#include "wide_whole.h"

namespace sixbyte::curveplot {
namespace {

constexpr int mostDigits = 17;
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

// D x 10^P as "d.dddE+X"; every digit of D is kept, trailing zeros too.
std::string exponentialText(std::uint64_t digits, int power) {
    const std::string shown = std::to_string(digits);
    const int exponent = static_cast<int>(shown.size()) - 1 + power;
    std::string text(1, shown[0]);
    if (shown.size() > 1) {
        text += '.';
        text.append(shown, 1);
    }
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

// D x 10^P with the point placed and no exponent (P <= 0).
std::string fixedText(std::uint64_t digits, int power) {
    std::string shown = std::to_string(digits);
    const int fraction = -power;
    if (fraction == 0) {
        return shown;
    }
    if (static_cast<int>(shown.size()) <= fraction) {
        shown.insert(0, static_cast<std::size_t>(fraction) + 1 - shown.size(), '0');
    }
    shown.insert(shown.size() - static_cast<std::size_t>(fraction), 1, '.');
    return shown;
}

// The Real6 that readReal gives for D x 10^P; nothing when it refuses (beyond the range).
std::optional<Real6> readBack(std::uint64_t digits, int power) {
    const ReadRealResult read = readReal(exponentialText(digits, power));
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

bool readsAs(std::string_view text, Real6 x) {
    const ReadRealResult read = readReal(text);
    return read.faultPosition == 0 && read.value == x && read.value.negative == x.negative;
}

// The text to show for D x 10^P, which reads back as the magnitude m.
std::string shownText(std::uint64_t digits, int power, Real6 magnitude) {
    const int exponent = static_cast<int>(std::to_string(digits).size()) - 1 + power;
    if (exponent >= smallestFixedExponent && exponent < firstExponentialExponent) {
        if (power <= 0) {
            return fixedText(digits, power);
        }
        // Zeros appended change the digits gathered, so this form must be read once more.
        std::string whole =
            std::to_string(digits) + std::string(static_cast<std::size_t>(power), '0');
        if (readsAs(whole, magnitude)) {
            return whole;
        }
    }
    return exponentialText(digits, power);
}

}  // namespace

std::string boundText(Real6 x) {
    if (isZero(x)) {
        return "0";
    }
    const Real6 magnitude = absolute(x);
    const std::string substituted = compactRealText(magnitude, 17, -1);
    const int exponent = decimalExponent(x);
    std::optional<std::string> sameSubstitution;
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
                const std::string text = shownText(digits, power, magnitude);
                return x.negative ? "-" + text : text;
            }
            if (!sameSubstitution && compactRealText(*value, 17, -1) == substituted) {
                sameSubstitution = shownText(digits, power, *value);
            }
        }
    }
    // No text reads as x; the neighbour found writes the same text in place of X, so f is
    // evaluated there exactly as at x.
    const std::string text = sameSubstitution.value_or(substituted);
    return x.negative ? "-" + text : text;
}

std::string shellWord(std::string_view formula) {
    std::string word = "'";
    for (const char c : formula) {
        if (c == '\'') {
            word += "'\\''";
        } else {
            word += c;
        }
    }
    word += '\'';
    return word;
}

}  // namespace sixbyte::curveplot
