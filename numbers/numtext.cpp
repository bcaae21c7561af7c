#include "numtext.h"
#include "text_forms.h"
#include "wide_whole.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

#include "numtext_internal.h"
#include "powers_of_ten.h"
#include "round_pack.h"

namespace sixbyte {
namespace {

using Wide = WideWhole;

// Scaling by 10^n, |n| up to 38, uses the table powersOfTen below.
constexpr int largestScalePower = 38;

// Reading a real: the exponent X, the power P = X - F, and the power below which the digits
// are scaled in two steps.
constexpr std::int64_t largestReadExponent = 63;
constexpr std::int64_t smallestReadPower = -74;
constexpr std::int64_t largestReadPower = 38;
constexpr int smallestOneStepPower = -36;

// Digits gathered below this bound are exact both as an integer and as a Real6.
constexpr std::uint64_t exactGatherBound = std::uint64_t{1} << real6SignificandBits;

// Whole numbers: a decimal text whose digits so far exceed this takes no further digit; a
// hexadecimal text has at most this many digits from its first one that is not 0.
constexpr std::int64_t decimalGatherLimit = 268435455;
constexpr int hexDigitLimit = 8;

// Text forms: at most 11 significant digits and 11 decimals are shown; a twelfth digit decides
// the rounding. The exponential form has n digits and six more characters (sign, point, "E",
// exponent sign, two exponent digits), n from 2 to 11.
constexpr int largestShownDigits = 11;
constexpr int examinedDigits = largestShownDigits + 1;
constexpr int smallestExponentialDigits = 2;
constexpr int exponentialFrameLength = 6;

// The first guess of the decimal exponent from the exponent byte e:
// floor(((e - 128) * 77 + 5) / 256), 77 / 256 standing for log10(2).
constexpr int exponentGuessCentre = 128;
constexpr int exponentGuessFactor = 77;
constexpr int exponentGuessOffset = 5;
constexpr int exponentGuessShift = 8;  // a division by 256

// A power of ten and, for dividing by it, r = ceil(2^122 / m) of its significand m. For any
// A below 2^40, floor(A * r / 2^80) is the quotient floor(A * 2^42 / m) that division forms:
// with r * m = 2^122 + e, 0 <= e < m <= 2^40, A * 2^42 * r / 2^122 exceeds A * 2^42 / m by
// A * 2^42 * e / (m * 2^122) < 1 / m, too little to reach the next whole number.
struct PowerOfTen {
    Real6 value;
    Wide reciprocal = 0;  // below 2^84: m is at least 2^39
};
constexpr int reciprocalBits = 122;
constexpr int quotientExtraBits = 42;  // as division forms it (real6.cpp)

using PowerTable = std::array<PowerOfTen, largestScalePower + 1>;

// Entry n is T(q) multiplied by ten r times, each product rounded, n = 4q + r, T(q) the Real6
// nearest to 10^(4q); generated, so that no first call has to build it.
constexpr PowerTable powersOfTen = [] {
    PowerTable table{};
    static_assert(std::size(powerOfTenFields) == table.size());
    for (std::size_t n = 0; n < table.size(); ++n) {
        const PowerOfTenFields& fields = powerOfTenFields[n];
        table[n].value.significand = fields.significand & real6SignificandMask;
        table[n].value.exponent = fields.exponent;
        table[n].reciprocal = Wide{fields.reciprocalHigh} << 64 | fields.reciprocalLow;
    }
    return table;
}();

// value / power as divide gives it, the quotient formed by the reciprocal.
Real6Result divideByPower(Real6 value, const PowerOfTen& power) {
    if (isZero(value)) {
        return {real6Zero, Real6Status::ok};
    }
    const auto quotient = static_cast<std::uint64_t>((Wide{value.significand} * power.reciprocal) >>
                                                     (reciprocalBits - quotientExtraBits));
    return detail::roundAndPack(value.negative != power.value.negative, quotient,
                                value.exponent - power.value.exponent - quotientExtraBits);
}

int positionOf(std::size_t index) { return static_cast<int>(index + 1); }

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit, -1 for any other character.
int hexDigitValue(char c) {
    if (isDecimalDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::size_t skipLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    return i;
}

// A whole number as both readers see it: an optional sign, then decimal digits or "$" and
// hexadecimal digits. Scanning stops at the first character that cannot continue the digits;
// whether the text may go on is the caller's matter.
struct WholeScan {
    std::int64_t value = 0;  // a decimal value is not range-checked here
    std::size_t next = 0;    // index just after the digits
    int faultPosition = 0;
};

WholeScan scanWhole(std::string_view text, std::size_t start) {
    WholeScan scan;
    std::size_t i = start;
    const std::size_t end = text.size();
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const bool hexadecimal = i < end && text[i] == '$';
    if (hexadecimal) {
        ++i;
    }
    if (i == end) {
        scan.faultPosition = positionOf(end);
        return scan;
    }
    if (hexadecimal) {
        if (hexDigitValue(text[i]) < 0) {
            scan.faultPosition = positionOf(i);
            return scan;
        }
        std::uint32_t bits = 0;
        int significantDigits = 0;
        for (; i < end && hexDigitValue(text[i]) >= 0; ++i) {
            const int digit = hexDigitValue(text[i]);
            if (significantDigits > 0 || digit != 0) {
                if (++significantDigits > hexDigitLimit) {
                    scan.faultPosition = positionOf(i);
                    return scan;
                }
            }
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        // The bits are a two's-complement number; "-" negates it the same way.
        if (negative) {
            bits = 0u - bits;
        }
        scan.value = std::bit_cast<std::int32_t>(bits);
    } else {
        if (!isDecimalDigit(text[i])) {
            scan.faultPosition = positionOf(i);
            return scan;
        }
        std::int64_t magnitude = 0;
        for (; i < end && isDecimalDigit(text[i]); ++i) {
            if (magnitude > decimalGatherLimit) {
                scan.faultPosition = positionOf(i);
                return scan;
            }
            magnitude = magnitude * 10 + (text[i] - '0');
        }
        scan.value = negative ? -magnitude : magnitude;
    }
    scan.next = i;
    return scan;
}

// The digits D of a real, gathered as D := D * 10 + digit in Real6 steps. While D stays
// below 2^40 every such step is exact, so D is kept as an integer until a step would reach
// 2^40; from then on the steps are rounded Real6 operations.
struct GatheredDigits {
    std::uint64_t exact = 0;
    Real6 rounded;
    bool beyondExact = false;
};

// Adds one digit; false when a step would exceed the largest Real6.
bool gatherDigit(GatheredDigits& digits, int digit) {
    if (!digits.beyondExact) {
        const std::uint64_t next = digits.exact * 10 + static_cast<std::uint64_t>(digit);
        if (next < exactGatherBound) {
            digits.exact = next;
            return true;
        }
        digits.rounded = detail::assumeOk(nearestToWhole(digits.exact));  // below 2^40
        digits.beyondExact = true;
    }
    const Real6Result shifted = multiply(digits.rounded, wholeToReal(10));
    if (!shifted.ok()) {
        return false;
    }
    const Real6Result sum = add(shifted.value, wholeToReal(digit));
    digits.rounded = sum.value;
    return sum.ok();
}

Real6 gatheredValue(const GatheredDigits& digits) {
    if (digits.beyondExact) {
        return digits.rounded;
    }
    return detail::assumeOk(nearestToWhole(digits.exact));  // below 2^40: exact
}

// A real text as read: sign, digits D, fraction digit count F and exponent X, or the position
// of the first fault met from left to right.
struct RealScan {
    bool negative = false;
    GatheredDigits digits;
    std::int64_t fractionDigits = 0;
    std::int64_t exponent = 0;
    int faultPosition = 0;
    int endPosition = 0;  // just after the number, that is one past the text
};

RealScan scanReal(std::string_view text) {
    RealScan scan;
    const std::size_t end = text.size();
    std::size_t i = skipLeadingBlanks(text);
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        scan.negative = text[i] == '-';
        ++i;
    }
    const std::size_t integerStart = i;
    for (; i < end && isDecimalDigit(text[i]); ++i) {
        if (!gatherDigit(scan.digits, text[i] - '0')) {
            scan.faultPosition = positionOf(i + 1);
            return scan;
        }
    }
    const bool hasPoint = i < end && text[i] == '.';
    if (i == integerStart && !hasPoint) {  // without integer digits the point is required
        scan.faultPosition = positionOf(i);
        return scan;
    }
    if (hasPoint) {
        for (++i; i < end && isDecimalDigit(text[i]); ++i) {
            if (!gatherDigit(scan.digits, text[i] - '0')) {
                scan.faultPosition = positionOf(i + 1);
                return scan;
            }
            ++scan.fractionDigits;
        }
    }
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        const WholeScan exponent = scanWhole(text, i + 1);
        if (exponent.faultPosition != 0) {
            scan.faultPosition = exponent.faultPosition;
            return scan;
        }
        scan.exponent = exponent.value;
        i = exponent.next;
    }
    if (i < end) {
        scan.faultPosition = positionOf(i);
        return scan;
    }
    scan.endPosition = positionOf(end);
    return scan;
}

ReadRealResult refusedReal(int position) { return {real6Zero, position}; }

// The digits D scaled by the power P (-74 to 38) as reading does: below 10^-36 in two steps,
// with the flags of both.
Real6Result scaledDigits(Real6 digits, int power) {
    Real6Result value{digits, Real6Status::ok};
    if (power < smallestOneStepPower) {
        value = scaleByPowerOfTen(value.value, smallestOneStepPower);
        power -= smallestOneStepPower;
    }
    if (power != 0) {  // scaling by 10^0 multiplies by 1, which changes nothing
        const std::uint8_t earlier = value.flags;
        value = scaleByPowerOfTen(value.value, power);
        value.flags |= earlier;
    }
    return value;
}

// 10^n for n = 0 ... 12, the powers that the first twelve digits of a value span.
constexpr std::array<std::uint64_t, examinedDigits + 1> wholePowersOfTen = [] {
    std::array<std::uint64_t, examinedDigits + 1> powers{};
    powers[0] = 1;
    for (std::size_t n = 1; n < powers.size(); ++n) {
        powers[n] = powers[n - 1] * 10;
    }
    return powers;
}();

// For elevenDigitValue between 1 and 8: 5^10, and ceil(2^95 / 5^10), which is below 2^72.
constexpr std::uint64_t shownScale = 9765625;
constexpr WideWhole shownReciprocal = ((WideWhole{1} << 95) + shownScale - 1) / shownScale;

// "00", "01", ..., "99": the text of a pair of digits.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// |x| = d1.d2d3... * 10^exponent: leading holds the first twelve digits d1 ... d12 of the exact
// expansion of the scaled value s (see decimalDigitsOf) as one whole number, from 10^11 to
// 10^12 - 1, and 0 for zero.
struct DecimalDigits {
    std::uint64_t leading = 0;
    int exponent = 0;
};

DecimalDigits decimalDigitsOf(Real6 x) {
    DecimalDigits out;
    if (isZero(x)) {
        return out;
    }
    out.exponent = std::max(
        // floor(... / 256): the shift of a negative number rounds towards minus infinity.
        ((static_cast<int>(x.exponent) - exponentGuessCentre) * exponentGuessFactor +
         exponentGuessOffset) >>
            exponentGuessShift,
        -largestScalePower);
    // Scaling by 10^0 would multiply by 1, which changes nothing.
    // The guess brings |x| to within a factor of ten of 1, so the scaling stays in range.
    Real6 s = out.exponent == 0 ? absolute(x)
                                : detail::assumeOk(scaleByPowerOfTen(absolute(x), -out.exponent));
    if (s.exponent < real6Bias) {  // s below 1
        s = detail::assumeOk(multiply(s, wholeToReal(10)));
        --out.exponent;
    }
    // Now 1 <= s < 10, so s = significand / 2^fractionBits with 36 to 39 fraction bits, and
    // its first twelve digits are floor(s * 10^11), exactly (a product of 77 bits at most).
    const int fractionBits = real6Bias + (real6SignificandBits - 1) - s.exponent;
    assert(fractionBits >= 36 && fractionBits <= 39);
    out.leading = static_cast<std::uint64_t>(
        (Wide{s.significand} * wholePowersOfTen[examinedDigits - 1]) >> fractionBits);
    assert(out.leading >= wholePowersOfTen[examinedDigits - 1] &&
           out.leading < wholePowersOfTen[examinedDigits]);
    return out;
}

// Digit `index` (0 for d1) of the twelve; 0 outside them.
int digitAt(const DecimalDigits& digits, int index) {
    if (index < 0 || index >= examinedDigits) {
        return 0;
    }
    return static_cast<int>(digits.leading /
                            wholePowersOfTen[static_cast<std::size_t>(examinedDigits - 1 - index)] %
                            10);
}

// Keeps the first `used` digits rounded half up on the next one and sets the others to 0; a
// carry out of the first digit (possible also when no digit is used) leaves a single 1 and
// raises the exponent. With `used` below 0 every digit becomes 0.
void roundToDigits(DecimalDigits& digits, int used) {
    if (used < 0) {
        digits.leading = 0;
        return;
    }
    // The dropped digits are worth rest, in units of the last kept digit's place `unit`; the
    // first dropped digit is 5 or more exactly when rest is at least unit / 2.
    const std::uint64_t unit = wholePowersOfTen[static_cast<std::size_t>(examinedDigits - used)];
    const std::uint64_t rest = digits.leading % unit;
    digits.leading -= rest;
    if (2 * rest >= unit) {
        digits.leading += unit;
        if (digits.leading == wholePowersOfTen[examinedDigits]) {  // every kept digit was 9
            digits.leading = wholePowersOfTen[examinedDigits - 1];
            ++digits.exponent;
        }
    }
}

}  // namespace

std::string completeLeadingPoint(std::string_view text) noexcept {
    std::string completed;
    if (!text.empty() && text.front() == '.') {
        completed.reserve(text.size() + 1);
        completed += '0';
    }
    completed += text;
    return completed;
}

Real6Result scaleByPowerOfTen(Real6 value, int power) noexcept {
    assert(power >= -largestScalePower && power <= largestScalePower);
    const PowerOfTen& factor = powersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)];
    return power >= 0 ? multiply(value, factor.value) : divideByPower(value, factor);
}

