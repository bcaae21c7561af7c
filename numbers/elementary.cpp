// The elementary functions of Real6, each the exact value of its argument correctly rounded
// to a Real6 (to nearest, halfway cases away from zero), in integer arithmetic only: no
// floating-point type and no platform library contributes a bit, so every machine gives the
// same result.
//
// Square root is exact: the integer square root of the scaled significand (a fixed-point
// estimate made exact by whole steps) and whether it is exact decide the rounding.
//
// Logarithm, exponential, sine and arctangent follow Ziv's scheme. An approximation is first
// formed in 64-bit fixed point (56 fraction bits) together with a bound on its error; when
// every value within that bound rounds to the same Real6, that is the result. Otherwise the
// value lies too close to a halfway point between two Real6 values and the same method runs
// again in 256-bit fixed point (248 fraction bits), where the bound is below 2^-235 of the
// value. For these transcendental functions a value is never exactly halfway (the only
// rational values, at 0 and 1, are answered directly), and the hardest of the about 2^48
// arguments of each function are expected to lie about 2^-(40 + 48 + a few) of the value
// from a halfway point, about 2^-95; the wide path decides every case down to 2^-235, a
// margin of some 2^-140. Should it still not decide, its nearest value is taken.
//
// Each approximation states its error bound below in units U of its grid (2^-56 or 2^-248;
// the logarithm's 64-bit path keeps grids from 2^-64 to 2^-56), summing the one-unit rounding
// (below 1 U) of every product, quotient and table constant, the tail of the series (below
// U / 4 by the choice of its degree) and the propagation of earlier errors.
#include <array>
#include <bit>
#include <cstdint>

#include "fixed_point.h"
#include "log_tables.h"
#include "real6.h"
#include "round_pack.h"

