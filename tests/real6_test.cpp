// The six-byte real against an exact model written here from the fields alone: a value is
// (-1)^negative * significand * 2^power with an integer significand, and the model rounds
// exact rationals of such values with integer division and remainder. Nothing in the model
// calls the code under test. Tables hold the edges; fixed-seed sweeps hold the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console.h"
#include "long_double.h"
#include "real6.h"
#include "stop.h"
#include "test_support.h"
#include "wide_whole.h"

namespace sixbyte {
namespace {

// A 128-bit unsigned for the model's exact arithmetic: a product of two 40-bit significands is
// below 2^80, so it fits with room to spare.
__extension__ typedef unsigned __int128 Wide;

// A stored exponent e means the power e - 129, so 1 to 255 cover the powers -128 to 126; exponent
// 0 marks a zero.
constexpr int exponentBias = 129;
// One unit of the significand field weighs 2^-39, so the field's value 2^39 stands for 1.0 and the
// leading bit is stored, not implied.
constexpr int fractionBits = 39;
constexpr std::uint64_t unitSignificand = std::uint64_t{1} << fractionBits;  // 1.0
constexpr std::uint64_t allOnes = 2 * unitSignificand - 1;                   // 2 - 2^-39
// The first significand past the field; every nonzero significand the model builds lies in [2^39,
// 2^40).
constexpr Wide significandEnd = Wide{1} << (fractionBits + 1);

// The Real6 (-1)^negative * 2^power * significand / 2^39, set field by field.
Real6 fields(bool negative, int power, std::uint64_t significand) {
    Real6 x;
    // The power is stored biased, so power -128 gives exponent 1 and power 126 gives 255;
    // roundExact checks the range before it calls here, since a power outside it would wrap in the
    // cast.
    x.exponent = static_cast<std::uint8_t>(power + exponentBias);
    x.negative = negative;
    // The caller passes the whole significand with its leading 2^39 bit, as exactOf reads it back;
    // the mask only fits it to the field.
    x.significand = significand & real6SignificandMask;
    return x;
}
Real6 real(int power, std::uint64_t significand) { return fields(false, power, significand); }
// Significand exactly 2^39, i.e. 1.0, so the value is 2^power.
Real6 powerOfTwo(int power) { return real(power, unitSignificand); }
Real6 minus(Real6 x) {
    // Only the sign field changes, so minus(unsignedZero) is the signed zero; it does not go
    // through the code under test's negate.
    x.negative = !x.negative;
    return x;
}

// integer * 2^scale for an integer of at most 40 bits.
Real6 exactReal(std::uint64_t integer, int scale = 0) {
    // power ends as the index of the highest set bit. For 3: 3 >> 1 is 1, so power becomes 1; 3 >>
    // 2 is 0, so it stops. The significand 3 << 38 is 1.5 * 2^39, and the value is 2^(scale + 1) *
    // 1.5 = 3 * 2^scale. An integer of 0 would give exponent 129 with an empty significand, not a
    // zero, so exactWhole checks for 0 first.
    int power = 0;
    while ((integer >> (power + 1)) != 0) {
        ++power;
    }
    return real(scale + power, integer << (fractionBits - power));
}

// Value-initialised: every field is 0, and exponent 0 makes it the zero without sign.
const Real6 unsignedZero{};
// Exponent 0 with the sign set: the signed zero, which compare ranks below the unsigned one.
const Real6 signedZero = minus(unsignedZero);
// Exponent 255 with all significand bits: 2^126 * (2 - 2^-39) = 2^127 - 2^87.
const Real6 largest = real(126, allOnes);
// Exponent 1, value 2^-128; nothing nonzero lies below it, so smaller results are flushed to 0.
const Real6 smallest = powerOfTwo(-128);

// Compares every field, so unlike == it tells the signed zero from the unsigned one, and it sees
// leftover significand bits in a zero, which compare ignores.
bool sameFields(Real6 a, Real6 b) {
    return a.exponent == b.exponent && a.negative == b.negative && a.significand == b.significand;
}

using testSupport::describe;

// ---------------------------------------------------------------------------------------
// The exact model.

struct Exact {
    bool negative;
    // Not kept normalised: exactOf fills it straight from the field, and the model's products and
    // shifted sums make it wider.
    Wide significand;
    int power;  // value = (-1)^negative * significand * 2^power
};

// A zero keeps its sign but gets significand 0, whatever the field holds. Otherwise the value is
// significand * 2^(exponent - 129 - 39); for one, 2^39 * 2^-39 = 1.
Exact exactOf(Real6 x) {
    if (x.exponent == 0) {
        return {x.negative != 0, 0, 0};
    }
    return {x.negative != 0, x.significand, x.exponent - exponentBias - fractionBits};
}

// What an operation must give: a stop with a fault code, or a value; underflow when that value
// is 0 from a nonzero exact result below the range.
struct Expected {
    // 0 means a value is expected; otherwise the code of the stop, and mismatch then ignores
    // value.
    int stopCode = 0;
    Real6 value{};
    // Read only by the flag tests; mismatch does not look at it.
    bool underflow = false;
};
Expected gives(Real6 x) { return {0, x}; }
const Expected overflowStop{faultOverflow, {}};

// (-1)^negative * numerator / denominator * 2^power rounded to 40 bits, halfway away from
// zero, then the range applied to the rounded value.
Expected roundExact(bool negative, Wide numerator, Wide denominator, int power) {
    // A zero numerator is an exact zero: unsigned, and not an underflow, even when an exact
    // cancellation in modelAdd produced it.
    if (numerator == 0) {
        return gives(unsignedZero);
    }
    // Normalise the quotient into [2^39, 2^40): first by doubling the denominator, which keeps
    // every numerator bit for the remainder, then by doubling the numerator; at most one of the
    // two loops does any work.
    while (numerator / denominator >= significandEnd) {
        denominator <<= 1;
        ++power;
    }
    while (numerator / denominator < unitSignificand) {
        numerator <<= 1;
        --power;
    }
    Wide quotient = numerator / denominator;
    // Half away from zero on the magnitude: a remainder of at least half the denominator rounds
    // up. For one + 2^-40, modelAdd passes 2^47 + 128; the first loop makes the denominator 256,
    // the quotient is 2^39 with remainder 128, and 2 * 128 >= 256 makes it 2^39 + 1.
    if (2 * (numerator % denominator) >= denominator) {
        ++quotient;
    }
    // Rounding up from 2^40 - 1 reaches 2^40. Halving it is exact and moves the power up one, as
    // when allOnes plus half an ulp gives 2^1.
    if (quotient == significandEnd) {
        quotient >>= 1;
        ++power;
    }
    // The range is applied to the rounded value, so a result just below 2^-128 that rounds up to
    // it stays, and one that rounds up to 2^127 overflows.
    const int valuePower = power + fractionBits;  // value = 2^valuePower * quotient / 2^39
    // A value power of 127 would need exponent 256.
    if (valuePower >= 127) {
        return overflowStop;
    }
    // Below 2^-128 there is no exponent left: the result is flushed to the unsigned zero whatever
    // its sign, and flagged as an underflow.
    if (valuePower < -128) {
        return {0, unsignedZero, true};
    }
    return gives(fields(negative, valuePower, static_cast<std::uint64_t>(quotient)));
}

// The Real6 nearest to a long double (only values within the range).
Real6 nearest(long double v) {
    // frexp gives |v| = fraction * 2^power with fraction in [0.5, 1). Scaling by 2^64 turns it
    // into a 64-bit integer mantissa, exact when long double carries 64 mantissa bits, so
    // roundExact does the only rounding. 0 gives mantissa 0 and the unsigned zero; for a value out
    // of range the default Real6 of the stop is returned.
    int power = 0;
    const long double fraction = std::frexp(std::fabs(v), &power);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return roundExact(v < 0, mantissa, 1, power - 64).value;
}

// Exact whenever long double holds at least 40 significand bits. A signed zero comes out as -0.0,
// since its magnitude is 0 and the sign is kept.
long double exactLongDouble(Real6 x) {
    const Exact e = exactOf(x);
    const long double magnitude =
        std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(e.significand)), e.power);
    return e.negative ? -magnitude : magnitude;
}

