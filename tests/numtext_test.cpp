#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "console.h"
#include "long_double.h"
#include "numtext.h"
#include "numtext_internal.h"
#include "powers_of_ten.h"
#include "test_support.h"
#include "text_forms.h"
#include "wide_whole.h"

using namespace sixbyte;

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t largestSignificand = (std::uint64_t{1} << real6SignificandBits) - 1;

// The Real6 nearest to a decimal text, through the wider platform type: its 64-bit significand
// leaves far more than the 40 bits needed, so for the texts used here it rounds as one step.
Real6 nearest(const char* decimal) { return fromLongDouble(std::strtold(decimal, nullptr)).value; }

Real6 largestReal6() { return makeReal6(false, real6MaxExponent, largestSignificand); }
Real6 smallestReal6() { return makeReal6(false, 1, real6HiddenBit); }

std::string withBlanks(std::string text) {
    for (char& c : text) {
        if (c == '_') {
            c = ' ';
        }
    }
    return text;
}

std::string realTextOf(const char* decimal, int width, int decimals) {
    return realText(nearest(decimal), static_cast<std::int16_t>(width),
                    static_cast<std::int16_t>(decimals));
}

// ---------------------------------------------------------------------------------------
// Text forms

struct TextRow {
    const char* number;
    int width;
    int decimals;
    const char* expected;  // "_" stands for a blank
};

TEST(RealText, WorkedExamplesAndBoundaries) {
    const TextRow rows[] = {
        // The worked examples of numtext.h, in their order.
        {"3.14159", 0, 5, "3.14159"},
        {"-3.14159", 0, 5, "-3.14159"},
        {"3.14159", 0, 0, "3"},
        {"3.14159", 17, 0, "________________3"},
        {"-2.5", 0, 0, "-3"},
        {"0.5", 0, 0, "1"},
        {"3.14159", 17, -1, "_3.1415900000E+00"},
        {"-3.14159", 17, -1, "-3.1415900000E+00"},
        {"3.14159", 18, -1, "__3.1415900000E+00"},
        {"-3.14159", 18, -1, "_-3.1415900000E+00"},
        {"3.14159", 0, -1, "_3.1E+00"},
        {"0", 17, -1, "_0.0000000000E+00"},
        {"0", 0, 5, "0.00000"},
        {"1E-20", 17, -1, "_1.0000000000E-20"},
        {"1E30", 17, -1, "_1.0000000000E+30"},
        {"123456789012.5", 0, 2, "123456789010.00"},
        {"9.999999", 0, 2, "10.00"},
        {"9.999999", 0, -1, "_1.0E+01"},
        {"0.000006", 0, 5, "0.00001"},
        {"-0.000004", 0, 5, "-0.00000"},
        {"3.14159", 0, 20, "3.14159000000"},
        {"-1E-20", 17, 0, "_______________-0"},
        // Exponents below 10 keep two digits, on both sides.
        {"1E-9", 17, -1, "_1.0000000000E-09"},
        {"123456", 17, -1, "_1.2345600000E+05"},
        // Decimals of 11 and more all show 11.
        {"3.14159", 0, 11, "3.14159000000"},
        {"3.14159", 0, 12, "3.14159000000"},
        // Width 20 asks for 14 digits: capped at 11, then padded; width 7 asks for 1: raised to 2.
        {"3.14159", 20, -1, "____3.1415900000E+00"},
        {"3.14159", 7, -5, "_3.1E+00"},
        // A width below the length never cuts.
        {"123.456", 2, 2, "123.46"},
        // Halfway rounds up, not to even (0.125 and 2.5 are exact).
        {"0.125", 0, 2, "0.13"},
        {"2.5", 0, 0, "3"},
        // k = 0 without a carry leaves only zeros; k below 0 prints zeros.
        {"0.04", 0, 1, "0.0"},
        {"1E-6", 0, 5, "0.00000"},
        // A carry through every digit into a new one (999999.5 is exact).
        {"999999.5", 0, 0, "1000000"},
    };
    for (const TextRow& row : rows) {
        EXPECT_EQ(realTextOf(row.number, row.width, row.decimals), withBlanks(row.expected))
            << row.number << " width " << row.width << " decimals " << row.decimals;
    }
}