namespace sixbyte {
namespace elementary {
namespace {

constexpr int fastWords = 1;
constexpr int slowWords = 4;

// ---------------------------------------------------------------------------------------
// Series coefficients, computed at compile time for each grid.

// floor(log2(n!)), a lower bound of log2(n!).
constexpr int log2FactorialFloor(int n) {
    int bits = 0;
    for (int k = 2; k <= n; ++k) {
        bits += static_cast<int>(std::bit_width(static_cast<unsigned>(k))) - 1;
    }
    return bits;
}

// The smallest degree d whose first omitted term (number d + 1) is below 2^-(fractionBits + 3),
// given a lower bound termBits(n) of -log2 of term n.
template <class TermBits>
constexpr int degreeFor(int fractionBitsOfGrid, TermBits termBits) {
    int degree = 0;
    while (termBits(degree + 1) < fractionBitsOfGrid + 3) {
        ++degree;
    }
    return degree;
}

// e^u for |u| <= 2^-7: term n is u^n / n!.
template <int N>
constexpr int expDegree = degreeFor(fractionBits<N>,
                                    [](int n) { return 7 * n + log2FactorialFloor(n); });
// ln(1 + t) / t for |t| <= 2^-6.3: term n is t^n / (n + 1), alternating, below
// 2^-(6.3 n + log2(n + 1)).
template <int N>
constexpr int logDegree = degreeFor(fractionBits<N>, [](int n) {
    return 63 * n / 10 + static_cast<int>(std::bit_width(static_cast<unsigned>(n) + 1)) - 1;
});
// sin r / r and cos r in w = r^2 <= 0.63: terms w^n / (2n + 1)! and w^n / (2n)!, alternating.
template <int N>
constexpr int sineDegree = degreeFor(fractionBits<N>,
                                     [](int n) { return log2FactorialFloor(2 * n + 1); });
template <int N>
constexpr int cosineDegree = degreeFor(fractionBits<N>,
                                       [](int n) { return log2FactorialFloor(2 * n); });
// arctan u / u in v = u^2 <= 2^-13.9: term n is v^n / (2n + 1), alternating.
template <int N>
constexpr int arctanDegree = degreeFor(fractionBits<N>, [](int n) { return 13 * n; });

// Coefficient n is sign(n) / divisor(n), formed by one division each (error below 1 U) or,
// for the factorials, by dividing the previous one (error below 2 U: e_n <= e_(n-1)/n + 1).
template <int N, int Degree>
using Coefficients = std::array<Fixed<N>, Degree + 1>;

template <int N, int Degree>
constexpr Coefficients<N, Degree> makeLogCoefficients() {
    Coefficients<N, Degree> c;
    for (int n = 0; n <= Degree; ++n) {
        const Fixed<N> magnitude = overWhole(whole<N>(1), static_cast<std::uint64_t>(n) + 1);
        c[n] = n % 2 == 0 ? magnitude : -magnitude;
    }
    return c;
}

template <int N, int Degree>
constexpr Coefficients<N, Degree> makeArctanCoefficients() {
    Coefficients<N, Degree> c;
    for (int n = 0; n <= Degree; ++n) {
        const Fixed<N> magnitude = overWhole(whole<N>(1), 2 * static_cast<std::uint64_t>(n) + 1);
        c[n] = n % 2 == 0 ? magnitude : -magnitude;
    }
    return c;
}

// 1 / n!.
template <int N, int Degree>
constexpr Coefficients<N, Degree> makeExpCoefficients() {
    Coefficients<N, Degree> c;
    c[0] = whole<N>(1);
    for (int n = 1; n <= Degree; ++n) {
        c[n] = overWhole(c[n - 1], static_cast<std::uint64_t>(n));
    }
    return c;
}

// (-1)^n / (2n + first)!, first 1 for the sine, 0 for the cosine.
template <int N, int Degree>
constexpr Coefficients<N, Degree> makeTrigCoefficients(int first) {
    Coefficients<N, Degree> magnitudes;
    magnitudes[0] = whole<N>(1);
    for (int n = 1; n <= Degree; ++n) {
        const std::uint64_t k =
            2 * static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(first);
        magnitudes[n] = overWhole(magnitudes[n - 1], k * (k - 1));
    }
    Coefficients<N, Degree> c;
    for (int n = 0; n <= Degree; ++n) {
        c[n] = n % 2 == 0 ? magnitudes[n] : -magnitudes[n];
    }
    return c;
}

template <int N>
inline constexpr auto expCoefficients = makeExpCoefficients<N, expDegree<N>>();
template <int N>
inline constexpr auto logCoefficients = makeLogCoefficients<N, logDegree<N>>();
template <int N>
inline constexpr auto sineCoefficients = makeTrigCoefficients<N, sineDegree<N>>(1);
template <int N>
inline constexpr auto cosineCoefficients = makeTrigCoefficients<N, cosineDegree<N>>(0);
template <int N>
inline constexpr auto arctanCoefficients = makeArctanCoefficients<N, arctanDegree<N>>();

// sum of c[n] * z^n by Horner's rule. With |z| <= q < 1, coefficients within 2 U and each
// product within 1 U, the error stays below 3 U / (1 - q) plus the series tail (below U / 4)
// plus the effect of an error in z.
template <int N, std::size_t Size>
constexpr Fixed<N> horner(const std::array<Fixed<N>, Size>& c, const Fixed<N>& z) {
    Fixed<N> sum = c[Size - 1];
    for (std::size_t n = Size - 1; n-- > 0;) {
        sum = c[n] + z * sum;
    }
    return sum;
}

// The same sum as its even and odd parts in w = z^2, E(w) + z O(w): two Horner chains of half
// the length that run side by side. With |z| <= q, w is within 1 U; each chain is within
// 3 U / (1 - q^2) and is moved by the error of w at most |E'(w)| or |O'(w)| U; the product
// z O(w) adds 1 U and |z| times the error of O.
template <int N, std::size_t Size>
constexpr Fixed<N> hornerInSquares(const std::array<Fixed<N>, Size>& c, const Fixed<N>& z) {
    static_assert(Size >= 2);
    constexpr std::size_t lastEven = (Size - 1) / 2 * 2;
    constexpr std::size_t lastOdd = Size % 2 == 0 ? Size - 1 : Size - 2;
    const Fixed<N> w = z * z;
    Fixed<N> even = c[lastEven];
    for (std::size_t n = lastEven; n >= 2; n -= 2) {
        even = c[n - 2] + w * even;
    }
    Fixed<N> odd = c[lastOdd];
    for (std::size_t n = lastOdd; n >= 3; n -= 2) {
        odd = c[n - 2] + w * odd;
    }
    return even + z * odd;
}

// ---------------------------------------------------------------------------------------
// Approximations and the rounding decision.

// (-1)^negative * value * 2^scale approximates the function's value, value >= 0 and within
// error units U of the exact value * 2^-scale.
template <int N>
struct Approximation {
    Fixed<N> value;
    int scale = 0;
    std::uint64_t error = 0;
    bool negative = false;
};

// A value whose bound could not be formed (a reduced argument that vanished on the grid).
constexpr std::uint64_t undecidable = std::uint64_t{1} << 62;

// A Real6 value as a 40-bit significand with its leading bit set and a power of two:
// significand * 2^power; dropped tells whether the rounding dropped bits that were not zero.
struct Rounded {
    bool valid = false;
    std::uint64_t significand = 0;
    int power = 0;
    bool dropped = false;
};

// m * 2^(scale - fractionBits) rounded to 40 bits, halfway cases up; invalid when m has
// fewer than 48 bits, too few to round from.
template <int N>
[[gnu::always_inline]] inline Rounded roundToReal6Bits(const Fixed<N>& m, int scale) {
    const int length = 64 * N - leadingZeros(m);
    if (length < real6SignificandBits + 8) {
        return {};
    }
    const int shift = length - real6SignificandBits;
    // The 41 leading bits: the 40 to keep and the one below them.
    std::uint64_t leading = 0;
    bool dropped = false;
    if constexpr (N == 1) {
        leading = m.w[0] >> (shift - 1);
        dropped = m.w[0] << (64 - shift) != 0;
    } else {
        leading = shiftRight(m, shift - 1).w[0];
        dropped = !isZero(m - shiftLeft(shiftRight(m, shift), shift));
    }
    const detail::RoundedSignificand rounded = detail::roundSignificand(leading);
    return {true, rounded.significand, shift + rounded.carry + scale - fractionBits<N>, dropped};
}

struct Decision {
    bool decided = false;
    bool negative = false;
    Rounded rounded;
};

// The Real6 that every value within the bound rounds to, if there is one. Inlined, so that
// the fast path keeps its values in registers.
//
// One word: the values within the bound form [low, low + 2 error]. With low shifted left by
// z - 1 bits (z its leading zeros) to n, so that its leading bit is bit 62, and the bound with
// it (to a width below 2^23), a value v of that length rounds to floor((v + 2^22) / 2^23); all
// of them agree exactly when the bits of n + 2^22 below bit 23, plus the width, stay below
// 2^23. Values from 2^63 on (one bit longer) round to 2^63 itself, as they lie less than 2^23
// above it, and so do those below it in such a range, which round up to 2^40 * 2^23. A length
// below 48 bits (too few to round from) or a value below its error is left undecided.
template <int N>
[[gnu::always_inline]] inline Decision decide(const Approximation<N>& a) {
    if constexpr (N == 1) {
        constexpr int roundBit = 63 - real6SignificandBits;  // the last kept bit, when shifted
        constexpr std::uint64_t roundUnit = std::uint64_t{1} << roundBit;
        // An error of half that unit or more cannot be decided at any length.
        if (a.error >= roundUnit / 2) {
            return {};
        }
        const std::uint64_t low = a.value.w[0] - a.error;
        const int zeros = std::countl_zero(low);  // 0 when the value is below its error
        if (static_cast<unsigned>(zeros - 1) > unsigned{64 - (real6SignificandBits + 8)} - 1) {
            return {};
        }
        const std::uint64_t n = low << (zeros - 1);
        const std::uint64_t width = a.error << zeros;  // 2 error, shifted
        if (((n + roundUnit / 2) & (roundUnit - 1)) + width >= roundUnit) {
            return {};
        }
        const detail::RoundedSignificand rounded = detail::roundSignificand(n >> (roundBit - 1));
        const int shift = 64 - zeros - real6SignificandBits + rounded.carry;
        return {true, a.negative, {true, rounded.significand, shift + a.scale - fractionBits<1>}};
    }
    if (a.error >= undecidable) {
        return {};
    }
    Fixed<N> error;
    error.w[0] = a.error;
    const Fixed<N> low = a.value - error;
    if (isNegative(low)) {
        return {};
    }
    const Rounded lower = roundToReal6Bits(low, a.scale);
    const Rounded upper = roundToReal6Bits(a.value + error, a.scale);
    if (!lower.valid || !upper.valid || lower.significand != upper.significand ||
        lower.power != upper.power) {
        return {};
    }
    return {true, a.negative, lower};
}

// The wide path's own nearest value, for a case no bound decides.
template <int N>
Decision nearest(const Approximation<N>& a) {
    return {true, a.negative, roundToReal6Bits(a.value, a.scale)};
}

// The decided value packed. A transcendental function's value at a Real6 other than its
// special arguments (answered before) is irrational: always inexact.
[[gnu::always_inline]] inline Real6Result packed(const Decision& d,
                                                 std::uint8_t flags = real6Inexact) {
    return detail::pack(d.negative, d.rounded.significand, d.rounded.power, flags);
}

// The wide path, kept out of line so that the fast path stays small (and ends in a jump to it).
template <class Function>
[[gnu::noinline]] Real6Result slowResult(Real6 x) {
    const Approximation<slowWords> a = Function::template approximate<slowWords>(x);
    const Decision d = decide(a);
    return packed(d.decided ? d : nearest(a));
}

// The fast path, and the wide path when that does not decide.
template <class Function>
Real6Result correctlyRounded(Real6 x) {
    const Decision d = decide(Function::template approximate<fastWords>(x));
    if (!d.decided) {
        return slowResult<Function>(x);
    }
    return packed(d);
}

// ---------------------------------------------------------------------------------------
// Arguments on the grid.

// |x| (below 128) on the grid; inexact is 1 when bits below U were cut off, 0 otherwise.
template <int N>
struct OnGrid {
    Fixed<N> value;
    std::uint64_t inexact = 0;
};

template <int N>
OnGrid<N> onGrid(Real6 x) {
    if (isZero(x)) {
        return {};
    }
    // |x| = significand * 2^-bits
    const int bits = (real6SignificandBits - 1) - (x.exponent - real6Bias);
    if (bits <= fractionBits<N>) {
        return {scaledWord<N>(x.significand, bits), 0};
    }
    const int cut = bits - fractionBits<N>;
    const std::uint64_t kept = cut >= 64 ? 0 : x.significand >> cut;
    return {scaledWord<N>(kept, fractionBits<N>), 1};
}

// significand / 2^39, in [1, 2), exactly.
template <int N>
Fixed<N> significandOnGrid(Real6 x) {
    return scaledWord<N>(x.significand, real6SignificandBits - 1);
}

template <int N>
constexpr Fixed<N> half = scaledWord<N>(1, 1);

// For a value t that is exact or within errorUnits U, and a series value (at most 1, within
// seriesError U): |t| * series, formed relative to |t|. With |t| = tn * 2^-z, tn in [1, 2),
// the product tn * series is within 1 + 2 seriesError units of its grid, and the error of t
// adds errorUnits * 2^z. When z exceeds 40 the product is first cut by s = z - 40 bits, which
// adds 1 unit and divides the others by 2^s, so that the bound stays a 64-bit count.
template <int N>
Approximation<N> scaledProduct(const Fixed<N>& t, std::uint64_t errorUnits, const Fixed<N>& series,
                               std::uint64_t seriesError, bool negative) {
    const Fixed<N> magnitude = absolute(t);
    if (isZero(magnitude)) {
        return {{}, 0, undecidable, negative};
    }
    const int z = leadingZeros(magnitude) - (integerBits - 1);  // tn = |t| * 2^z in [1, 2)
    const int cut = z > 40 ? z - 40 : 0;
    const Fixed<N> product = shiftLeft(magnitude, z) * series;
    const std::uint64_t error =
        ((1 + 2 * seriesError) >> cut) + (cut != 0 ? 2 : 0) + (errorUnits << (z - cut));
    return {shiftRight(product, cut), cut - z, error, negative};
}

// ---------------------------------------------------------------------------------------
// The functions.

// ln x for x > 0, x != 1. With x = m 2^e, m in [0.75, 1.5), and i = round(64 m), the factor
// c = round(2^15 / i) / 512 makes t = m c - 1 exact and |t| <= 1/96 + 2^-9.4 < 2^-6.3, and
//     ln x = e ln 2 - ln c + t * L(t),  L(t) = 1 - t/2 + t^2/3 - ...
// L is summed in even and odd parts (hornerInSquares, |t| < 0.013): each part within 3.001 U,
// the error of t^2 moving them by at most 0.34 U and 0.26 U, the product by t adding
// 1 U + 0.013 * 3.3 U, the tail below U / 4: below 5 U. When e = 0 and c = 1, ln x = t L(t)
// alone, formed relative to t: within 1 + 2 * 5 = 11 U of its grid. Otherwise the constant
// part is within 2 U (e ln 2 within 1.01 U, ln c within 1 U), the product within
// 1 U + 0.013 * 5 U: 4 U in all, and |ln x| >= 2^-7.01 (m at least 1/128 from 1, or e != 0).
// This is the wide path; in 64 bits it serves x in [1 - 2^-7, 1 + 2^-7) only, after the tables'
// path (LogarithmByTables) has not decided.
struct Logarithm {
    template <int N>
    static Approximation<N> approximate(Real6 x) {
        int e = x.exponent - real6Bias;
        int mBits = real6SignificandBits - 1;
        if (x.significand >= 3 * (real6HiddenBit >> 1)) {  // m >= 1.5: take m / 2
            ++mBits;
            ++e;
        }
        const auto i = static_cast<int>(((x.significand >> (mBits - 7)) + 1) >> 1);
        const std::int64_t factor = ((std::int64_t{1} << 16) / i + 1) / 2;
        // m has at least 16 zero bits at the bottom of the grid, so the shift is exact.
        const Fixed<N> m = scaledWord<N>(x.significand, mBits);
        const Fixed<N> t = timesWhole(shiftRight(m, 9), factor) - whole<N>(1);
        const Fixed<N> series = hornerInSquares(logCoefficients<N>, t);
        if (e == 0 && i == 64) {
            return scaledProduct(t, 0, series, 5, isNegative(t));
        }
        const Fixed<N> sum = wholeTimesConstant<N>(e, ln2Words) -
                             constant<N>(logTable[i - logTableFirst]) + t * series;
        return {absolute(sum), 0, 4, isNegative(sum)};
    }
};

// ln x for x > 0 in 64 bits, reduced twice by the tables of log_tables.h (the wide path is
// Logarithm's), and rounded in place: the fast path of naturalLog. With x = m 2^e and
// m = s 2^-39 in [1, 2): c1 from i = round(128 m) makes t1 = m c1 - 1 exact on a grid of 2^-56,
// |t1| <= 2^-8; c2 from j = round(2^12 t1) makes t = (1 + t1) c2 - 1 (|t| < 2^-12.99, both
// ranges checked over every significand by the tables' script); and
//     ln x = e ln 2 + S,  S = -ln c1 - ln c2 + ln(1 + t),  ln(1 + t) = t - w (1/2 - d) + ...,
// with w = t^2 and d = t/3 - w/4. S is formed on a grid of 2^-64 (unit u), modulo 2^64, where
// every product keeps its high word (cut towards minus infinity): t1 exactly, as the low word
// of s c1 2^64; t = t1 + (c2 - 1) + t1 (c2 - 1) within 1 u, which moves ln(1 + t) by
// 1.0002 u; w within 1 u (and below 2^-25.98); t/3 within 1.0001 u (1/3 cut, the product cut)
// and w/4 cut within 1 u, so d within 2.0002 u (and below 2^-14.5); w (1/2 - d) within 0.51 u
// (from w and d) + 1 u (the cut); the tail t^5/5 below 0.11 u: ln(1 + t) within 2.62 u. The
// two table logarithms add 0.5 u each: S within 3.62 u.
//
// Each binade e has its grid 2^-(63 - g), the finest on which |ln x| < 2^63 units (g = 0 for
// e = -1 and 0, up to 7), and e ln 2 on it within 0.5 units (logOfTwoPowers). S + 1/4 lies in
// (0, 1), so as a word it is cut to that grid by a logical shift of g + 1 bits: within
// 3.62 / 2 + 1/2 units for g = 0, 3.62 / 4 + 3/4 otherwise. |ln x| is within 2.81 units in
// all, stated as 4.
// For ln x < 0 the table turns the sum into its magnitude exactly: -(c + y) = (1 - c) + ~y.
//
// The magnitude v is then rounded where every value of [v - 4, v + 4] rounds alike (see
// decided), which needs no bound on |ln x| from below: near 1, where v is short, the bound is
// wide against the value and the case goes to the slow path.
struct LogarithmByTables {
    static constexpr int fineBits = 63;
    static constexpr std::uint64_t errorBound = 4;                    // units of the binade's grid
    static constexpr std::uint64_t quarter = std::uint64_t{1} << 62;  // 1/4 on the grid of u