Real6Result readDigits(std::uint64_t digits, int power) noexcept {
    assert(digits < exactGatherBound && power >= smallestReadPower && power <= largestReadPower);
    return scaledDigits(detail::exactWhole(false, digits), power);  // below 2^40
}

Real6 powerOfTen(int power) noexcept {
    // 10^38 lies below the largest Real6 and 10^-38 above the smallest.
    return detail::assumeOk(scaleByPowerOfTen(wholeToReal(1), power));
}

ReadRealResult readReal(std::string_view text) noexcept {
    const RealScan scan = scanReal(text);
    if (scan.faultPosition != 0) {
        return refusedReal(scan.faultPosition);
    }
    if (scan.exponent < -largestReadExponent || scan.exponent > largestReadExponent) {
        return refusedReal(scan.endPosition);
    }
    const std::int64_t power = scan.exponent - scan.fractionDigits;
    if (power < smallestReadPower || power > largestReadPower) {
        return refusedReal(scan.endPosition);
    }
    const Real6Result value = scaledDigits(gatheredValue(scan.digits), static_cast<int>(power));
    if (!value.ok()) {
        return refusedReal(scan.endPosition);
    }
    const bool negative = scan.negative && !isZero(value.value);  // "-0" reads without sign
    return {negative ? negate(value.value) : value.value, 0,
            static_cast<std::uint8_t>(value.flags & real6Underflow)};
}