// The sum keeps 8 bits below the larger operand's significand: the larger is put on that
// grid exactly, the smaller is cut towards zero onto it; operands 41 or more binary places
// apart give the larger unchanged.
Expected modelAdd(Real6 a, Real6 b) {
    // A zero operand returns the other one unchanged, with b checked first: -0 + 0 gives -0, 0 +
    // -0 gives 0, and through modelSubtract 0 - x gives minus(x).
    if (b.exponent == 0) {
        return gives(a);
    }
    if (a.exponent == 0) {
        return gives(b);
    }
    const Exact x = exactOf(a);
    const Exact y = exactOf(b);
    // Ties by magnitude go to the first operand. That only matters for equal magnitudes, where the
    // sum doubles or cancels to the unsigned zero either way.
    const bool firstLarger =
        x.power > y.power || (x.power == y.power && x.significand >= y.significand);
    const Exact& larger = firstLarger ? x : y;
    const Exact& smaller = firstLarger ? y : x;
    const int distance = larger.power - smaller.power;
    // At 41 places or more the smaller operand is dropped and the larger returned as it was, with
    // no rounding. At exactly 41 the exact result could round one ulp lower, as the d 41 row
    // shows.
    if (distance >= 41) {
        return gives(firstLarger ? a : b);
    }
    // The sum is formed on a grid 8 bits finer than the larger significand.
    constexpr int guardBits = 8;
    const Wide onGrid = larger.significand << guardBits;
    // Up to 8 places apart the smaller moves left onto the grid exactly; farther apart it moves
    // right and loses its low bits, cut towards zero. At 9 places its lowest bit is already gone,
    // which is why the d 9 row rounds away where exact rounding would not.
    const Wide cut = distance <= guardBits ? smaller.significand << (guardBits - distance)
                                           : smaller.significand >> (distance - guardBits);
    // With differing signs the difference never goes below 0, since larger was chosen by magnitude
    // and the cut only shrinks the smaller; the result takes the larger's sign.
    const Wide sum = larger.negative == smaller.negative ? onGrid + cut : onGrid - cut;
    return roundExact(larger.negative, sum, 1, larger.power - guardBits);
}

// Subtraction is addition of the sign-flipped b. So x - 0 reaches the zero branch and returns x,
// and x - x cancels to the unsigned zero.
Expected modelSubtract(Real6 a, Real6 b) { return modelAdd(a, minus(b)); }

Expected modelMultiply(Real6 a, Real6 b) {
    // Any zero factor gives the unsigned zero, whatever the signs. Otherwise the full product of
    // up to 80 bits is rounded once, with the two powers added.
    if (a.exponent == 0 || b.exponent == 0) {
        return gives(unsignedZero);
    }
    const Exact x = exactOf(a);
    const Exact y = exactOf(b);
    return roundExact(x.negative != y.negative, x.significand * y.significand, 1,
                      x.power + y.power);
}

Expected modelDivide(Real6 a, Real6 b) {
    // The divisor is checked before the dividend, so 0 / 0 is the division fault, not 0.
    if (b.exponent == 0) {
        return {faultDivisionByZero, {}};
    }
    if (a.exponent == 0) {
        return gives(unsignedZero);
    }
    const Exact x = exactOf(a);
    const Exact y = exactOf(b);
    // One rounding of the exact rational. For 1 / 3: numerator 2^39 and denominator 3 * 2^38 with
    // power -1; the numerator doubles 40 times, the quotient of 2^41 / 3 is 733007751850 with
    // remainder 2, 2 * 2 >= 3 rounds it up, and the power -41 + 39 = -2 gives oneThird.
    return roundExact(x.negative != y.negative, x.significand, y.significand, x.power - y.power);
}

// ---------------------------------------------------------------------------------------
// Running code that may stop the program.

struct Outcome {
    // The exit code of the stop, or 0 when the operation gave a value.
    int stopCode = 0;  // 0: no stop
    // Left at the default Real6 after a stop.
    Real6 value{};
    std::string output;
};

// The operation's result as the programs see it: a status other than ok becomes the
// runtime-error stop (valueOrStop, the one step from a status to the stop).
Outcome runCaptured(const std::function<Real6Result()>& operation) {
    Outcome outcome;
    const testSupport::CapturedRun run = testSupport::runCaptured([&] {
        const OrStop<Real6> value = valueOrStop(realStep(operation(), FaultSite::realAdd));
        // The value is copied out only when no stop came.
        if (!value.stopped()) {
            outcome.value = *value;
        }
        return value;
    });
    // The exit code counts only when the run stopped.
    outcome.stopCode = run.stopped ? run.exitCode : 0;
    outcome.output = run.output;
    return outcome;
}

bool isStopMessage(const std::string& output, int code) {
    return testSupport::isRuntimeErrorMessage(output, code);
}

// Empty when the run did what was expected, else what went wrong.
std::string mismatch(const Outcome& run, const Expected& expected) {
    if (expected.stopCode != 0) {
        // A stop is right only with the expected code and a runtime-error message of that code;
        // whatever value the run left is not looked at.
        if (run.stopCode == expected.stopCode && isStopMessage(run.output, expected.stopCode)) {
            return "";
        }
        return "expected stop " + std::to_string(expected.stopCode) + ", got " +
               (run.stopCode != 0 ? "stop " + std::to_string(run.stopCode) : describe(run.value)) +
               " with output \"" + run.output + "\"";
    }
    // A value is right only with no stop, nothing written and every field equal. So a signed zero
    // in place of an unsigned one, or a zero with leftover significand bits, counts as a miss.
    if (run.stopCode == 0 && run.output.empty() && sameFields(run.value, expected.value)) {
        return "";
    }
    return "expected " + describe(expected.value) + ", got " +
           (run.stopCode != 0 ? "stop " + std::to_string(run.stopCode) : describe(run.value));
}

// ---------------------------------------------------------------------------------------
// Constructed cases of the four operations.

using Operation = Real6Result (*)(Real6, Real6);
using ModelOperation = Expected (*)(Real6, Real6);

// why is printed with a failure. The expected result is written by hand and is checked against
// both the code and the model.
struct OperationRow {
    const char* why;
    Operation operation;
    Real6 left;
    Real6 right;
    Expected expected;
};

// Picks the model by comparing function pointers. Any operation other than add, subtract or
// multiply is checked against modelDivide.
ModelOperation modelFor(Operation operation) {
    if (operation == add)
        return modelAdd;
    if (operation == subtract)
        return modelSubtract;
    if (operation == multiply)
        return modelMultiply;
    return modelDivide;
}