    // For each biased exponent: v = (((S + 1/4) >> shift) ^ flip) + base is |ln x| on the
    // grid 2^-(64 - shift), and exponentBase + (the index of the leading bit of v) is the
    // exponent field of the result, its sign bit included.
    struct PowerStep {
        std::uint64_t base;
        std::uint64_t flip;
        std::uint64_t exponentBase;
        int shift;
    };
    // Indexed by bits 40 up of x's word: the biased exponent, and from 256 on the sign. Zero
    // and negative x find shift 63 and nothing else, so that v is 0 or 1 and low wraps below
    // zero: never decided.
    static constexpr auto powerSteps = [] {
        std::array<PowerStep, 512> steps{};  // bits 40 to 48 of the word
        for (std::size_t b = 0; b < steps.size(); ++b) {
            if (b == 0 || b > real6MaxExponent) {
                steps[b] = {0, 0, 0, 63};
                continue;
            }
            const LogOfTwoPower& power = logOfTwoPowers[b];
            const bool negative = b < real6Bias;  // ln x < 0
            // e ln 2 less the quarter as it stands after the shift
            const std::uint64_t value =
                static_cast<std::uint64_t>(power.value) - (quarter >> (power.shift + 1));
            steps[b] = {negative ? 1 - value : value, negative ? ~std::uint64_t{0} : 0,
                        static_cast<std::uint64_t>(real6Bias - fineBits + power.shift) +
                            (negative ? std::uint64_t{1} << 8 : 0),
                        power.shift + 1};
        }
        return steps;
    }();