// For 2^-31 <= x < 2^-30 the first guess of the decimal exponent is -10, so x is scaled by
// 10^10 in one rounded product. A guess of -9, corrected by a rounded product with 10, would
// give ...899 here (exact rational arithmetic in reference/make_tables.py's model).
TEST(RealText, DecimalExponentGuessNearTwoToTheMinus31) {
    const Real6 x = testSupport::fromBits({false, 98, 0xADBDE5C099});
    EXPECT_EQ(realText(x, 17, -1), " 6.3206893898E-10");
}

TEST(RealText, RangeEndsAndSignedZero) {
    // The largest value: 39 integer digits, 11 of them significant.
    EXPECT_EQ(realText(largestReal6(), 17, -1), " 1.7014118346E+38");
    EXPECT_EQ(realText(largestReal6(), 0, 0), "170141183460000000000000000000000000000");
    // The smallest value: the first guess of the exponent, -39, is held at -38.
    EXPECT_EQ(realText(smallestReal6(), 17, -1), " 2.9387358771E-39");
    EXPECT_EQ(realText(negate(smallestReal6()), 0, 11), "-0.00000000000");
    // A zero with the sign bit set prints its sign.
    EXPECT_EQ(realText(negate(real6Zero), 0, 5), "-0.00000");
    EXPECT_EQ(realText(negate(real6Zero), 17, -1), "-0.0000000000E+00");
}

TEST(RealText, CompactFormAndWriteReal) {
    const Real6 pi = nearest("3.14159");
    EXPECT_EQ(compactRealText(pi, 17, -1), "3.1415900000E+00");
    EXPECT_EQ(compactRealText(negate(pi), 17, -1), "-3.1415900000E+00");
    EXPECT_EQ(compactRealText(pi, 17, 0), "3");
    for (const int decimals : {-1, 0, 5}) {
        EXPECT_EQ(compactRealText(pi, 18, static_cast<std::int16_t>(decimals)),
                  stripBlanks(realText(pi, 18, static_cast<std::int16_t>(decimals))));
    }

    std::string captured;
    {
        const ConsoleCapture capture(&captured);
        writeReal(pi, 17, -1);
        writeReal(negate(pi), 100, 0);  // more blanks than one run of the writer
        flushConsole();
    }
    EXPECT_EQ(captured, " 3.1415900000E+00" + std::string(98, ' ') + "-3");
}

// ---------------------------------------------------------------------------------------
// Reading reals

struct ReadRealRow {
    std::string text;
    int faultPosition;
    const char* value;    // the value read when accepted
    bool nearestExactly;  // the result must be the nearest Real6, else within 1E-11 relative
};

