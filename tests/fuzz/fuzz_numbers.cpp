// Number texts on arbitrary input.
//
// Input: byte 0 chooses a format (width = byte % 21, decimals = byte / 21 % 12); the rest is
// the text, read with readReal and readWholeNumber. The value read, and the Real6 made of the
// text's first six bytes, are then printed in the fixed form with that format, in the
// exponential form with that width and in the 17-character form the engine and the reports
// use; every printed text is checked for its shape and, through the C library's reading, for
// its value.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "long_double.h"
#include "numtext.h"
#include "numtext_internal.h"

namespace sixbyte::fuzz {
namespace {

constexpr int widthChoices = 21;     // widths 0 to 20
constexpr int decimalsChoices = 12;  // decimals 0 to 11
constexpr int shownDigits = 11;
// The largest Real6 is below 1.8E38: at most 39 integer digits.
constexpr std::size_t longestIntegerPart = 39;
// A Real6 has 40 significant bits; each step of reading or printing may add a rounding.
constexpr long double real6Unit = 0x1p-39L;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's value of a text it reads completely, or NaN.
long double libraryValue(const std::string& text) {
    if (text.empty() || text.find_first_of("$xXpPnNiI") != std::string::npos) {
        return NAN;
    }
    errno = 0;
    char* end = nullptr;
    const long double value = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE) {
        return NAN;
    }
    return value;
}

void checkPosition(int position, std::size_t length, bool valueIsZero, std::string_view text) {
    if (position == 0) {
        return;
    }
    require(position >= 1 && static_cast<std::size_t>(position) <= length + 1,
            "a refused text's position lies in 1..length+1", text);
    require(valueIsZero, "a refused text gives the value 0", text);
}

void checkReading(std::string_view text) {
    const ReadRealResult real = readReal(text);
    checkPosition(real.faultPosition, text.size(), isZero(real.value) && !real.value.negative,
                  text);
    require(isWellFormed(real.value), "readReal gives a well-formed Real6", text);
    if (real.faultPosition == 0) {
        require(!(isZero(real.value) && real.value.negative), "a zero is read without sign", text);
        // Within a few roundings of the exact value: at most 40 digits are gathered in Real6
        // steps, then scaled in at most two steps of a few products each.
        const long double exact = libraryValue(std::string(text));
        if (!std::isnan(exact)) {
            const long double got = toLongDouble(real.value);
            const long double smallest = 0x1p-128L;
            if (std::fabs(exact) >= 2 * smallest) {
                require(std::fabs(got - exact) <= std::fabs(exact) * 64 * real6Unit,
                        "readReal is within a few roundings of the exact value", text);
            } else {
                require(std::fabs(got) <= 2 * smallest,
                        "a value at the bottom of the range reads small", text);
            }
        }
    }

    const ReadWholeResult whole = readWholeNumber(text);
    checkPosition(whole.faultPosition, text.size(), whole.value == 0, text);
    if (whole.faultPosition == 0 && text.find('$') == std::string_view::npos) {
        const std::string copy(text);
        char* end = nullptr;
        const long long expected = std::strtoll(copy.c_str(), &end, 10);
        require(end == copy.c_str() + copy.size() && expected == whole.value,
                "readWholeNumber gives the decimal value of the text", text);
    }
    if (whole.faultPosition == 0) {
        const std::string printed = wholeNumberText(whole.value, 12);
        const ReadWholeResult back = readWholeNumber(printed);
        require(back.faultPosition == 0 && back.value == whole.value && printed.size() >= 12,
                "wholeNumberText reads back", printed);
    }
}

// The text is the form of formLength characters with blanks in front up to the width; gives
// the form.
std::string_view checkPadding(std::string_view text, int width, std::size_t formLength) {
    const std::size_t expectedLength = std::max(static_cast<std::size_t>(width), formLength);
    require(text.size() == expectedLength,
            "the text is as long as its form, or padded to the width", text);
    const std::size_t blanks = text.size() - formLength;
    require(text.substr(0, blanks).find_first_not_of(' ') == std::string_view::npos,
            "blanks in front pad to the width", text);
    return text.substr(blanks);
}

// The exponential form of n digits: sign place, digit, point, n - 1 digits, "E", sign, two
// digits. Gives E.
int checkExponentialShape(std::string_view form, Real6 x, int digits) {
    require(form.size() == static_cast<std::size_t>(digits) + 6,
            "the exponential form has n + 6 characters", form);
    require(form[0] == (x.negative ? '-' : ' '), "the exponential form starts with its sign place",
            form);
    require(isDigit(form[1]) && form[2] == '.',
            "the exponential form has one digit before the point", form);
    for (int i = 3; i < digits + 2; ++i) {
        require(isDigit(form[static_cast<std::size_t>(i)]), "digits after the point", form);
    }
    const std::string_view tail = form.substr(static_cast<std::size_t>(digits) + 2);
    require(tail[0] == 'E' && (tail[1] == '+' || tail[1] == '-') && isDigit(tail[2]) &&
                isDigit(tail[3]),
            "the exponent is E, a sign and two digits", form);
    require(isZero(x) || form[1] != '0',
            "a value that is not zero starts with a digit that is not 0", form);
    const int magnitude = (tail[2] - '0') * 10 + (tail[3] - '0');
    return tail[1] == '-' ? -magnitude : magnitude;
}

// The printed value, read by the C library, lies within half a unit of the last digit shown
// (and of the eleventh significant digit), plus the roundings of the scaling.
void checkPrintedValue(std::string_view printed, Real6 x, long double halfUnit) {
    const long double shown = libraryValue(std::string(printed));
    require(!std::isnan(shown), "the printed text is a number", printed);
    const long double exact = toLongDouble(x);
    const long double tolerance = halfUnit + std::fabs(exact) * 4 * real6Unit;
    require(std::fabs(shown - exact) <= tolerance, "the printed text is within its precision",
            printed);
}

void checkExponentialForm(Real6 x, int width) {
    const std::string text = realText(x, static_cast<std::int16_t>(width), -1);
    const int digits = std::clamp(width - 6, 2, shownDigits);
    const std::string_view core = checkPadding(text, width, static_cast<std::size_t>(digits) + 6);
    const int exponent = checkExponentialShape(core, x, digits);
    checkPrintedValue(core, x, 0.5L * std::pow(10.0L, exponent - digits + 1));
    require(realText(x, static_cast<std::int16_t>(width), -7) == text,
            "every negative decimals count gives the same form", text);
}

void checkFixedForm(Real6 x, int width, int decimals) {
    const std::string text =
        realText(x, static_cast<std::int16_t>(width), static_cast<std::int16_t>(decimals));
    for (const char c : text) {
        require(c == ' ' || c == '-' || c == '.' || isDigit(c),
                "the fixed form holds blanks, -, digits and . only", text);
    }
    // The fixed form itself never starts with a blank.
    const std::size_t formStart = std::min(text.find_first_not_of(' '), text.size());
    const std::string_view core = checkPadding(text, width, text.size() - formStart);
    std::string_view number = core;
    require(!number.empty(), "the fixed form is not empty", text);
    require((number[0] == '-') == x.negative,
            "the fixed form has - exactly for a value with its sign set", text);
    if (number[0] == '-') {
        number.remove_prefix(1);
    }
    const int places = std::min(decimals, shownDigits);
    const std::size_t point = number.find('.');
    const std::string_view integerPart = number.substr(0, point);
    require(!integerPart.empty() && integerPart.size() <= longestIntegerPart &&
                integerPart.find_first_not_of("0123456789") == std::string_view::npos,
            "the integer part is 1 to 39 digits", text);
    require(integerPart.size() == 1 || integerPart[0] != '0',
            "the integer part has no leading zero", text);
    if (places == 0) {
        require(point == std::string_view::npos, "no point without decimals", text);
    } else {
        require(
            point != std::string_view::npos &&
                number.size() - point - 1 == static_cast<std::size_t>(places) &&
                number.substr(point + 1).find_first_not_of("0123456789") == std::string_view::npos,
            "exactly min(decimals, 11) decimals after the point", text);
    }
    // At most 11 significant digits, then zeros.
    const std::size_t firstSignificant = number.find_first_of("123456789");
    if (firstSignificant != std::string_view::npos) {
        std::string digits(number.substr(firstSignificant));
        std::erase(digits, '.');
        const std::size_t lastSignificant = digits.find_last_of("123456789");
        require(lastSignificant < static_cast<std::size_t>(shownDigits),
                "at most 11 significant digits", text);
    }
    const long double magnitude = std::fabs(toLongDouble(x));
    checkPrintedValue(core, x, 0.5L * std::pow(10.0L, -places) + 0.5e-10L * magnitude);
}

void checkTextForms(Real6 x, int width, int decimals) {
    require(isWellFormed(x), "the value is well formed");
    checkExponentialForm(x, 17);
    checkExponentialForm(x, width);
    checkFixedForm(x, width, decimals);

    // The engine's number text: the 17-character form without its blank reads back to x
    // within the eleventh digit.
    const std::string compact = compactRealText(x, 17, -1);
    require(compact == stripBlanks(realText(x, 17, -1)),
            "compactRealText is realText without blanks", compact);
    const ReadRealResult back = readReal(compact);
    require(back.faultPosition == 0, "the exponential form reads back", compact);
    const int exponent = checkExponentialShape(realText(x, 17, -1), x, shownDigits);
    const long double tolerance =
        0.5e-10L * std::pow(10.0L, exponent) + std::fabs(toLongDouble(x)) * 8 * real6Unit;
    require(std::fabs(toLongDouble(back.value) - toLongDouble(x)) <= tolerance,
            "the exponential form reads back within its precision", compact);

    // writeReal writes exactly realText.
    const CapturedRun written = runCaptured([&] {
        writeReal(x, static_cast<std::int16_t>(width), static_cast<std::int16_t>(decimals));
    });
    require(!written.stopped && written.output == realText(x, static_cast<std::int16_t>(width),
                                                           static_cast<std::int16_t>(decimals)),
            "writeReal writes realText", written.output);
}

}  // namespace
}  // namespace sixbyte::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sixbyte;
    using namespace sixbyte::fuzz;
    if (size < 1) {
        return 0;
    }
    const int width = data[0] % widthChoices;
    const int decimals = data[0] / widthChoices % decimalsChoices;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    checkReading(text);
    const ReadRealResult read = readReal(text);
    if (read.faultPosition == 0) {
        checkTextForms(read.value, width, decimals);
    }
    if (text.size() >= 6) {
        checkTextForms(real6FromBytes(data + 1), width, decimals);
    }
    return 0;
}