    // The reduction steps indexed by half steps, so that a shift and a mask find them: i =
    // round(s 2^-32) = floor((h + 1) / 2) from h = floor(s 2^-31), which is 256 + the low byte
    // of bits 31 up of x's word; and j = round(t1 2^12) = floor((k + 1) / 2) from
    // k = floor(t1 2^13), which lies in [-32, 31] (t1's range in log_tables.h) and so is known
    // from its value modulo 128.
    // The first steps' logarithms carry the quarter.
    struct FirstStep {
        std::uint64_t minusLog;       // with the quarter
        std::uint64_t shiftedFactor;  // factor * 2^(64 - 39 - 17): s times it is (1 + t1) 2^64
    };
    static constexpr auto firstByHalfSteps = [] {
        std::array<FirstStep, 256> steps{};
        for (std::size_t h = 0; h < steps.size(); ++h) {
            const LogReduction& step = logFirstSteps[(h + 1) / 2];  // i - 128
            steps[h] = {
                step.minusLog + quarter,
                std::uint64_t{step.factor} << (64 - (real6SignificandBits - 1) - logFirstStepBits)};
        }
        return steps;
    }();
    struct SecondStep {
        std::uint64_t minusLog;
        std::int64_t factorLessOne;  // (c2 - 1) 2^64
    };
    static constexpr auto secondByHalfSteps = [] {
        std::array<SecondStep, 128> steps{};
        for (int k = -64; k < 64; ++k) {
            const int j = (k + 1 + 64) / 2 - 32;  // floor((k + 1) / 2)
            const int index = j - logSecondStepFirst;
            if (index >= 0 && index < static_cast<int>(std::size(logSecondSteps))) {
                const LogReduction& step = logSecondSteps[index];
                steps[static_cast<std::size_t>(k & 0x7F)] = {
                    step.minusLog, (static_cast<std::int64_t>(step.factor) - (1 << 20)) *
                                       (std::int64_t{1} << (64 - logSecondStepBits))};
            }
        }
        return steps;
    }();