TEST(ReadReal, AcceptedAndRefusedTexts) {
    // 1 and 38 or 39 zeros, built in place: "1" + std::string draws a false -Wrestrict
    // from GCC 12 in Release builds
    std::string ones38(39, '0');
    std::string ones39(40, '0');
    ones38[0] = '1';
    ones39[0] = '1';
    const ReadRealRow rows[] = {
        {"5", 0, "5", true},
        {"+5", 0, "5", true},
        {" 5", 0, "5", true},
        {"5.", 0, "5", true},
        {".5", 0, "0.5", true},
        {"-.5", 0, "-0.5", true},
        {".", 0, "0", true},
        {"1e5", 0, "1E5", true},
        {"1E+05", 0, "1E5", true},
        {"1E$A", 0, "1E10", true},
        {"0.5e-3", 0, "0.0005", true},
        {"", 1, nullptr, true},
        {"   ", 4, nullptr, true},
        {"-", 2, nullptr, true},
        {"+", 2, nullptr, true},
        {"1e", 3, nullptr, true},
        {"1e+", 4, nullptr, true},
        {"1ex", 3, nullptr, true},
        {"1.5.3", 4, nullptr, true},
        {"1,5", 2, nullptr, true},
        {"5 ", 2, nullptr, true},
        {"--5", 2, nullptr, true},
        {"12a", 3, nullptr, true},
        {"1e5.0", 4, nullptr, true},
        {"$10", 1, nullptr, true},
        {"1.7E38", 0, "1.7E38", false},
        {"1.8E38", 7, nullptr, true},
        {"2E38", 5, nullptr, true},
        {"1E39", 5, nullptr, true},
        {"1E63", 5, nullptr, true},  // X in range, P = 63 not
        {"1E64", 5, nullptr, true},  // X out of range
        {"1E-64", 6, nullptr, true},
        {"1E-63", 0, "0", true},  // two steps, -36 then -27: below the smallest Real6
        {"2.9E-39", 0, "0", true},
        {"3E-39", 0, "3E-39", false},
        {ones38, 0, "1E38", false},
        {ones39, 41, nullptr, true},
        {"0." + std::string(73, '0') + "1", 0, "0", true},  // P = -74
        {"0." + std::string(74, '0') + "1", 78, nullptr, true},
        // "-0" and a negative value that underflows read as a zero without sign.
        {"-0", 0, "0", true},
        {"-1E-60", 0, "0", true},
        // A tab is not skipped; only blanks are.
        {"\t5", 1, nullptr, true},
        {"E5", 1, nullptr, true},
        {"5.E2", 0, "500", true},
        // Hexadecimal exponents are two's complement and may carry a sign.
        {"1E-$A", 0, "1E-10", true},
        {"1E$FFFFFFFF", 0, "0.1", true},
        {"1E$000000000A", 0, "1E10", true},   // leading zeros are not counted
        {"1E$123456789", 12, nullptr, true},  // the ninth hexadecimal digit
        {"1E$", 4, nullptr, true},
        {"1E$G", 4, nullptr, true},
        // 268435456 takes no further digit; 268435455 does, then X is out of range.
        {"1E2684354560", 12, nullptr, true},
        {"1E2684354550", 13, nullptr, true},
        // Faults are taken from left to right: the digits overflow before the second point.
        {ones39 + ".5.5", 41, nullptr, true},
        // 2^40 itself is the first value gathered in rounded steps.
        {"1099511627776", 0, "1099511627776", true},
    };
    for (const ReadRealRow& row : rows) {
        const ReadRealResult result = readReal(row.text);
        EXPECT_EQ(result.faultPosition, row.faultPosition) << '"' << row.text << '"';
        if (row.value == nullptr) {
            EXPECT_TRUE(isZero(result.value) && !result.value.negative) << '"' << row.text << '"';
            continue;
        }
        const Real6 expected = nearest(row.value);
        EXPECT_EQ(result.value.negative, expected.negative) << '"' << row.text << '"';
        if (row.nearestExactly || isZero(expected)) {
            EXPECT_TRUE(result.value == expected) << '"' << row.text << '"';
        } else {
            const long double want = toLongDouble(expected);
            EXPECT_LE(std::fabs(toLongDouble(result.value) - want), std::fabs(want) * 1e-11L)
                << '"' << row.text << '"';
        }
    }
}

// The digits of a long text gathered as the plain definition says: D := D * 10 + digit in
// Real6 steps from the first digit on, then scaled.
Real6 stepwiseReading(const std::string& digits, int power) {
    Real6 gathered = real6Zero;
    for (const char c : digits) {
        gathered = add(multiply(gathered, wholeToReal(10)).value, wholeToReal(c - '0')).value;
    }
    if (power < -36) {
        gathered = scaleByPowerOfTen(gathered, -36).value;
        power += 36;
    }
    return scaleByPowerOfTen(gathered, power).value;
}

TEST(ReadReal, LongDigitTextsFollowTheStepwiseDefinition) {
    std::mt19937_64 random(20261212);
    for (int trial = 0; trial < 2000; ++trial) {
        const int length = 1 + static_cast<int>(random() % 38);
        std::string digits;
        for (int i = 0; i < length; ++i) {
            digits += static_cast<char>('0' + random() % 10);
        }
        const int fractionDigits = static_cast<int>(random() % static_cast<unsigned>(length + 1));
        const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(fractionDigits);
        const std::string text = digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
        const ReadRealResult result = readReal(text);
        ASSERT_EQ(result.faultPosition, 0) << text;
        EXPECT_TRUE(result.value == stepwiseReading(digits, -fractionDigits)) << text;
    }
}

