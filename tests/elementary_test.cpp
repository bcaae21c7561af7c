// The elementary functions against reference values computed with mpmath at 400 bits
// (scripts/elementary/make_cases.py): every row must give exactly the Real6 nearest to the
// exact value, or the stop with its fault code. The hard rows lie within 2^-60 of a halfway
// point between two Real6 values, where any shortcut in the rounding shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "real6.h"

namespace sixbyte {
namespace {

struct ElementaryCase {
    Real6Result (*function)(Real6);
    int exponent;
    bool negative;
    std::uint64_t significand;
    int resultExponent;
    bool resultNegative;
    std::uint64_t resultSignificand;
    int stopCode;  // 0: a value is expected; else the runtime-error code of the status
};

#include "elementary_cases.inc"
#include "elementary_log_margin.inc"
#include "elementary_log_powers.inc"
#include "elementary_small_sine.inc"

std::string describe(int exponent, bool negative, std::uint64_t significand) {
    char text[64];
    // At most 36 characters (any int, a 64-bit significand): the buffer holds them.
    static_cast<void>(std::snprintf(text, sizeof text, "%c e=%d m=0x%010llX", negative ? '-' : '+',
                                    exponent, static_cast<unsigned long long>(significand)));
    return text;
}

const char* functionName(Real6Result (*function)(Real6)) {
    if (function == squareRoot)
        return "square root";
    if (function == naturalLog)
        return "logarithm";
    if (function == exponential)
        return "exponential";
    if (function == sine)
        return "sine";
    if (function == cosine)
        return "cosine";
    return "arctangent";
}

// Empty when the row holds, else what went wrong.
std::string mismatch(const ElementaryCase& row) {
    const Real6 argument = makeReal6(row.negative, row.exponent, row.significand);
    const Real6Result outcome = row.function(argument);
    const Real6 result = outcome.value;
    const std::string what = std::string(functionName(row.function)) + " of " +
                             describe(row.exponent, row.negative, row.significand) + ": ";
    if (row.stopCode != 0) {
        if (!outcome.ok() && faultCodeOf(outcome.status) == row.stopCode && isZero(result)) {
            return "";
        }
        return what + "expected the fault " + std::to_string(row.stopCode);
    }
    if (!outcome.ok()) {
        return what + "fault " + std::to_string(faultCodeOf(outcome.status));
    }
    if (result.exponent == row.resultExponent && result.negative == row.resultNegative &&
        result.significand == row.resultSignificand) {
        return "";
    }
    return what + "expected " +
           describe(row.resultExponent, row.resultNegative, row.resultSignificand) + ", got " +
           describe(result.exponent, result.negative, result.significand);
}

template <std::size_t Size>
void expectRows(const ElementaryCase (&rows)[Size]) {
    int failures = 0;
    for (const ElementaryCase& row : rows) {
        const std::string fault = mismatch(row);
        if (!fault.empty() && ++failures <= 20) {
            ADD_FAILURE() << fault;
        }
    }
    EXPECT_EQ(failures, 0) << "of " << Size << " rows";
}

TEST(ElementaryFunctions, HardCasesAndBoundariesAreCorrectlyRounded) { expectRows(hardCases); }

TEST(ElementaryFunctions, OrdinaryArgumentsAreCorrectlyRounded) { expectRows(ordinaryCases); }

// Sines of arguments from 2^-20 to 2^-17 within 2^-56 of a halfway point: the fast path forms
// them relative to x, and its error bound must send these to the wide path.
TEST(ElementaryFunctions, SmallSinesNearHalfwayAreCorrectlyRounded) { expectRows(smallSineCases); }

// Logarithms within 2^-17 of an ulp from a halfway point where the 64-bit path's reduced
// argument is largest: its error comes nearest to its bound there, which must still send
// them to the wide path.
TEST(ElementaryFunctions, LogarithmsNearHalfwayAtTheFastPathsMarginAreCorrectlyRounded) {
    expectRows(logMarginCases);
}

// Logarithms just below a power of two in magnitude that round up to it: the rounding carries
// into a 41st bit, and the result is the power with its exponent one higher.
TEST(ElementaryFunctions, LogarithmsRoundingUpToAPowerOfTwoAreCorrectlyRounded) {
    expectRows(logPowerCases);
}

}  // namespace
}  // namespace sixbyte