    // The high word of the signed product a * b (cut towards minus infinity).
    static std::int64_t high(std::int64_t a, std::int64_t b) {
        return static_cast<std::int64_t>((SignedWide{a} * b) >> 64);
    }

    // The word of the Real6 ln x for x's word bits, when the bound decides it; false for a
    // case left to logOtherwise (zero or negative x among them).
    [[gnu::always_inline]] static bool rounded(std::uint64_t bits, std::uint64_t& result) {
        assert(bits >> (real6SignificandBits + 9) == 0);  // the unused bits are zero
        // t1 2^64 = s * factor * 2^8 - 2^64, the low word of the product; the first step at
        // half = floor(s 2^-31) - 256.
        const FirstStep& first = firstByHalfSteps[(bits >> 31) & 0xFF];
        const auto t1 =
            static_cast<std::int64_t>((bits & real6SignificandMask) * first.shiftedFactor);
        // The second step at floor(t1 2^13) modulo 128: half steps of the table's index.
        constexpr int halfStepBits = logSecondStepIndexBits + 1;
        const SecondStep& second =
            secondByHalfSteps[(static_cast<std::uint64_t>(t1) >> (64 - halfStepBits)) & 0x7F];
        // t = (1 + t1) c2 - 1 = t1 + (c2 - 1) + t1 (c2 - 1), the last cut towards minus infinity.
        const std::int64_t t = t1 + second.factorLessOne + high(t1, second.factorLessOne);
        constexpr auto third = static_cast<std::int64_t>(~std::uint64_t{0} / 3);
        const std::int64_t w = high(t, t);
        const std::int64_t d = high(t, third) - (w >> 2);
        const std::uint64_t halfLessD = (std::uint64_t{1} << 63) - static_cast<std::uint64_t>(d);
        const auto product =
            static_cast<std::uint64_t>((Wide{static_cast<std::uint64_t>(w)} * halfLessD) >> 64);
        const std::uint64_t sum =
            first.minusLog + second.minusLog + static_cast<std::uint64_t>(t) - product;
        const PowerStep& power = powerSteps[bits >> real6SignificandBits];
        return decided(((sum >> power.shift) ^ power.flip) + power.base, power.exponentBase,
                       result);
    }