ReadWholeResult readWholeNumber(std::string_view text) noexcept {
    const WholeScan scan = scanWhole(text, skipLeadingBlanks(text));
    if (scan.faultPosition != 0) {
        return {0, scan.faultPosition};
    }
    if (scan.next < text.size() || scan.value < INT32_MIN || scan.value > INT32_MAX) {
        return {0, positionOf(scan.next)};
    }
    return {static_cast<std::int32_t>(scan.value), 0};
}

namespace {

void put(RealTextForm& form, char c) { form.chars[form.length++] = c; }
void putDigit(RealTextForm& form, const DecimalDigits& digits, int index) {
    put(form, static_cast<char>('0' + digitAt(digits, index)));
}

// The fixed form: the sign, the whole digits (or 0) and the given places.
[[gnu::always_inline]] inline void writeFixed(RealTextForm& form, Real6 x, DecimalDigits& digits,
                                              std::int16_t decimals) {
    const int places = std::min<int>(decimals, largestShownDigits);
    roundToDigits(digits, std::min(places + digits.exponent + 1, largestShownDigits));
    if (x.negative) {
        put(form, '-');
    }
    if (digits.exponent < 0) {
        put(form, '0');
    } else {
        for (int i = 0; i <= digits.exponent; ++i) {
            putDigit(form, digits, i);
        }
    }
    if (places > 0) {
        put(form, '.');
        // Decimal place j holds digit E + 1 + j; for E below 0 the first -E - 1 are zeros.
        for (int j = 0; j < places; ++j) {
            putDigit(form, digits, digits.exponent + 1 + j);
        }
    }
}

// The exponential form of as many digits as the width allows: sign or blank, d.ddd, E, the
// exponent's sign and two digits.
[[gnu::always_inline]] inline void writeExponential(RealTextForm& form, Real6 x,
                                                    DecimalDigits& digits, std::int16_t width) {
    const int shown =
        std::clamp(width - exponentialFrameLength, smallestExponentialDigits, largestShownDigits);
    roundToDigits(digits, shown);
    // The shown digits as one whole number, written from its last digit back to the point.
    form.shownDigits =
        digits.leading / wholePowersOfTen[static_cast<std::size_t>(examinedDigits - shown)];
    form.shownPower = digits.exponent - (shown - 1);
    form.chars[0] = x.negative ? '-' : ' ';
    form.chars[2] = '.';
    std::uint64_t rest = form.shownDigits;
    int i = shown + 1;       // the place of the last digit
    for (; i > 3; i -= 2) {  // two digits a step
        const std::size_t pair = 2 * static_cast<std::size_t>(rest % 100);
        form.chars[i - 1] = digitPairs[pair];
        form.chars[i] = digitPairs[pair + 1];
        rest /= 100;
    }
    if (i == 3) {
        form.chars[3] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    form.chars[1] = static_cast<char>('0' + rest);
    form.length = static_cast<std::uint8_t>(shown + 2);
    put(form, 'E');
    put(form, digits.exponent < 0 ? '-' : '+');
    const int magnitude = digits.exponent < 0 ? -digits.exponent : digits.exponent;
    put(form, static_cast<char>('0' + magnitude / 10));
    put(form, static_cast<char>('0' + magnitude % 10));
}

}  // namespace

RealTextForm realTextForm(Real6 x, std::int16_t width, std::int16_t decimals) noexcept {
    RealTextForm form;  // the characters are written before they are read
    form.length = 0;
    form.shownDigits = 0;
    form.shownPower = 0;
    DecimalDigits digits = decimalDigitsOf(x);
    if (decimals >= 0) {
        writeFixed(form, x, digits, decimals);
    } else {
        writeExponential(form, x, digits, width);
    }
    return form;
}

namespace {

// elevenDigitValue for any x. Not inlined: the common magnitudes take the short way below.
[[gnu::noinline]] Real6Result elevenDigitValueOfAny(Real6 x) {
    const DecimalDigits digits = decimalDigitsOf(x);
    // The eleven shown digits, rounded half up on the twelfth (roundToDigits); a carry out of
    // the first digit leaves 10^10 and raises the exponent.
    constexpr std::uint64_t shownEnd = wholePowersOfTen[largestShownDigits];
    std::uint64_t shown = (digits.leading + 5) / 10;
    int exponent = digits.exponent;
    if (shown == shownEnd) {
        shown = shownEnd / 10;
        ++exponent;
    }
    const int power = exponent - (largestShownDigits - 1);
    Real6Result read;
    if (power < 0 && power >= smallestOneStepPower && shown != 0) {
        // readDigits' one division, on the digits' own significand.
        const int length = detail::bitLength(shown);
        const std::uint64_t significand = shown << (real6SignificandBits - length);
        const PowerOfTen& divisor = powersOfTen[static_cast<std::size_t>(-power)];
        const auto quotient = static_cast<std::uint64_t>((Wide{significand} * divisor.reciprocal) >>
                                                         (reciprocalBits - quotientExtraBits));
        read = detail::roundAndPack(
            false, quotient,
            real6Bias + length - 1 - static_cast<int>(divisor.value.exponent) - quotientExtraBits);
    } else {
        read = readDigits(shown, power);
        if (!read.ok()) {
            return read;
        }
    }
    return {x.negative != 0 && !isZero(read.value) ? negate(read.value) : read.value,
            Real6Status::ok};
}

}  // namespace

Real6Result elevenDigitValue(Real6 x) noexcept {
    // 1 <= |x| < 8: the decimal exponent is 0 and |x| = m / 2^f, m the significand, f from 37
    // to 39. The shown digits, rounded half up on the twelfth, are floor(|x| * 10^10 + 1/2)
    // (adding 5 to the twelve digits and dividing by ten floors the same sum), that is
    // ((m * 5^10 >> (f - 11)) + 1) >> 1 with m * 5^10 below 2^64. They are below 8 * 10^10, so
    // no carry reaches an eleventh digit, and the text reads as them divided by 10^10, which is
    // a Real6 exactly.
    if (static_cast<unsigned>(x.exponent) - unsigned{real6Bias} >= 3) {
        return elevenDigitValueOfAny(x);
    }
    const int fractionBits = real6Bias + (real6SignificandBits - 1) - static_cast<int>(x.exponent);
    const std::uint64_t shown =
        ((std::uint64_t{x.significand} * shownScale >> (fractionBits - 11)) + 1) >> 1;
    // q = floor(shown * 2^41 / 10^10) = floor(shown * 2^31 / 5^10), from 2^41 to 2^44, is the
    // high word of shown * ceil(2^95 / 5^10): with that reciprocal r, r * 5^10 = 2^95 + e,
    // 0 <= e < 5^10, the product exceeds shown * 2^95 / 5^10, a multiple of 2^64 / 5^10, by
    // shown * e / 5^10 < 2^64 / 5^10 (shown * e < 2^64): too little to pass a multiple of 2^64.
    const auto q = static_cast<std::uint64_t>((WideWhole{shown} * shownReciprocal) >> 64);
    // Rounded to 40 bits half up, as the division rounds it: its quotient and q are floors of
    // the same value times powers of two, each with at least two bits below the 40 kept.
    const int length = detail::bitLength(q);
    const detail::RoundedSignificand rounded =
        detail::roundSignificand(q >> (length - real6SignificandBits - 1));
    const int exponent = length + (real6Bias - 42) + rounded.carry;  // 2^41 is 1
    return {makeReal6(x.negative != 0, exponent, rounded.significand), Real6Status::ok};
}

std::string realText(Real6 x, std::int16_t width, std::int16_t decimals) noexcept {
    const RealTextForm form = realTextForm(x, width, decimals);
    const std::size_t blanks =
        width > form.length ? static_cast<std::size_t>(width - form.length) : 0;
    std::string text;
    text.reserve(blanks + form.length);
    text.append(blanks, ' ');
    text.append(form.text());
    return text;
}

std::string stripBlanks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > ' ') {
            kept += c;
        }
    }
    return kept;
}