TEST(Real6Arithmetic, ConstructedEdgesGiveTheRoundedValueOrTheStop) {
    const Real6 one = powerOfTwo(0);
    // 32 * (1 + 12345 * 2^-39): low significand bits are set, so the zero and sign rows use a
    // value that is not a power of two.
    const Real6 some = real(5, unitSignificand + 12345);
    const Real6 oneThird = real(-2, 733007751851);  // significand 2^41 / 3, rounded up
    // Each row is labelled by d, the distance between the operands' powers, where it matters; d 8
    // and d 9 sit on either side of the last guard bit.
    const std::vector<OperationRow> rows = {
        // Addition and subtraction, by the distance of the exponents.
        {"d 0: the carry renormalises", add, one, one, gives(powerOfTwo(1))},
        {"d 40: the smaller is half an ulp, ties away from zero", add, one, powerOfTwo(-40),
         gives(real(0, unitSignificand + 1))},
        {"d 40: ties away from zero also for negatives", add, minus(one), minus(powerOfTwo(-40)),
         gives(minus(real(0, unitSignificand + 1)))},
        {"d 40: the tie rounds up into a new bit and renormalises", add, real(0, allOnes),
         powerOfTwo(-40), gives(powerOfTwo(1))},
        {"d 40: a difference that drops the exponent is exact", subtract, one, powerOfTwo(-40),
         gives(real(-1, allOnes))},
        {"d 39: one and a half ulps is a tie, rounded away", add, one,
         real(-39, unitSignificand + unitSignificand / 2), gives(real(0, unitSignificand + 2))},
        {"d 8: the smaller's lowest bit is the last guard bit and still counts", subtract, one,
         real(-8, unitSignificand + 65), gives(real(-1, allOnes - (std::uint64_t{1} << 32)))},
        {"d 9: the smaller's lowest bit is dropped, leaving a tie that rounds away "
         "(exact rounding would give one ulp less)",
         subtract, one, real(-9, unitSignificand + 129),
         gives(real(-1, 2 * unitSignificand - (std::uint64_t{1} << 31)))},
        {"d 41: the larger unchanged, though the exact difference rounds one ulp lower", subtract,
         one, real(-41, unitSignificand + unitSignificand / 2), gives(one)},
        {"d 1: cancellation is exact", subtract, one, real(-1, allOnes), gives(powerOfTwo(-40))},
        {"x - x is the zero without sign", subtract, some, some, gives(unsignedZero)},
        {"-x + x is the zero without sign", add, minus(some), some, gives(unsignedZero)},
        {"x - 0 is x", subtract, minus(some), unsignedZero, gives(minus(some))},
        {"0 - x is x with its sign flipped", subtract, unsignedZero, some, gives(minus(some))},
        {"-0 - x is x with its sign flipped", subtract, signedZero, minus(some), gives(some)},
        {"0 - 0 is the zero without sign", subtract, unsignedZero, unsignedZero,
         gives(unsignedZero)},
        {"-0 + 0: the second is zero, so the first stands", add, signedZero, unsignedZero,
         gives(signedZero)},
        {"0 + -0: the second is zero, so the first stands", add, unsignedZero, signedZero,
         gives(unsignedZero)},
        {"x + -0 is x", add, some, signedZero, gives(some)},
        {"1E20 + 1 is 1E20: exponents 66 apart", add, nearest(1e20L), one, gives(nearest(1e20L))},
        {"largest + largest overflows", add, largest, largest, overflowStop},
        {"largest + half its ulp: the tie rounds to 2^127 and overflows", add, largest,
         powerOfTwo(86), overflowStop},
        {"the same tie one ulp lower rounds to the largest", add, real(126, allOnes - 1),
         powerOfTwo(86), gives(largest)},
        {"-largest - half its ulp overflows too", subtract, minus(largest), powerOfTwo(86),
         overflowStop},
        {"largest + a value 41 places lower stays the largest", add, largest, real(85, allOnes),
         gives(largest)},
        {"one ulp of the smallest is below 2^-128: zero", subtract, real(-128, unitSignificand + 1),
         smallest, gives(unsignedZero)},
        {"a negative result below 2^-128 is the zero without sign", subtract,
         minus(real(-128, unitSignificand + 1)), minus(smallest), gives(unsignedZero)},
        {"2^-127 - 1.5 * 2^-128 = 2^-129: zero", subtract, powerOfTwo(-127),
         real(-128, unitSignificand + unitSignificand / 2), gives(unsignedZero)},
        {"2^-127 - 2^-128 is the smallest and stays", subtract, powerOfTwo(-127), smallest,
         gives(smallest)},
        // Multiplication.
        {"13367 * 164511353 = 2^41 - 1 needs 41 bits: the tie rounds away to 2^41", multiply,
         exactReal(13367), exactReal(164511353), gives(powerOfTwo(41))},
        {"the same tie, negative", multiply, minus(exactReal(13367)), exactReal(164511353),
         gives(minus(powerOfTwo(41)))},
        {"3197 * 687839617 = 2^41 - 3: the tie rounds away to 2^41 - 2", multiply, exactReal(3197),
         exactReal(687839617), gives(real(40, allOnes))},
        {"2^63 * 2^63 = 2^126 is in range", multiply, powerOfTwo(63), powerOfTwo(63),
         gives(powerOfTwo(126))},
        {"2^64 * 2^63 = 2^127 overflows", multiply, powerOfTwo(64), powerOfTwo(63), overflowStop},
        {"(2^41 - 1) * 2^86 rounds up to 2^127 and overflows", multiply, exactReal(13367, 43),
         exactReal(164511353, 43), overflowStop},
        {"(2^41 - 3) * 2^86 rounds to the largest", multiply, exactReal(3197, 43),
         exactReal(687839617, 43), gives(largest)},
        {"largest * (1 + 2^-39) overflows", multiply, largest, real(0, unitSignificand + 1),
         overflowStop},
        {"1E30 * 1E30 overflows", multiply, nearest(1e30L), nearest(1e30L), overflowStop},
        {"(2^41 - 1) * 2^-169 rounds up to 2^-128 and stays", multiply, exactReal(13367, -85),
         exactReal(164511353, -84), gives(smallest)},
        {"(2^41 - 3) * 2^-169 rounds to 2^-128 - 2^-168, below the range: zero", multiply,
         exactReal(3197, -85), exactReal(687839617, -84), gives(unsignedZero)},
        {"2^-128 * 0.5 is zero", multiply, smallest, powerOfTwo(-1), gives(unsignedZero)},
        {"-0 * x is the zero without sign", multiply, signedZero, some, gives(unsignedZero)},
        {"-x * 0 is the zero without sign", multiply, minus(some), unsignedZero,
         gives(unsignedZero)},
        // Division.
        {"1 / 3 rounds up", divide, one, exactReal(3), gives(oneThird)},
        {"-2 / 3", divide, minus(exactReal(2)), exactReal(3),
         gives(minus(real(-1, oneThird.significand)))},
        {"0 / -x is the zero without sign", divide, unsignedZero, minus(some), gives(unsignedZero)},
        {"-0 / x is the zero without sign", divide, signedZero, some, gives(unsignedZero)},
        {"largest / 0.5 overflows", divide, largest, powerOfTwo(-1), overflowStop},
        {"largest / (1 - 2^-40) is 2^127 exactly: overflow", divide, largest, real(-1, allOnes),
         overflowStop},
        {"2^-128 / 2 is zero", divide, smallest, powerOfTwo(1), gives(unsignedZero)},
        {"2^-127 / 2 is the smallest", divide, powerOfTwo(-127), powerOfTwo(1), gives(smallest)},
        {"2^-128 / (1 + 2^-39) rounds to 2^-128 - 2^-167: zero", divide, smallest,
         real(0, unitSignificand + 1), gives(unsignedZero)},
        {"a zero divisor stops, also under a zero dividend",
         divide,
         unsignedZero,
         unsignedZero,
         {faultDivisionByZero, {}}},
        {"a signed zero divisor stops", divide, one, signedZero, {faultDivisionByZero, {}}},
    };
    for (const OperationRow& row : rows) {
        const Outcome run = runCaptured([&] { return row.operation(row.left, row.right); });
        EXPECT_EQ(mismatch(run, row.expected), "") << row.why;
        // The model must agree with the hand-written value, or one of them is wrong.
        const Expected model = modelFor(row.operation)(row.left, row.right);
        EXPECT_EQ(model.stopCode, row.expected.stopCode) << "model: " << row.why;
        EXPECT_TRUE(sameFields(model.value, row.expected.value)) << "model: " << row.why;
    }
}

// ---------------------------------------------------------------------------------------
// Fixed-seed sweeps against the model.

struct OperandPair {
    Real6 left;
    Real6 right;
};