    // With top the index of the leading bit of low = v - errorBound, a value y of that length
    // rounds to 40 bits as R(y) = floor((floor(y / 2^(top - 40)) + 1) / 2), which grows with y;
    // so when R(low) = R(high) below 2^40 (no carry into a 41st bit), every value of
    // [low, high] has that length and rounds alike. A low that wrapped below zero shows as a
    // carry. A low below 2^40 is taken as 41 bits long: then high - low = 2 errorBound moves
    // R by more than 1, and nothing is decided.
    [[gnu::always_inline]] static bool decided(std::uint64_t v, std::uint64_t exponentBase,
                                               std::uint64_t& result) {
        const std::uint64_t low = v - errorBound;
        const int top = 63 ^ std::countl_zero(low | (std::uint64_t{1} << real6SignificandBits));
        const int drop = top - real6SignificandBits;
        const std::uint64_t significand = detail::roundHalfUp(low >> drop);
        if (significand != detail::roundHalfUp((v + errorBound) >> drop) ||
            significand >> real6SignificandBits != 0) {
            return false;
        }
        // significand * 2^(top - 39) units of 2^-(63 - g): the exponent field is
        // top + g - 63 + real6Bias, which exponentBase holds with all but top.
        result = ((exponentBase + static_cast<std::uint64_t>(top)) << real6SignificandBits) +
                 significand;
        return true;
    }
};

// e^x for 0 < x < 89. With k = round(x / ln 2), r = x - k ln 2 (|r| <= 0.347 and within
// d = inexact + 1.01 U), j = round(64 r) and u = r - j/64 (exact, |u| <= 2^-7):
//     e^x = 2^k * e^(j/64) * P(u),  P(u) = 1 + u + u^2/2 + ...
// Error of P: below 3 U / (1 - 2^-7) + U/4 < 4 U. The product: 1 U + 1.43 * 4 U (P) +
// 1.01 * 1 U (the table) = 7.8 U, and the error d of r changes e^r by at most 1.43 * d.
struct Exponential {
    template <int N>
    static Approximation<N> approximate(Real6 x) {
        const OnGrid<N> a = onGrid<N>(x);
        const std::int64_t k = floorWhole(a.value * constant<N>(inverseLn2Words) + half<N>);
        const Fixed<N> r = a.value - wholeTimesConstant<N>(k, ln2Words);
        const std::int64_t j = floorWhole(shiftLeft(r, 6) + half<N>);
        const Fixed<N> u = r - shiftRight(whole<N>(j), 6);
        const Fixed<N> power = horner(expCoefficients<N>, u);
        const Fixed<N> value = constant<N>(expTable[j - expTableFirst]) * power;
        const std::uint64_t rError = a.inexact + 2;
        return {value, static_cast<int>(k), 8 + 2 * rError, false};
    }
};

// sin x for 0 < |x| < 2 pi (1 + 2^-38). With q = round(|x| / (pi/2)) in 0 ... 4 and
// r = |x| - q pi/2 (|r| <= 0.786; exact for q = 0, else within d = inexact + 2 U), sin |x| is
// sin r, cos r, -sin r, -cos r, sin r for q = 0 ... 4. In w = r^2 (within 1 + 1.6 d U):
// cos r = C(w) and sin r = r S(w), with C and S alternating series whose Horner sums are
// within 3 U / (1 - 0.63) + U/4 < 9 U, plus at most 3 times the error of w.
// cos r (at least 0.7) is then within 12 + 6 d U; r S(w) is formed relative to r
// (scaledProduct).
struct Sine {
    template <int N>
    static Approximation<N> approximate(Real6 x) {
        const OnGrid<N> a = onGrid<N>(x);
        if (a.inexact != 0) {
            return small(x, a.value);
        }
        const std::int64_t q = floorWhole(a.value * constant<N>(twoOverPiWords) + half<N>);
        const Fixed<N> r = q == 0 ? a.value : a.value - wholeTimesConstant<N>(q, halfPiWords);
        const std::uint64_t rError = a.inexact + (q == 0 ? 0 : 2);
        const std::uint64_t seriesError = 9 + 3 * (1 + 2 * rError);
        const Fixed<N> w = r * r;
        const bool negative = x.negative != ((q & 2) != 0);
        if (q % 2 == 1) {
            return {horner(cosineCoefficients<N>, w), 0, seriesError, negative};
        }
        return scaledProduct(r, rError, horner(sineCoefficients<N>, w), seriesError,
                             negative != isNegative(r));
    }