// A text of a value other than 0 that reads as 0 is flagged underflow; a text of 0 is not, nor
// one whose value stays in the range (2^-128 is 2.93873587705...E-39).
TEST(ReadReal, UnderflowFlagExactlyWhereANonzeroTextReadsAsZero) {
    struct Row {
        const char* text;
        bool zero;
        bool underflow;
    };
    const Row rows[] = {
        {"1E-39", true, true},   {"-1E-39", true, true},
        {"2.9E-39", true, true}, {"0.000000000000000000000000000000000000001", true, true},
        {"0.1E-63", true, true}, {"2.9387358771E-39", false, false},
        {"3E-39", false, false}, {"1E-38", false, false},
        {"0E-39", true, false},  {"-0.0", true, false},
        {"0", true, false},
    };
    for (const Row& row : rows) {
        const ReadRealResult read = readReal(row.text);
        ASSERT_EQ(read.faultPosition, 0) << row.text;
        EXPECT_EQ(isZero(read.value), row.zero) << row.text;
        EXPECT_EQ(read.underflowed(), row.underflow) << row.text;
    }
}

// ---------------------------------------------------------------------------------------
// Reading whole numbers

TEST(ReadWholeNumber, AcceptedAndRefusedTexts) {
    const struct {
        const char* text;
        int faultPosition;
        std::int32_t value;
    } rows[] = {
        {"2147483647", 0, 2147483647},
        {"-2147483648", 0, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 11, 0},
        {"-2147483649", 12, 0},
        {"3000000000", 10, 0},  // 300000000 already exceeds 268435455
        {"$FF", 0, 255},
        {"$FFFF", 0, 65535},
        {"$FFFFFFFF", 0, -1},
        {"$100000000", 10, 0},
        {"1.0", 2, 0},
        {"1e3", 2, 0},
        {"7 ", 2, 0},
        {"", 1, 0},
        {"  7", 0, 7},
        // Lone sign and lone "$" want more; a missing first digit is refused where it stands.
        {"-", 2, 0},
        {"$", 2, 0},
        {"x", 1, 0},
        {"-x", 2, 0},
        {"$G", 2, 0},
        {"+7", 0, 7},
        {"-$FF", 0, -255},
        {"$000000000FF", 0, 255},  // leading zeros are not counted among the 8
        {"-$80000000", 0, std::numeric_limits<std::int32_t>::min()},
        {"$7fffffff", 0, 2147483647},
        // 268435455 takes a further digit and is then out of range at one past the digits.
        {"2684354559", 11, 0},
        {"2684354560", 10, 0},
        {"  2147483648", 13, 0},
    };
    for (const auto& row : rows) {
        const ReadWholeResult result = readWholeNumber(row.text);
        EXPECT_EQ(result.faultPosition, row.faultPosition) << '"' << row.text << '"';
        EXPECT_EQ(result.value, row.value) << '"' << row.text << '"';
    }
}

// ---------------------------------------------------------------------------------------
// Scaling by a power of ten

TEST(ScaleByPowerOfTen, TheTenThousandsAreTheNearestReal6) {
    const Real6 one = wholeToReal(1);
    Wide exact = 1;
    for (int q = 0; q <= 9; ++q, exact *= 10000) {
        const Real6 t = scaleByPowerOfTen(one, 4 * q).value;
        // t = significand * 2^unit, compared with 10^(4q) as whole numbers.
        const int unit = t.exponent - real6Bias - (real6SignificandBits - 1);
        if (unit < 0) {
            EXPECT_TRUE(Wide{t.significand} == exact << -unit) << "10^" << 4 * q;
            continue;
        }
        const Wide value = Wide{t.significand} << unit;
        const Wide error = value > exact ? value - exact : exact - value;
        if (q <= 4) {
            EXPECT_TRUE(error == 0) << "10^" << 4 * q << " is exact";
        } else {
            EXPECT_TRUE(2 * error <= Wide{1} << unit) << "10^" << 4 * q << " within half a unit";
        }
    }
}