// All draws come from one mt19937_64 in a fixed order, so a seed gives the same operands on every
// run. Reordering calls, or adding a draw, changes every later operand of that seed.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    // A value in [0, limit), taken as the remainder; limit must be positive.
    int below(int limit) { return static_cast<int>(random_() % static_cast<std::uint64_t>(limit)); }
    // Keeps a biased exponent in 1 to 255, the nonzero values, so an offset exponent never makes a
    // zero or wraps in the uint8_t.
    int clampExponent(int exponent) { return std::clamp(exponent, 1, 255); }

    // A value with the given biased exponent; the significand is random or one of the
    // patterns that sit at rounding edges.
    Real6 withExponent(int exponent) {
        // By default the leading 2^39 bit is set and 39 random bits lie below it: a normalised
        // significand.
        std::uint64_t significand = unitSignificand | (random_() & (unitSignificand - 1));
        // Draws 0 to 3, half the time, replace it with an edge: exactly 1.0, all ones, one ulp
        // above 1.0, or one ulp below all ones. Draws 4 to 7 keep the random one.
        switch (below(8)) {
        case 0:
            significand = unitSignificand;
            break;
        case 1:
            significand = allOnes;
            break;
        case 2:
            significand = unitSignificand + 1;
            break;
        case 3:
            significand = allOnes - 1;
            break;
        default:
            break;
        }
        Real6 x;
        // The exponent goes in unchecked. Callers pass 1 to 255, since 0 would make a zero with
        // leftover significand bits.
        x.exponent = static_cast<std::uint8_t>(exponent);
        // The sign is drawn after the significand, each sign equally often.
        x.negative = below(2) == 1;
        x.significand = significand & real6SignificandMask;
        return x;
    }
    // Mostly a value, now and then a zero of either sign.
    Real6 valueOrZero(int exponent) {
        // One draw in 64 gives a zero, of either sign equally, so the models' zero branches are
        // reached; the exponent is then unused.
        if (below(64) == 0) {
            return below(2) == 0 ? unsignedZero : signedZero;
        }
        return withExponent(exponent);
    }

private:
    std::mt19937_64 random_;
};

// Exponents mostly close together, so that the alignment matters; sometimes anywhere.
std::vector<OperandPair> sumOperands(std::uint64_t seed, int count) {
    OperandSource source(seed);
    std::vector<OperandPair> pairs;
    for (int i = 0; i < count; ++i) {
        // The first exponent is anywhere in 1 to 255.
        const int exponent = 1 + source.below(255);
        // A quarter of the time the second exponent is anywhere as well. Otherwise it lies within
        // 49 places of the first, clamped to 1 to 255, so distances around the 8 guard bits and
        // the 41 cutoff come up often.
        const int other = source.below(4) == 0
                              ? 1 + source.below(255)
                              : source.clampExponent(exponent + source.below(99) - 49);
        pairs.push_back({source.valueOrZero(exponent), source.valueOrZero(other)});
    }
    return pairs;
}

// Half the pairs anywhere (often far out of range), half aimed at a result power from just
// below the smallest to just above the largest, so both range edges are crossed often.
std::vector<OperandPair> productOperands(std::uint64_t seed, int count, bool forDivision) {
    OperandSource source(seed);
    std::vector<OperandPair> pairs;
    // A while loop, since pairs that are dropped do not count towards count.
    while (static_cast<int>(pairs.size()) < count) {
        const int exponent = 1 + source.below(255);
        int other = 1 + source.below(255);
        if (source.below(2) == 0) {
            // A result power in [-132, 131], a few powers past -128 and 126 on each side.
            const int resultPower = source.below(264) - 132;
            const int power = exponent - exponentBias;
            // For a product the powers add, so the second power is resultPower - power; for a
            // quotient they subtract, so it is power - resultPower. Exponent 200 (power 71) aimed
            // at 100 in a product needs power 29, which is exponent 158.
            other = (forDivision ? power - resultPower : resultPower - power) + exponentBias;
            // A second exponent outside 1 to 255 drops the pair and the loop draws again; the
            // random numbers it used stay consumed.
            if (other < 1 || other > 255) {
                continue;
            }
        }
        pairs.push_back({source.valueOrZero(exponent), source.valueOrZero(other)});
    }
    return pairs;
}