    // |x| below 2^-(fractionBits - 39), which the grid cuts (a within 1 U below |x|): sin x =
    // x S(w) formed relative to the significand of x, which is exact. w = a^2 is within
    // 2 |x| U + 1 U < 2 U of x^2, so S(w) stays within 9 + 3 * 2 U.
    template <int N>
    static Approximation<N> small(Real6 x, const Fixed<N>& a) {
        const Fixed<N> series = horner(sineCoefficients<N>, a * a);
        Approximation<N> result = scaledProduct(significandOnGrid<N>(x), 0, series, 15, x.negative);
        result.scale += x.exponent - real6Bias;
        return result;
    }
};

// arctan x for x != 0, by the odd symmetry from b = |x| (or from b = 1/|x| when |x| > 1,
// within 2 U, with arctan |x| = pi/2 - arctan b). With A(v) = 1 - v/3 + v^2/5 - ...:
// - b < 2^-7: arctan b = b A(b^2), formed relative to b; A within 3 U.
// - otherwise j = round(64 b), u = (b - j/64) / (1 + b j/64) with |u| <= 2^-7 (within
//   1 + 1.01 (1 + d) U for b within d U), and arctan b = arctan(j/64) + u A(u^2):
//   within 1 U (table) + 1 U (product) + 0.01 * 3 U + the error of u; pi/2 adds 1 U.
//   The result is at least arctan(2^-7) > 2^-7.01.
struct Arctangent {
    template <int N>
    static Approximation<N> approximate(Real6 x) {
        const int e = x.exponent - real6Bias;  // |x| in [2^e, 2^(e + 1))
        const bool inverted = e > 0 || (e == 0 && x.significand != real6HiddenBit);
        if (!inverted && e < -7) {
            const Fixed<N> b = onGrid<N>(x).value;
            const Fixed<N> series = horner(arctanCoefficients<N>, b * b);
            Approximation<N> result =
                scaledProduct(significandOnGrid<N>(x), 0, series, 3, x.negative);
            result.scale += e;
            return result;
        }
        Fixed<N> b;
        std::uint64_t bError = 0;
        if (inverted) {
            b = shiftRight(whole<N>(1) / significandOnGrid<N>(x), e);
            bError = 2;
        } else {
            b = onGrid<N>(x).value;  // exact: |x| >= 2^-7 has no bits below 2^-46
        }
        const std::int64_t j = floorWhole(shiftLeft(b, 6) + half<N>);
        const Fixed<N> numerator = b - shiftRight(whole<N>(j), 6);
        const Fixed<N> denominator = whole<N>(1) + shiftRight(timesWhole(b, j), 6);
        const Fixed<N> u = numerator / denominator;
        const Fixed<N> series = horner(arctanCoefficients<N>, u * u);
        Fixed<N> sum = constant<N>(arctanTable[j]) + u * series;
        std::uint64_t error = 5 + 2 * bError;
        if (inverted) {
            sum = constant<N>(halfPiWords) - sum;
            error += 1;
        }
        return {sum, 0, error, x.negative != 0};
    }
};

// ---------------------------------------------------------------------------------------
// Square root.

// floor(sqrt(n)) for n of 94 or 95 bits with at least 32 zero bits at the bottom. With an even
// shift k (30 or 32), a = n / 2^(64 + k) lies in [1/4, 1) and is exact in one 64-bit word, and
// sqrt(n) = sqrt(a) * 2^(32 + k/2). An estimate comes from 1 / sqrt(a) in fixed point: a table
// over the leading 8 bits of a (relative error below 2^-8), then three of Newton's steps
// y := y (3 - a y^2) / 2, each of which takes a relative error e to about 1.5 e^2 plus the
// grid's rounding (2^-59): 2^-8, 2^-15.4, 2^-30.2, 2^-58. Then a y 2^(32 + k/2) is within a
// unit or two of the root, and whole steps on the exact square make it exact: the estimate
// only decides how many steps that takes.

// 2^15 / sqrt(a) at the middle of each interval [i, i + 1) / 256 of a, for i = 64 ... 255.
constexpr std::uint64_t wholeRoot(std::uint64_t n) {
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 31; bit != 0; bit >>= 1) {
        if ((root + bit) * (root + bit) <= n) {
            root += bit;
        }
    }
    return root;
}
constexpr int inverseRootFirst = 64;
constexpr auto inverseRootTable = [] {
    std::array<std::uint16_t, 256 - inverseRootFirst> table{};
    for (std::size_t k = 0; k < table.size(); ++k) {
        const std::uint64_t middleTimes512 = 2 * (k + inverseRootFirst) + 1;
        table[k] = static_cast<std::uint16_t>(wholeRoot((std::uint64_t{1} << 39) / middleTimes512));
    }
    return table;
}();

struct WholeRoot {
    std::uint64_t root;  // floor(sqrt(n))
    bool exact;          // root^2 == n
};

WholeRoot wholeSquareRoot(Wide n) {
    const int bits = 64 + static_cast<int>(std::bit_width(static_cast<std::uint64_t>(n >> 64)));
    const int shift = bits - 64 + bits % 2;
    const auto a = static_cast<std::uint64_t>(n >> shift);  // a * 2^-64 is n / 2^(64 + shift)
    const auto high = [](Wide product, int drop) {
        return static_cast<std::uint64_t>(product >> drop);
    };
    // y = 2^62 / sqrt(a), at most 2^63 (a at least 1/4).
    std::uint64_t y = std::uint64_t{inverseRootTable[(a >> 56) - inverseRootFirst]} << 47;
    for (int step = 0; step < 3; ++step) {
        const std::uint64_t ySquared = high(Wide{y} * y, 64);        // 2^60 y^2
        const std::uint64_t product = high(Wide{a} * ySquared, 64);  // 2^60 a y^2
        y = high(Wide{y} * ((std::uint64_t{3} << 60) - product), 61);
    }
    std::uint64_t root = high(Wide{a} * y, 64 + 62 - 32 - shift / 2);
    Wide square = Wide{root} * root;
    while (square > n) {
        --root;
        square = Wide{root} * root;
    }
    while (square + 2 * Wide{root} + 1 <= n) {
        square += 2 * Wide{root} + 1;
        ++root;
    }
    return {root, square == n};
}

// ln x where the 64-bit path does not decide, and for zero and negative x: out of line, so that
// the common path stays small. Near 1, within [1 - 2^-7, 1 + 2^-7), the 64-bit path of
// Logarithm (relative to ln x) comes first.
[[gnu::noinline]] Real6Result logOtherwise(Real6 x) {
    if (isZero(x) || x.negative) {
        return {real6Zero, Real6Status::invalidOperation};
    }
    // The bits of exponent and significand grow with x: those of 1 - 2^-7 and 1 + 2^-7.
    constexpr std::uint64_t nearOneFirst = (std::uint64_t{real6Bias - 1} << real6SignificandBits) |
                                           ((std::uint64_t{1} << 40) - (std::uint64_t{1} << 33));
    constexpr std::uint64_t nearOneEnd = (std::uint64_t{real6Bias} << real6SignificandBits) |
                                         (real6HiddenBit + (std::uint64_t{1} << 32));
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    if (bits - nearOneFirst >= nearOneEnd - nearOneFirst) {
        return slowResult<Logarithm>(x);
    }
    if (x.exponent == real6Bias && x.significand == real6HiddenBit) {  // x is 1
        return {real6Zero, Real6Status::ok};
    }
    return correctlyRounded<Logarithm>(x);
}

}  // namespace
}  // namespace elementary

