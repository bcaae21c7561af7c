// The six-byte real: the one number type of the suite.
//
// A Real6 is a sign, an 8-bit exponent e biased by 129 and a 40-bit significand m
// whose leading bit (bit 39) is always set. For e from 1 to 255 the value is
//     (-1)^sign * 2^(e - 129) * m / 2^39,
// so the magnitudes run from 2^-128 (e = 1, m = 2^39) to 2^126 * (2 - 2^-39).
// e = 0 is zero, and then m is 0 too. Zeros made by reading or arithmetic have no sign;
// a zero with the sign set only arises from negating a zero. There are no infinities
// and no not-a-number values: an operation that would make one stops the program.
//
// Arithmetic rounds to nearest with halfway cases away from zero. A rounded magnitude
// of 2^127 or more is an overflow (fault 205); a rounded magnitude below 2^-128
// becomes zero without a fault.
#pragma once

#include <cstdint>

namespace sixbyte {

inline constexpr int real6Bias = 129;
inline constexpr int real6SignificandBits = 40;
inline constexpr int real6MaxExponent = 255;
inline constexpr std::uint64_t real6HiddenBit = std::uint64_t{1} << (real6SignificandBits - 1);

struct Real6 {
    std::uint8_t exponent = 0;      // biased by real6Bias; 0 means zero
    bool negative = false;          // the sign bit
    std::uint64_t significand = 0;  // 40 bits with real6HiddenBit set; 0 for zero
};

// Outcome of an operation that may leave the range, for callers that refuse rather than stop
// (reading number texts).
enum class RangeOutcome : std::uint8_t { inRange, overflow };

struct CheckedReal6 {
    Real6 value;
    RangeOutcome outcome = RangeOutcome::inRange;
};

inline constexpr Real6 real6Zero{};

bool isZero(Real6 x);

// Builds a value from a sign, a biased exponent and a 40-bit significand with its hidden bit.
Real6 makeReal6(bool negative, int exponent, std::uint64_t significand);

Real6 negate(Real6 x);    // flips the sign bit, also of a zero
Real6 absolute(Real6 x);  // clears the sign bit

// The four operations; each stops the program on overflow (205), divide also on a zero
// divisor (200). In a sum a zero second operand gives the first unchanged (x - 0 is x,
// 0 - 0 the zero without sign); otherwise a zero first operand gives the second unchanged.
Real6 add(Real6 a, Real6 b);
Real6 subtract(Real6 a, Real6 b);
Real6 multiply(Real6 a, Real6 b);
Real6 divide(Real6 a, Real6 b);

// The same operations reporting an overflow instead of stopping.
CheckedReal6 addChecked(Real6 a, Real6 b);
CheckedReal6 multiplyChecked(Real6 a, Real6 b);
// The divisor must not be zero.
CheckedReal6 divideChecked(Real6 a, Real6 b);

// -1, 0 or 1. Differing sign bits: the signed value is the smaller, zeros included.
int compare(Real6 a, Real6 b);
inline bool operator<(Real6 a, Real6 b) { return compare(a, b) < 0; }
inline bool operator>(Real6 a, Real6 b) { return compare(a, b) > 0; }
inline bool operator<=(Real6 a, Real6 b) { return compare(a, b) <= 0; }
inline bool operator>=(Real6 a, Real6 b) { return compare(a, b) >= 0; }
inline bool operator==(Real6 a, Real6 b) { return compare(a, b) == 0; }

Real6 wholeToReal(std::int32_t n);  // always exact

// A whole number wider than 64 bits, for exact constants and digit strings.
__extension__ typedef unsigned __int128 WideWhole;
// The Real6 nearest to n (halfway cases away from zero); n must be below 2^127.
Real6 nearestToWhole(WideWhole n);
// Drops the fraction; a result outside the 32-bit range stops the program (207).
std::int32_t truncateToWhole(Real6 x);
// Drops the fraction and stays a real, for any magnitude; a zero result has no sign.
Real6 integerPart(Real6 x);

// Exact conversion to the wider platform type, and rounding back (205 when out of range).
long double toLongDouble(Real6 x);
Real6 fromLongDouble(long double v);
CheckedReal6 fromLongDoubleChecked(long double v);

// Elementary functions, each rounded to a Real6.
Real6 squareRoot(Real6 x);   // x below zero: 207
Real6 naturalLog(Real6 x);   // x zero or below: 207
Real6 exponential(Real6 x);  // |x| / ln 2 of 127 or more: 205; negative x as 1 / e^|x|
Real6 sine(Real6 x);
Real6 cosine(Real6 x);       // the sine of pi/2 - x
Real6 arctangent(Real6 x);

// Constants, each the Real6 nearest to the number.
Real6 piReal();
Real6 ln10Real();

}  // namespace sixbyte