// value * 10^n for every n from -38 to 38 and a few values, against the reference table
// (reference/make_tables.py): T nearest to 10^(4q), times 10 r times with each product
// rounded, then one product or quotient, all in exact rational arithmetic. 10^22 so comes
// out one unit away from the Real6 nearest to it.
TEST(ScaleByPowerOfTen, MatchesTheReferenceTable) {
    for (const reference::ScaledValue& row : reference::scaledValues) {
        const Real6 value = testSupport::fromBits(row.value);
        const Real6Result scaled = scaleByPowerOfTen(value, row.power);
        const std::string label =
            testSupport::describe(value) + " * 10^" + std::to_string(row.power);
        EXPECT_EQ(scaled.status == Real6Status::overflow, row.overflow) << label;
        if (!row.overflow) {
            EXPECT_TRUE(testSupport::isExactly(scaled.value, testSupport::fromBits(row.result)))
                << label;
        }
    }
}

// Dividing by a power of ten forms its quotient from a reciprocal; it must be the quotient
// that long division forms, for every significand: the ends of the range, significands one
// below and above a multiple of the divisor's, and random ones.
TEST(ScaleByPowerOfTen, QuotientsAreThoseOfLongDivision) {
    std::mt19937_64 random(20261213);
    for (int n = 1; n <= 38; ++n) {
        const Real6 divisor = powerOfTen(n);
        std::vector<std::uint64_t> significands = {real6HiddenBit, real6SignificandMask,
                                                   divisor.significand, divisor.significand - 1};
        for (int i = 0; i < 3000; ++i) {
            significands.push_back(real6HiddenBit | (random() & (real6HiddenBit - 1)));
        }
        // Up to 10^17 the divisor is exact, 5^n times a power of two; multiples of 5^n give
        // exact quotients, some of them exactly halfway between two Real6.
        if (n <= 17) {
            std::uint64_t fivePower = 1;
            for (int k = 0; k < n; ++k) {
                fivePower *= 5;
            }
            for (int i = 0; i < 300; ++i) {
                const std::uint64_t multiple =
                    (real6HiddenBit | (random() & (real6HiddenBit - 1))) / fivePower * fivePower;
                if (multiple >= real6HiddenBit) {
                    significands.push_back(multiple);
                }
            }
        }
        for (const std::uint64_t significand : significands) {
            const Real6 value = makeReal6(significand % 2 == 0, real6Bias + 20, significand);
            const Real6Result scaled = scaleByPowerOfTen(value, -n);
            const Real6Result divided = divide(value, divisor);
            ASSERT_TRUE(testSupport::isExactly(scaled.value, divided.value))
                << testSupport::describe(value) << " / 10^" << n;
            ASSERT_EQ(scaled.status, divided.status);
        }
    }
}

TEST(ScaleByPowerOfTen, ZeroPowerSignsAndRangeEnds) {
    const Real6 x = nearest("-3.25");
    EXPECT_TRUE(scaleByPowerOfTen(x, 0).value == x);
    EXPECT_TRUE(scaleByPowerOfTen(x, 2).value == wholeToReal(-325));
    EXPECT_TRUE(scaleByPowerOfTen(real6Zero, 38).value == real6Zero);

    const Real6Result tooLarge = scaleByPowerOfTen(wholeToReal(2), 38);
    EXPECT_EQ(tooLarge.status, Real6Status::overflow);
    EXPECT_EQ(scaleByPowerOfTen(largestReal6(), 1).status, Real6Status::overflow);
    const Real6Result justInside = scaleByPowerOfTen(nearest("1.7"), 38);
    EXPECT_EQ(justInside.status, Real6Status::ok);

    const Real6Result tooSmall = scaleByPowerOfTen(smallestReal6(), -1);
    EXPECT_EQ(tooSmall.status, Real6Status::ok);
    EXPECT_TRUE(isZero(tooSmall.value) && !tooSmall.value.negative);
}

// ---------------------------------------------------------------------------------------
// Small text helpers