using elementary::Wide;

Real6 piReal() noexcept { return makeReal6(false, real6Bias + 1, 0xC90FDAA221); }
Real6 ln10Real() noexcept { return makeReal6(false, real6Bias + 1, 0x935D8DDDAB); }

Real6Result squareRoot(Real6 x) noexcept {
    if (isZero(x)) {
        return {real6Zero, Real6Status::ok};
    }
    if (x.negative) {
        return {real6Zero, Real6Status::invalidOperation};
    }
    // x = n * 2^power with an even power; n * 2^54 has 94 or 95 bits, its root 47 or 48.
    int power = x.exponent - real6Bias - (real6SignificandBits - 1);
    Wide n = x.significand;
    if (power % 2 != 0) {
        n <<= 1;
        --power;
    }
    n <<= 54;
    const elementary::WholeRoot root = elementary::wholeSquareRoot(n);
    // The exact root lies in [root, root + 1), strictly inside when it is not exact.
    // 2 root + sticky is then rounded from 8 or more bits above its last bit: no halfway point of
    // that rounding lies strictly between 2 root and 2 root + 2, so the sticky bit stands for the
    // exact remainder.
    elementary::Fixed<1> grid;
    grid.w[0] = 2 * root.root + (root.exact ? 0 : 1);
    const int scale = (power - 54) / 2 - 1 + elementary::fractionBits<1>;
    const elementary::Rounded rounded = elementary::roundToReal6Bits(grid, scale);
    return elementary::packed({true, false, rounded}, rounded.dropped ? real6Inexact : 0);
}

Real6Result naturalLog(Real6 x) noexcept {
    std::uint64_t result = 0;
    if (elementary::LogarithmByTables::rounded(std::bit_cast<std::uint64_t>(x), result)) {
        return {std::bit_cast<Real6>(result), Real6Status::ok, real6Inexact};  // x is not 1
    }
    return elementary::logOtherwise(x);
}

Real6Result exponential(Real6 x) noexcept {
    static const Real6 ln2 = makeReal6(false, real6Bias - 1, 0xB17217F7D2);
    static const Real6 limit = wholeToReal(127);
    const Real6 magnitude = absolute(x);
    const Real6Result binaryPower = divide(magnitude, ln2);  // |x| / ln 2
    if (!binaryPower.ok() || binaryPower.value >= limit) {
        // e^|x| is beyond the range; for a negative x its reciprocal e^x lies below about
        // 2^-127 (below the range from x < -128 ln 2): the overflow stands, flagged underflow.
        return {real6Zero, Real6Status::overflow, x.negative ? real6Underflow : std::uint8_t{0}};
    }
    if (isZero(x)) {
        return {wholeToReal(1), Real6Status::ok};
    }
    const Real6Result grown = elementary::correctlyRounded<elementary::Exponential>(magnitude);
    if (!grown.ok() || !x.negative) {
        return grown;
    }
    Real6Result reciprocal = divide(wholeToReal(1), grown.value);
    reciprocal.flags |= real6Inexact;  // e^x of a Real6 x other than 0 is irrational
    return reciprocal;
}

Real6Result sine(Real6 x) noexcept {
    // Below this magnitude sin x is x itself.
    static const Real6 smallAngle = makeReal6(false, real6Bias - 21, real6HiddenBit);
    static const Real6 twoPi = multiply(wholeToReal(2), piReal()).value;
    if (absolute(x) < smallAngle) {
        return {x, Real6Status::ok, isZero(x) ? std::uint8_t{0} : real6Inexact};
    }
    const bool reduced = absolute(x) >= twoPi;
    if (reduced) {
        // Reduce to 2 pi times the fractional part of x / (2 pi), in Real6 steps; from
        // |x| / (2 pi) = 2^39 on that fraction is 0. None of these steps can leave the range.
        const Real6 turns = divide(x, twoPi).value;
        x = multiply(twoPi, subtract(turns, integerPart(turns)).value).value;
    }
    if (isZero(x)) {
        // A reduced argument of 0: |x| is 2^39 turns or more, and its sine is not 0 over the
        // reals (pi is irrational); only a zero x reaches here exactly.
        return {real6Zero, Real6Status::ok, reduced ? real6Inexact : std::uint8_t{0}};
    }
    return elementary::correctlyRounded<elementary::Sine>(x);
}

Real6Result cosine(Real6 x) noexcept {
    static const Real6 halfPi = divide(piReal(), wholeToReal(2)).value;
    // pi/2 - x cannot overflow: near the largest value a sum with pi/2 changes nothing. The
    // flags are the sine's at that Real6.
    return sine(subtract(halfPi, x).value);
}

Real6Result arctangent(Real6 x) noexcept {
    if (isZero(x)) {
        return {real6Zero, Real6Status::ok};
    }
    return elementary::correctlyRounded<elementary::Arctangent>(x);
}

}  // namespace sixbyte