// Runs the operation on every pair against the model.
void expectModel(const std::vector<OperandPair>& pairs, Operation operation, ModelOperation model) {
    int mismatches = 0;
    for (const OperandPair& pair : pairs) {
        const Expected expected = model(pair.left, pair.right);
        const std::string fault =
            mismatch(runCaptured([&] { return operation(pair.left, pair.right); }), expected);
        // Only the first 10 mismatches are reported in full; the count checked below covers every
        // pair.
        if (!fault.empty() && ++mismatches <= 10) {
            ADD_FAILURE() << describe(pair.left) << " and " << describe(pair.right) << ": "
                          << fault;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Real6Arithmetic, AddMatchesTheModel) {
    // Add and subtract use different seeds, so each sees its own 40000 pairs.
    expectModel(sumOperands(0x5eed0001, 40000), add, modelAdd);
}

TEST(Real6Arithmetic, SubtractMatchesTheModel) {
    expectModel(sumOperands(0x5eed0002, 40000), subtract, modelSubtract);
}

// Every alignment edge: the smaller operand 0, 1, 8, 9 (first bit dropped), 39, 40, 41
// (larger unchanged) and 47 places lower, with both signs.
TEST(Real6Arithmetic, AddAndSubtractAtEachAlignmentDistance) {
    for (const int distance : {0, 1, 8, 9, 39, 40, 41, 47}) {
        // Each distance has its own seed, so adding or removing a distance leaves the other
        // distances' pairs as they were.
        OperandSource source(0x5eed0100 + static_cast<std::uint64_t>(distance));
        std::vector<OperandPair> pairs;
        for (int i = 0; i < 2000; ++i) {
            // The exponent lies in [distance + 1, 255], so the second exponent, distance lower, is
            // still at least 1 and the distance is never clamped.
            const int exponent = distance + 1 + source.below(255 - distance);
            pairs.push_back(
                {source.withExponent(exponent), source.withExponent(exponent - distance)});
        }
        SCOPED_TRACE("distance " + std::to_string(distance));
        // The same pairs go through both operations; with random signs each operation meets both
        // effective sums and effective differences.
        expectModel(pairs, add, modelAdd);
        expectModel(pairs, subtract, modelSubtract);
    }
}

TEST(Real6Arithmetic, MultiplyMatchesTheModel) {
    expectModel(productOperands(0x5eed0003, 40000, false), multiply, modelMultiply);
}

// Simpson's weights and the like: the product with 2^power as the model forms it, across the
// whole range (zeros of both signs, results past the largest value).
TEST(Real6Arithmetic, MultiplyByPowerOfTwoMatchesTheModel) {
    // Only the left operands are used; the right ones are drawn and left unused.
    const std::vector<OperandPair> pairs = productOperands(0x5eed0005, 4000, false);
    // Power 0 is the identity, and power 126 pushes every value of power 1 or more past the
    // largest.
    for (const int power : {0, 1, 2, 5, 126}) {
        SCOPED_TRACE("power " + std::to_string(power));
        int mismatches = 0;
        // Both zeros and both largest values are put in by hand, since productOperands gives zeros
        // only now and then.
        std::vector<Real6> values = {unsignedZero, signedZero, largest, minus(largest)};
        for (const OperandPair& pair : pairs) {
            values.push_back(pair.left);
        }
        for (const Real6 x : values) {
            const std::string fault =
                mismatch(runCaptured([&] { return multiplyByPowerOfTwo(x, power); }),
                         modelMultiply(x, powerOfTwo(power)));
            if (!fault.empty() && ++mismatches <= 10) {
                ADD_FAILURE() << describe(x) << ": " << fault;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(Real6Arithmetic, DivideMatchesTheModel) {
    expectModel(productOperands(0x5eed0004, 40000, true), divide, modelDivide);
}

// The underflow flag of every result with status ok against the model's: raised exactly where
// a nonzero result is flushed to 0. The products and quotients are aimed at both range edges;
// the sums of opposite signs near the smallest value cancel to below it, or exactly.
TEST(Real6Flags, UnderflowMatchesTheModel) {
    // A sweep's pairs are built once, before the loop runs over them.
    struct Sweep {
        const char* name;
        Operation operation;
        std::vector<OperandPair> pairs;
    };
    // Pairs near the smallest value whose signs make the operation a cancellation.
    const auto cancelling = [](std::uint64_t seed, bool sameSigns) {
        // Exponents 1 to 3 are the powers -128 to -126. Add gets opposite signs and subtract the
        // same, so every pair is a difference of magnitudes, landing below 2^-128, exactly at 0,
        // or in range.
        OperandSource source(seed);
        std::vector<OperandPair> pairs;
        for (int i = 0; i < 20000; ++i) {
            const Real6 first = source.withExponent(1 + source.below(3));
            Real6 second = source.withExponent(1 + source.below(3));
            second.negative = sameSigns ? first.negative : !first.negative;
            pairs.push_back({first, second});
        }
        return pairs;
    };
    const std::vector<Sweep> sweeps = {
        {"multiply", multiply, productOperands(0x5eed0007, 40000, false)},
        {"divide", divide, productOperands(0x5eed0008, 40000, true)},
        {"add", add, cancelling(0x5eed0006, false)},
        {"subtract", subtract, cancelling(0x5eed0009, true)},
    };
    for (const Sweep& sweep : sweeps) {
        int mismatches = 0;
        int underflows = 0;
        for (const OperandPair& pair : sweep.pairs) {
            const Expected expected = modelFor(sweep.operation)(pair.left, pair.right);
            // Called directly, not through runCaptured, so a status other than ok returns here and
            // does not stop the program.
            const Real6Result result = sweep.operation(pair.left, pair.right);
            if (!result.ok()) {
                continue;  // the values and statuses are the other tests' matter
            }
            // Counts the model's flushed results, so the lower bound below shows the sweep reached
            // the flush region at all.
            underflows += expected.underflow ? 1 : 0;
            if (result.underflowed() != expected.underflow && ++mismatches <= 10) {
                ADD_FAILURE() << sweep.name << " " << describe(pair.left) << " and "
                              << describe(pair.right) << ": underflow flag "
                              << result.underflowed();
            }
        }
        EXPECT_EQ(mismatches, 0) << sweep.name;
        EXPECT_GT(underflows, 100) << sweep.name << ": too few flushed results to show anything";
    }
}

// The edges, by hand: what is flushed, what rounds up into the range, what is an exact zero.
TEST(Real6Flags, UnderflowAtTheEdges) {
    struct Row {
        const char* why;
        std::function<Real6Result()> operation;
        Real6Status status;
        Real6 value;
        bool underflow;
    };
    const Real6 one = powerOfTwo(0);
    const Real6 half = powerOfTwo(-1);
    // 13367 * 164511353 = 2^41 - 1: the product of these two is 2^-128 (1 - 2^-41), halfway
    // between the largest value below the range and the smallest, so it rounds up to 2^-128.
    const Real6 factor = exactReal(13367, -14);
    // 164511353 * 2^-155; times factor, 13367 * 2^-14, this gives (2^41 - 1) * 2^-169.
    const Real6 smallFactor = exactReal(164511353, -27 - 128);
    // At power -128 one significand unit weighs 2^-167, so subtracting the smallest leaves 2^-167.
    const Real6 aboveSmallest = real(-128, unitSignificand + 1);  // 2^-128 (1 + 2^-39)
    constexpr auto ok = Real6Status::ok;
    // Each row calls the operation directly, so the status is checked as a value rather than
    // turned into a stop.
    const std::vector<Row> rows = {
        {"2^-100 * 2^-100", [&] { return multiply(powerOfTwo(-100), powerOfTwo(-100)); }, ok,
         unsignedZero, true},
        {"-2^-100 * 2^-100", [&] { return multiply(minus(powerOfTwo(-100)), powerOfTwo(-100)); },
         ok, unsignedZero, true},
        {"2^-128 / 2", [&] { return divide(smallest, exactReal(2)); }, ok, unsignedZero, true},
        {"2^-128 * 0.5", [&] { return multiply(smallest, half); }, ok, unsignedZero, true},
        {"2^-128 (2 - 2^-39) * 0.5, exact but below the range",
         [&] { return multiply(real(-128, allOnes), half); }, ok, unsignedZero, true},
        {"2^-128 (1 - 2^-41) rounds up to 2^-128", [&] { return multiply(factor, smallFactor); },
         ok, smallest, false},
        {"2^-128 * 1", [&] { return multiply(smallest, one); }, ok, smallest, false},
        {"2^-128 (1 + 2^-39) - 2^-128 = 2^-167", [&] { return subtract(aboveSmallest, smallest); },
         ok, unsignedZero, true},
        {"2^-128 - 2^-128 cancels exactly", [&] { return add(smallest, minus(smallest)); }, ok,
         unsignedZero, false},
        {"the same by subtract", [&] { return subtract(aboveSmallest, aboveSmallest); }, ok,
         unsignedZero, false},
        {"0 * 2^-100", [&] { return multiply(unsignedZero, powerOfTwo(-100)); }, ok, unsignedZero,
         false},
        {"0 / 2", [&] { return divide(unsignedZero, exactReal(2)); }, ok, unsignedZero, false},
        {"0 + 0", [&] { return add(unsignedZero, signedZero); }, ok, unsignedZero, false},
        {"square root of 0", [&] { return squareRoot(unsignedZero); }, ok, unsignedZero, false},
        {"sine of 0", [&] { return sine(unsignedZero); }, ok, unsignedZero, false},
        {"logarithm of 1", [&] { return naturalLog(one); }, ok, unsignedZero, false},
        {"e^-89 is below 2^-128: overflow of e^89, flagged underflow",
         [&] { return exponential(minus(exactReal(89))); }, Real6Status::overflow, unsignedZero,
         true},
        {"e^89 overflows without underflow", [&] { return exponential(exactReal(89)); },
         Real6Status::overflow, unsignedZero, false},
        {"e^-87 is 1 / e^87, e^87 = 6.0760302250568721E+37 (mpmath)",
         [&] { return exponential(minus(exactReal(87))); }, ok,
         modelDivide(one, nearest(6.0760302250568721495e37L)).value, false},
    };
    // Status, fields and the underflow flag are checked separately, so a row can expect the
    // overflow status and the underflow flag together, as for e^-89.
    for (const Row& row : rows) {
        const Real6Result result = row.operation();
        EXPECT_EQ(result.status, row.status) << row.why;
        EXPECT_TRUE(sameFields(result.value, row.value))
            << row.why << ": " << describe(result.value);
        EXPECT_EQ(result.underflowed(), row.underflow) << row.why;
    }
}

// The elementary functions flag inexact unless the value is exact: the square root of a
// square, and the special arguments whose value is rational.
TEST(Real6Flags, InexactFromTheElementaryFunctions) {
    // ASSERT_TRUE inside the lambda leaves only the lambda, so one failing row does not skip the
    // rows after it.
    const auto expectFlags = [](const char* why, Real6Result result, bool inexact) {
        ASSERT_TRUE(result.ok()) << why;
        EXPECT_EQ(result.inexact(), inexact) << why;
        EXPECT_FALSE(result.underflowed()) << why;
    };
    const Real6 one = powerOfTwo(0);
    expectFlags("square root of 4", squareRoot(exactReal(4)), false);
    // (2^19 + 1)^2 = 2^38 + 2^20 + 1 needs 39 bits, so exactReal holds it exactly and its root
    // 2^19 + 1 is exact; the next row adds one more, so it is no longer a square.
    expectFlags("square root of (2^19 + 1)^2",
                squareRoot(exactReal((1ULL << 38) + (1ULL << 20) + 1)), false);
    expectFlags("square root of (2^19 + 1)^2 + 1",
                squareRoot(exactReal((1ULL << 38) + (1ULL << 20) + 2)), true);
    expectFlags("square root of 2", squareRoot(exactReal(2)), true);
    // An odd power: the root is 2^-63.5, which no Real6 holds exactly.
    expectFlags("square root of 2^-127", squareRoot(powerOfTwo(-127)), true);
    expectFlags("logarithm of 1", naturalLog(one), false);
    expectFlags("logarithm of 2", naturalLog(exactReal(2)), true);
    expectFlags("logarithm near 1", naturalLog(real(0, unitSignificand + 1)), true);
    expectFlags("e^0", exponential(unsignedZero), false);
    expectFlags("e^1", exponential(one), true);
    expectFlags("e^-1", exponential(minus(one)), true);
    expectFlags("sine of 0", sine(unsignedZero), false);
    expectFlags("sine of 2^-30 rounds to the argument", sine(powerOfTwo(-30)), true);
    expectFlags("sine of 1", sine(one), true);
    expectFlags("cosine of 1", cosine(one), true);
    expectFlags("arctangent of 0", arctangent(unsignedZero), false);
    expectFlags("arctangent of 1", arctangent(one), true);
}

// ---------------------------------------------------------------------------------------
// Comparison, sign, conversions.

TEST(Real6Compare, SignBitsFirstThenMagnitudes) {
    struct Row {
        const char* why;
        Real6 left;
        Real6 right;
        int expected;
    };
    Real6 zeroWithLeftovers;  // e = 0 is zero whatever the other fields hold
    zeroWithLeftovers.significand = 12345;
    const Real6 one = powerOfTwo(0);
    const std::vector<Row> rows = {
        {"the signed zero is below the zero without sign", signedZero, unsignedZero, -1},
        {"the zero without sign is above the signed zero", unsignedZero, signedZero, 1},
        {"signed zeros are equal", signedZero, signedZero, 0},
        {"zeros without sign are equal", unsignedZero, unsignedZero, 0},
        {"a zero is a zero whatever its significand field holds", zeroWithLeftovers, unsignedZero,
         0},
        {"the signed zero is above a negative value", signedZero, minus(smallest), 1},
        {"the signed zero is below the smallest positive value", signedZero, smallest, -1},
        {"the zero is below the smallest positive value", unsignedZero, smallest, -1},
        {"the smallest negative value is below the zero", minus(smallest), unsignedZero, -1},
        {"same exponent: the significand decides", one, real(0, unitSignificand + 1), -1},
        {"same exponent, negative: the order is reversed", minus(one),
         minus(real(0, unitSignificand + 1)), 1},
        {"the exponent decides before the significand", real(0, allOnes), powerOfTwo(1), -1},
        {"the exponent decides before the significand, negative", minus(real(0, allOnes)),
         minus(powerOfTwo(1)), 1},
        {"differing signs: the magnitudes do not matter", minus(smallest), largest, -1},
        {"equal values", largest, largest, 0},
    };
    // compare, == and < are all checked against the same sign, so they must agree with one
    // another, including on the two zeros, which == tells apart.
    for (const Row& row : rows) {
        EXPECT_EQ(compare(row.left, row.right), row.expected) << row.why;
        EXPECT_EQ(row.left == row.right, row.expected == 0) << row.why;
        EXPECT_EQ(row.left < row.right, row.expected < 0) << row.why;
    }
}

// Addition and multiplication work on a Real6 as one word; they rely on this layout.
TEST(Real6Layout, FieldsFromTheLowestBitInTheOrderDeclared) {
    // The significand fills bits 0 to 39, the exponent bits 40 to 47 and the sign bit 48: 0x81 <<
    // 40 plus 0x80'0000'0001 gives the first word.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(makeReal6(false, 0x81, 0x80'0000'0001)),
              0x0000'8180'0000'0001u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(makeReal6(true, 0xFF, 0xFF'FFFF'FFFF)),
              0x0001'FFFF'FFFF'FFFFu);
    // Negating the zero sets bit 48 alone.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(negate(real6Zero)), 0x0001'0000'0000'0000u);
}

TEST(Real6Sign, NegateFlipsAndAbsoluteClearsTheSignBit) {
    struct Row {
        Real6 value;
        Real6 negated;
        Real6 absoluteValue;
    };
    const std::vector<Row> rows = {
        {unsignedZero, signedZero, unsignedZero},  // negating a zero gives the signed zero
        {signedZero, unsignedZero, unsignedZero},
        {powerOfTwo(0), minus(powerOfTwo(0)), powerOfTwo(0)},
        {minus(largest), largest, largest},
        {minus(smallest), smallest, smallest},
    };
    for (const Row& row : rows) {
        // Compared by fields, so the sign of a zero result counts.
        EXPECT_TRUE(sameFields(negate(row.value), row.negated)) << describe(row.value);
        EXPECT_TRUE(sameFields(absolute(row.value), row.absoluteValue)) << describe(row.value);
    }
}

// The expected Real6 of an integer, built from the fields through exactReal and not through
// wholeToReal. The zero is handled here because exactReal would not give a zero for 0; int32
// magnitudes up to 2^31 fit its 40 bits.
Real6 exactWhole(std::int64_t n) {
    if (n == 0) {
        return unsignedZero;
    }
    const Real6 magnitude = exactReal(static_cast<std::uint64_t>(n < 0 ? -n : n));
    return n < 0 ? minus(magnitude) : magnitude;
}

// A truncation's result as a Real6, its status kept.
Real6Result truncatedAsReal(Real6 x) {
    // Turns the WholeResult into a Real6Result, so runCaptured and mismatch can check it. A whole
    // value is rebuilt with exactWhole; on any other status the value is the unsigned zero, and
    // the status makes valueOrStop stop.
    const WholeResult whole = truncateToWhole(x);
    return {whole.ok() ? exactWhole(whole.value) : unsignedZero, whole.status};
}

// Every whole number near zero, every power of two and its neighbours, and random ones:
// each converts exactly and truncates back to itself.
TEST(Real6Whole, WholeToRealIsExactAndTruncatesBack) {
    // The ends of the int32 range are added by hand, since the power loop stops below 2^31.
    std::vector<std::int32_t> numbers = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1};
    for (std::int32_t n = -70000; n <= 70000; ++n) {
        numbers.push_back(n);
    }
    for (int power = 0; power < 31; ++power) {
        const std::int64_t p = std::int64_t{1} << power;
        // At power 30 the neighbours still fit int32; -p - 1 is then -2^30 - 1.
        for (const std::int64_t n : {p - 1, p, p + 1, -p - 1, -p, -p + 1}) {
            numbers.push_back(static_cast<std::int32_t>(n));
        }
    }
    std::mt19937 random(0x5eed0005);
    for (int i = 0; i < 200000; ++i) {
        // The 32-bit draws wrap into int32, so about half of them are negative.
        numbers.push_back(static_cast<std::int32_t>(random()));
    }
    int mismatches = 0;
    for (const std::int32_t n : numbers) {
        const Real6 converted = wholeToReal(n);
        // Three checks per number: the conversion matches the field-built value, truncating it
        // back does not stop, and it gives the same fields.
        const bool exact = sameFields(converted, exactWhole(n));
        const Outcome back = runCaptured([&] { return truncatedAsReal(converted); });
        if ((!exact || back.stopCode != 0 || !sameFields(back.value, converted)) &&
            ++mismatches <= 10) {
            ADD_FAILURE() << n << " converts to " << describe(converted);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Real6Whole, TruncateDropsTheFractionWithinTheWholeRange) {
    struct Row {
        const char* why;
        Real6 value;
        Expected expected;  // the whole number as a Real6, or the stop
    };
    const Expected invalid{faultInvalidOperation, {}};
    // At power 31 one significand unit weighs 2^-8, so real(31, unitSignificand + k) is 2^31 + k /
    // 256: 128 gives the .5, 255 the last value below 2^31 + 1, and 256 exactly 2^31 + 1.
    const std::vector<Row> rows = {
        {"2^31 - 2^-9, the largest below 2^31", real(30, allOnes), gives(exactWhole(INT32_MAX))},
        {"2^31 is out of range", powerOfTwo(31), invalid},
        {"-2^31 exactly", minus(powerOfTwo(31)), gives(exactWhole(INT32_MIN))},
        {"-2147483648.5 truncates to -2147483648", minus(real(31, unitSignificand + 128)),
         gives(exactWhole(INT32_MIN))},
        {"-(2^31 + 255/256), the last below -2147483649", minus(real(31, unitSignificand + 255)),
         gives(exactWhole(INT32_MIN))},
        {"-2147483649 is out of range", minus(real(31, unitSignificand + 256)), invalid},
        {"1E20 is out of range", nearest(1e20L), invalid},
        {"-1234567.75 truncates towards zero", minus(exactReal(4938271, -2)),
         gives(exactWhole(-1234567))},
        {"1 - 2^-40 truncates to 0", real(-1, allOnes), gives(unsignedZero)},
        {"-(1 - 2^-40) truncates to 0", minus(real(-1, allOnes)), gives(unsignedZero)},
        {"the signed zero truncates to 0", signedZero, gives(unsignedZero)},
        {"the smallest truncates to 0", smallest, gives(unsignedZero)},
    };
    for (const Row& row : rows) {
        // An out-of-range truncation stops with the invalid-operation code, which mismatch
        // requires along with its message.
        const Outcome run = runCaptured([&] { return truncatedAsReal(row.value); });
        EXPECT_EQ(mismatch(run, row.expected), "") << row.why;
    }
}

// Random values around the whole range, against truncl of the exact long double.
TEST(Real6Whole, TruncateMatchesTheModel) {
    OperandSource source(0x5eed0006);
    int mismatches = 0;
    for (int i = 0; i < 40000; ++i) {
        // Biased exponents 126 to 162 are the powers -3 to 33: from 1/8 up past 2^31, into the
        // invalid range, with both signs.
        const Real6 value = source.withExponent(exponentBias - 3 + source.below(37));
        const long double whole = std::truncl(exactLongDouble(value));
        // The range is tested on the truncated value, so anything from -2147483649 exclusive up to
        // -2147483648 truncates to INT32_MIN and is valid.
        const Expected expected = whole < -2147483648.0L || whole > 2147483647.0L
                                      ? Expected{faultInvalidOperation, {}}
                                      : gives(exactWhole(static_cast<std::int64_t>(whole)));
        const Outcome run = runCaptured([&] { return truncatedAsReal(value); });
        const std::string fault = mismatch(run, expected);
        if (!fault.empty() && ++mismatches <= 10) {
            ADD_FAILURE() << describe(value) << ": " << fault;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Every 128-bit whole number rounds to the nearest Real6 or reports the overflow; the
// largest Real6 is (2^40 - 1) * 2^87, and the tie above it, 2^127 - 2^86, rounds away.
TEST(Real6Whole, NearestToWholeForEveryWidth) {
    // One as a WideWhole, so shifts up to 127 happen in the wide type.
    const WideWhole one = 1;
    struct Row {
        const char* why;
        WideWhole n;
        Expected expected;
    };
    // 2^40 + 1 has 41 bits; at power 40 the unit is 2, so it lies half a unit above 2^40 and
    // rounds away to 2^40 + 2.
    const std::vector<Row> rows = {
        {"0", 0, gives(unsignedZero)},
        {"2^40 - 1 is exact", (one << 40) - 1, gives(real(39, allOnes))},
        {"2^40 + 1 is a tie, rounded away", (one << 40) + 1, gives(real(40, unitSignificand + 1))},
        {"2^127 - 2^86 - 1 rounds down to the largest", (one << 127) - (one << 86) - 1,
         gives(largest)},
        {"2^127 - 2^86, the tie, overflows", (one << 127) - (one << 86), overflowStop},
        {"2^127 - 1 overflows", (one << 127) - 1, overflowStop},
        {"2^128 - 1 overflows", ~WideWhole{0}, overflowStop},
    };
    for (const Row& row : rows) {
        const Outcome run = runCaptured([&] { return nearestToWhole(row.n); });
        EXPECT_EQ(mismatch(run, row.expected), "") << row.why;
    }
}

TEST(Real6Whole, IntegerPartDropsTheFractionAtAnyMagnitude) {
    struct Row {
        const char* why;
        Real6 value;
        Real6 expected;
    };
    // real(5, allOnes) is 32 * (2 - 2^-39) = 64 - 2^-34, and real(38, unitSignificand + 1) is 2^38
    // + 2^-1.
    const std::vector<Row> rows = {
        {"1.5", real(0, unitSignificand + unitSignificand / 2), powerOfTwo(0)},
        {"-1.5 towards zero", minus(real(0, unitSignificand + unitSignificand / 2)),
         minus(powerOfTwo(0))},
        {"-0.5 gives the zero without sign", minus(powerOfTwo(-1)), unsignedZero},
        {"the signed zero gives the zero without sign", signedZero, unsignedZero},
        {"64 - 2^-34", real(5, allOnes), exactReal(63)},
        {"2^38 + 0.5: the last fraction bit", real(38, unitSignificand + 1), powerOfTwo(38)},
        {"2^39 + 1 has no fraction bits", real(39, unitSignificand + 1),
         real(39, unitSignificand + 1)},
        {"beyond the 32-bit range", largest, largest},
        {"the smallest", smallest, unsignedZero},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(sameFields(integerPart(row.value), row.expected)) << row.why;
    }
    OperandSource source(0x5eed0007);
    int mismatches = 0;
    for (int i = 0; i < 20000; ++i) {
        // The powers -3 to 44 cross 39, above which a Real6 has no fraction bits. truncl of the
        // exact long double is a whole number of at most 40 bits, so nearest gives it back
        // exactly, and the -0.0 from a small negative becomes the unsigned zero.
        const Real6 value = source.withExponent(exponentBias - 3 + source.below(48));
        const Real6 expected = nearest(std::truncl(exactLongDouble(value)));
        if (!sameFields(integerPart(value), expected) && ++mismatches <= 10) {
            ADD_FAILURE() << describe(value) << " gives " << describe(integerPart(value));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Random 64-bit long doubles across and beyond the range, a quarter of them exactly halfway
// between two Real6 values; and every Real6 comes back exactly.
TEST(Real6LongDouble, RoundsToNearestAndConvertsBackExactly) {
    std::mt19937_64 random(0x5eed0008);
    int mismatches = 0;
    for (int i = 0; i < 40000; ++i) {
        // Bit 63 set makes a normalised 64-bit mantissa.
        std::uint64_t mantissa = random() | (std::uint64_t{1} << 63);
        if (random() % 4 == 0) {
            // A Real6 keeps 40 of the 64 bits and drops the low 24. Setting those to 0x800000, bit
            // 23 alone, puts the value exactly halfway between two neighbours.
            mantissa = (mantissa & ~std::uint64_t{0xFFFFFF}) | 0x800000;  // a tie
        }
        // power lies in [-204, 71], so mantissa * 2^power runs from about 2^-141 to 2^134, past
        // both ends of the range.
        const int power = static_cast<int>(random() % 276) - 204;
        const bool negative = random() % 2 == 1;
        const long double magnitude = std::ldexp(static_cast<long double>(mantissa), power);
        const long double v = negative ? -magnitude : magnitude;
        // The expected result comes from roundExact on the integer mantissa itself, not through
        // nearest and frexp.
        const Expected expected = roundExact(negative, mantissa, 1, power);
        const Outcome run = runCaptured([&] { return fromLongDouble(v); });
        std::string fault = mismatch(run, expected);
        // The way back is checked only where a value was expected, against the exact long double
        // of that value.
        if (fault.empty() && expected.stopCode == 0 &&
            toLongDouble(run.value) != exactLongDouble(expected.value)) {
            fault = "does not convert back exactly";
        }
        if (!fault.empty() && ++mismatches <= 10) {
            ADD_FAILURE() << "mantissa " << mantissa << " * 2^" << power << ": " << fault;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Real6Constants, AreTheNearestValues) {
    // Compared field by field against fixed significands at power 1, so a difference in the last
    // bit shows.
    EXPECT_TRUE(sameFields(piReal(), real(1, 0xC90FDAA221))) << describe(piReal());
    EXPECT_TRUE(sameFields(ln10Real(), real(1, 0x935D8DDDAB))) << describe(ln10Real());
}

// ---------------------------------------------------------------------------------------
// Stops.

TEST(Real6Faults, StopWithTheirCodeAndTheMessage) {
    struct Row {
        const char* why;
        std::function<Real6Result()> operation;
        int code;
    };
    const Real6 minusOne = minus(powerOfTwo(0));
    const auto truncated = [](Real6 x) {
        return truncatedAsReal(x);
    };
    const std::vector<Row> rows = {
        {"1 / 0", [] { return divide(powerOfTwo(0), unsignedZero); }, 200},
        {"0 / 0", [] { return divide(unsignedZero, unsignedZero); }, 200},
        {"1E30 * 1E30", [] { return multiply(nearest(1e30L), nearest(1e30L)); }, 205},
        {"largest + largest", [] { return add(largest, largest); }, 205},
        {"-largest - largest", [] { return subtract(minus(largest), largest); }, 205},
        {"largest / 0.5", [] { return divide(largest, powerOfTwo(-1)); }, 205},
        {"truncating 2^31", [&] { return truncated(powerOfTwo(31)); }, 207},
        {"truncating -2^31 - 1", [&] { return truncated(minus(real(31, unitSignificand + 256))); },
         207},
        {"square root of -1", [&] { return squareRoot(minusOne); }, 207},
        {"square root of the smallest negative", [] { return squareRoot(minus(smallest)); }, 207},
        {"logarithm of 0", [] { return naturalLog(unsignedZero); }, 207},
        {"logarithm of the signed zero", [] { return naturalLog(signedZero); }, 207},
        {"logarithm of -1", [&] { return naturalLog(minusOne); }, 207},
        {"e^88.1", [] { return exponential(nearest(88.1L)); }, 205},
        {"e^-88.1, though its value would be in range", [] { return exponential(nearest(-88.1L)); },
         205},
        {"e^-100 is a fault, not 0", [] { return exponential(nearest(-100.0L)); }, 205},
        {"e^x for the smallest x above 127 ln 2", [] { return exponential(real(6, 0xB00F33C7E3)); },
         205},
        {"e^-x for the smallest x above 127 ln 2",
         [] { return exponential(minus(real(6, 0xB00F33C7E3))); }, 205},
        {"e^largest", [] { return exponential(largest); }, 205},
        {"e^-largest", [] { return exponential(minus(largest)); }, 205},
    };
    for (const Row& row : rows) {
        const Outcome run = runCaptured(row.operation);
        // Both the exit code and a runtime-error message of that code are required; the value is
        // not looked at.
        EXPECT_EQ(run.stopCode, row.code) << row.why;
        EXPECT_TRUE(isStopMessage(run.output, row.code)) << row.why << ": \"" << run.output << "\"";
    }
}

// The message follows what was written before the fault, and the exit code is the fault code.
TEST(Real6Faults, TheMessageComesAfterEarlierOutput) {
    const testSupport::CapturedRun run = testSupport::runCaptured([] {
        writeLine("BEFORE");
        // The divide status passes through realStep and valueOrStop after BEFORE was written, so
        // the stop's message must follow it.
        return valueOrStop(realStep(divide(powerOfTwo(0), unsignedZero), FaultSite::realDivide));
    });
    EXPECT_EQ(run.exitCode, 200);
    ASSERT_TRUE(run.output.starts_with("BEFORE\r\n")) << run.output;
    // substr(8) skips the 8 characters of BEFORE and its CR LF, leaving the message alone.
    EXPECT_TRUE(testSupport::isRuntimeErrorMessage(std::string_view(run.output).substr(8), 200))
        << run.output;
}

// ---------------------------------------------------------------------------------------
// Elementary functions.

TEST(Real6Functions, SpecialValues) {
    struct Row {
        const char* why;
        Real6Result (*function)(Real6);
        Real6 argument;
        Real6 expected;
    };
    const Real6 one = powerOfTwo(0);
    // Exactly 10^13: 5^13 = 1220703125 needs only 31 bits, so exactReal holds it without rounding.
    const Real6 tenToThirteen = exactReal(1220703125, 13);  // 5^13 * 2^13
    const Real6 belowSmallAngle = real(-22, allOnes);       // 2^-21 - 2^-61
    const Real6 belowLimit = real(6, 0xB00F33C7E2);         // 127 ln 2 - 0.17 ulp
    const std::vector<Row> rows = {
        {"square root of 0", squareRoot, unsignedZero, unsignedZero},
        {"square root of the signed zero is 0 too", squareRoot, signedZero, unsignedZero},
        {"square root of 4", squareRoot, exactReal(4), exactReal(2)},
        {"square root of 2^-128", squareRoot, smallest, powerOfTwo(-64)},
        {"logarithm of 1", naturalLog, one, unsignedZero},
        {"e^0", exponential, unsignedZero, one},
        {"e^-0", exponential, signedZero, one},
        {"e^88, about 1.6516362550E+38", exponential, exactReal(88), real(126, 0xF882B6E3E0)},
        {"the largest argument below 127 ln 2", exponential, belowLimit, real(126, 0xFFFFFFFFEA)},
        {"its negative: 1 / e^|x|", exponential, minus(belowLimit), real(-127, 0x800000000B)},
        {"sine of 1E13: the reduced angle is 0", sine, tenToThirteen, unsignedZero},
        {"sine of -1E13", sine, minus(tenToThirteen), unsignedZero},
        {"cosine of 1E13", cosine, tenToThirteen, unsignedZero},
        {"sine below 2^-21 is the argument", sine, belowSmallAngle, belowSmallAngle},
        {"sine below 2^-21 is the argument, negative", sine, minus(belowSmallAngle),
         minus(belowSmallAngle)},
        {"sine of the smallest", sine, smallest, smallest},
        {"sine of the signed zero keeps its sign", sine, signedZero, signedZero},
        {"cosine of 0", cosine, unsignedZero, one},
        {"arctangent of 0", arctangent, unsignedZero, unsignedZero},
        {"arctangent of 1 is pi/4", arctangent, one, real(-1, 0xC90FDAA221)},
        {"arctangent of the largest is pi/2", arctangent, largest, real(0, 0xC90FDAA221)},
        {"arctangent of -largest is -pi/2", arctangent, minus(largest),
         minus(real(0, 0xC90FDAA221))},
    };
    for (const Row& row : rows) {
        const Outcome run = runCaptured([&] { return row.function(row.argument); });
        // gives wraps the expected value, so a stop or any written output fails the row, and every
        // field must match, the sign of a zero included.
        EXPECT_EQ(mismatch(run, gives(row.expected)), "") << row.why;
    }
}

}  // namespace
}  // namespace sixbyte