std::string compactRealText(Real6 x, std::int16_t width, std::int16_t decimals) noexcept {
    return std::string(realTextForm(x, width, decimals).compact());
}

std::string wholeNumberText(std::int32_t n, int width) noexcept {
    char digits[11];
    std::size_t count = 0;
    std::uint32_t magnitude =
        n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const std::size_t length = count + (n < 0 ? 1 : 0);
    const std::size_t blanks =
        width > static_cast<int>(length) ? static_cast<std::size_t>(width) - length : 0;
    std::string text(blanks, ' ');
    text.reserve(blanks + length);
    if (n < 0) {
        text += '-';
    }
    while (count > 0) {
        text += digits[--count];
    }
    return text;
}

namespace {

// The digits before the exponent: the first 19 significant ones kept, the power of ten after
// them counted. False without a digit or with a second point.
bool exactDigits(std::string_view text, std::size_t& i, ExactDecimal& decimal) {
    constexpr int keptDigits = 19;
    int kept = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) {
                return false;
            }
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return false;
        }
        anyDigit = true;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if ((decimal.digits == 0 && digit == 0) || kept < keptDigits) {
            // A leading zero counts only after the point; a kept digit joins the digits.
            if (decimal.digits != 0 || digit != 0) {
                decimal.digits = decimal.digits * 10 + digit;
                ++kept;
            }
            decimal.power -= point ? 1 : 0;
        } else {
            decimal.cut = decimal.cut || digit != 0;
            decimal.power += point ? 0 : 1;
        }
    }
    return anyDigit;
}

}  // namespace

bool exactDecimal(std::string_view text, ExactDecimal& decimal) noexcept {
    decimal = {};
    std::size_t i = 0;
    if (!exactDigits(text, i, decimal)) {
        return false;
    }
    if (i == text.size()) {
        return true;
    }
    ++i;  // E
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        minus = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    int exponent = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9' || exponent > 1000) {
            return false;
        }
        exponent = exponent * 10 + (text[i] - '0');
    }
    decimal.power += minus ? -exponent : exponent;
    return true;
}

}  // namespace sixbyte