TEST(CompleteLeadingPoint, OnlyALeadingPointGetsAZero) {
    const struct {
        const char* text;
        const char* expected;
    } rows[] = {
        {".5", "0.5"}, {".", "0."}, {"-.5", "-.5"}, {"5.", "5."}, {"", ""}, {" .5", " .5"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(completeLeadingPoint(row.text), row.expected) << '"' << row.text << '"';
    }
}

TEST(StripBlanks, RemovesCodes32AndBelowOnly) {
    // Bytes from 128 on (the screens' code page characters) are kept.
    EXPECT_EQ(stripBlanks(" 1\t2\r\n3\x01 \xAE\xCD "), "123\xAE\xCD");
    EXPECT_EQ(stripBlanks(std::string("a\0b", 3)), "ab");
    EXPECT_EQ(stripBlanks("   "), "");
}

TEST(WholeNumberText, DigitsSignAndWidth) {
    const struct {
        std::int32_t n;
        int width;
        const char* expected;
    } rows[] = {
        {0, 0, "0"},
        {37, 0, "37"},
        {37, 5, "   37"},
        {-37, 5, "  -37"},
        {123456, 3, "123456"},  // never cut
        {2147483647, 0, "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), 12, " -2147483648"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(wholeNumberText(row.n, row.width), row.expected) << row.n << " " << row.width;
    }
}

// ---------------------------------------------------------------------------------------
// Round trip: the exponential form with 11 digits reads back within its printed precision:
// half a unit of the eleventh digit, plus a few units of the last Real6 bit for the roundings
// of scaling and reading.

void expectRoundTrip(Real6 x) {
    const std::string text = realText(x, 17, -1);
    const ReadRealResult back = readReal(text);
    ASSERT_EQ(back.faultPosition, 0) << text;
    const auto decimalExponent = static_cast<int>(std::strtol(text.c_str() + 14, nullptr, 10));
    const long double halfDigit = 0.5L * std::pow(10.0L, decimalExponent - 10);
    const long double lastBit =
        std::ldexp(1.0L, x.exponent - real6Bias - (real6SignificandBits - 1));
    EXPECT_LE(std::fabs(toLongDouble(back.value) - toLongDouble(x)), halfDigit + 4 * lastBit)
        << text;
    EXPECT_EQ(back.value.negative, x.negative) << text;
}

TEST(RoundTrip, ExponentialFormReadsBackWithinItsPrecision) {
    std::mt19937_64 random(1212);
    for (int trial = 0; trial < 20000; ++trial) {
        const int exponent = 1 + static_cast<int>(random() % real6MaxExponent);
        const std::uint64_t significand = real6HiddenBit | (random() & (real6HiddenBit - 1));
        expectRoundTrip(makeReal6((random() & 1) != 0, exponent, significand));
    }
    // Both ends of every binade, where the first guess of the decimal exponent is tested most.
    for (int exponent = 1; exponent <= real6MaxExponent; ++exponent) {
        for (const bool negative : {false, true}) {
            expectRoundTrip(makeReal6(negative, exponent, real6HiddenBit));
            expectRoundTrip(makeReal6(negative, exponent, largestSignificand));
        }
    }
}

// The generated powers of ten are what Real6 arithmetic makes of their definition: T(q), the
// Real6 nearest to 10^(4q), multiplied by ten r times for 10^(4q + r); each reciprocal is
// ceil(2^122 / m) of the significand m.
TEST(PowersOfTen, AreTheRoundedProductsOfTheirDefinition) {
    ASSERT_EQ(std::size(powerOfTenFields), 39u);
    Wide exact = 1;  // 10^(4q)
    Real6 power;
    for (std::size_t n = 0; n < std::size(powerOfTenFields); ++n) {
        if (n % 4 == 0) {
            power = nearestToWhole(exact).value;
            exact *= 10000;
        } else {
            power = multiply(power, wholeToReal(10)).value;
        }
        const PowerOfTenFields& fields = powerOfTenFields[n];
        EXPECT_EQ(fields.significand, power.significand) << n;
        EXPECT_EQ(fields.exponent, power.exponent) << n;
        const Wide reciprocal = Wide{fields.reciprocalHigh} << 64 | fields.reciprocalLow;
        const Wide m = power.significand;
        EXPECT_GE(reciprocal * m, Wide{1} << 122) << n;
        EXPECT_LT(reciprocal * m - (Wide{1} << 122), m) << n;
    }
}

// elevenDigitValue is what readReal gives for the number text of x, refusal included (the
// largest values round up past the range), at random values and at both ends of every binade.
TEST(ElevenDigitValue, IsTheValueOfTheNumberText) {
    const auto expectSame = [](Real6 x) {
        const std::string text = compactRealText(x, elevenDigitWidth, exponentialForm);
        const ReadRealResult read = readReal(text);
        const Real6Result value = elevenDigitValue(x);
        EXPECT_EQ(value.ok(), read.faultPosition == 0) << text;
        EXPECT_TRUE(testSupport::isExactly(value.value, read.value)) << text;
    };
    std::mt19937_64 random(1919);
    for (int trial = 0; trial < 20000; ++trial) {
        const int exponent = 1 + static_cast<int>(random() % real6MaxExponent);
        const std::uint64_t significand = real6HiddenBit | (random() & (real6HiddenBit - 1));
        expectSame(makeReal6((random() & 1) != 0, exponent, significand));
    }
    for (int exponent = 1; exponent <= real6MaxExponent; ++exponent) {
        for (const bool negative : {false, true}) {
            expectSame(makeReal6(negative, exponent, real6HiddenBit));
            expectSame(makeReal6(negative, exponent, largestSignificand));
        }
    }
    // From 1/2 to 16, where most arguments lie: at random, and on both sides of the values
    // whose twelfth digit is a 5 followed by zeros, where the shown digits round up.
    for (int exponent = real6Bias - 1; exponent <= real6Bias + 3; ++exponent) {
        const int fractionBits = real6Bias + real6SignificandBits - 1 - exponent;
        for (int trial = 0; trial < 4000; ++trial) {
            const bool negative = (random() & 1) != 0;
            const std::uint64_t significand = real6HiddenBit | (random() & (real6HiddenBit - 1));
            expectSame(makeReal6(negative, exponent, significand));
            // x = k + 1/2 units of 10^-10 (the eleventh digit's from 1 to 10), and the
            // significands m on either side of it.
            const Wide k = (Wide{significand} * 10000000000) >> fractionBits;
            const auto m =
                static_cast<std::uint64_t>(((2 * k + 1) << (fractionBits - 1)) / 10000000000);
            for (const std::uint64_t near : {m - 1, m, m + 1}) {
                if (near >= real6HiddenBit && near <= largestSignificand) {
                    expectSame(makeReal6(negative, exponent, near));
                }
            }
        }
    }
    expectSame(real6Zero);
    expectSame(negate(real6Zero));
}

}  // namespace

namespace sixbyte {
namespace {

// The exact value of a constant's text, worked by hand: digits * 10^power, the 20th digit on
// cut off (and noted when not 0); other texts refused.
TEST(ExactDecimal, DigitsAndPowerOfTheText) {
    struct Row {
        const char* text;
        bool read;
        std::uint64_t digits;
        int power;
        bool cut;
    };
    const Row rows[] = {
        {"0.00125", true, 125, -5, false},
        {"1.5E-20", true, 15, -21, false},
        {"120", true, 120, 0, false},
        {"007.50", true, 750, -2, false},
        {"12345678901234567890", true, 1234567890123456789, 1, false},
        {"1234567890123456789.1", true, 1234567890123456789, 0, true},
        {"5E+3", true, 5, 3, false},
        {".", false, 0, 0, false},
        {"1.2.3", false, 0, 0, false},
        {"1E", false, 0, 0, false},
        {"1E-", false, 0, 0, false},
    };
    for (const Row& row : rows) {
        ExactDecimal decimal;
        EXPECT_EQ(exactDecimal(row.text, decimal), row.read) << row.text;
        if (row.read) {
            EXPECT_EQ(decimal.digits, row.digits) << row.text;
            EXPECT_EQ(decimal.power, row.power) << row.text;
            EXPECT_EQ(decimal.cut, row.cut) << row.text;
        }
    }
}

}  // namespace
}  // namespace sixbyte
