// Signed fixed-point numbers of N 64-bit words for the elementary functions, in integer
// arithmetic only, so that every bit is the same on every machine.
//
// A Fixed<N> holds an integer v of 64N bits in two's complement; its value is
// v / 2^fractionBits<N>, with fractionBits<N> = 64N - 8, so magnitudes stay below 128.
// The unit U<N> = 2^-fractionBits<N> is the step of the grid; error bounds in the
// functions are counted in it. Every operation is exact unless its comment says how it
// rounds; none checks for overflow, the callers keep magnitudes below 128. One word (the fast
// paths) takes the processor's own signed arithmetic; the results are the same.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "elementary_constants.h"

namespace sixbyte::elementary {

__extension__ typedef unsigned __int128 Wide;
__extension__ typedef __int128 SignedWide;

inline constexpr int integerBits = 8;  // sign included
template <int N>
inline constexpr int fractionBits = 64 * N - integerBits;

template <int N>
struct Fixed {
    std::array<std::uint64_t, N> w{};  // w[0] is the lowest word
};

template <int N>
constexpr bool isNegative(const Fixed<N>& a) {
    return (a.w[N - 1] >> 63) != 0;
}

template <int N>
constexpr bool isZero(const Fixed<N>& a) {
    for (const std::uint64_t word : a.w) {
        if (word != 0) {
            return false;
        }
    }
    return true;
}

template <int N>
constexpr Fixed<N> operator+(const Fixed<N>& a, const Fixed<N>& b) {
    Fixed<N> r;
    if constexpr (N == 1) {
        r.w[0] = a.w[0] + b.w[0];  // modulo 2^64: two's complement
        return r;
    }
    std::uint64_t carry = 0;
    for (int i = 0; i < N; ++i) {
        const Wide s = Wide{a.w[i]} + b.w[i] + carry;
        r.w[i] = static_cast<std::uint64_t>(s);
        carry = static_cast<std::uint64_t>(s >> 64);
    }
    return r;
}

template <int N>
constexpr Fixed<N> operator-(const Fixed<N>& a) {
    Fixed<N> r;
    if constexpr (N == 1) {
        r.w[0] = 0 - a.w[0];
        return r;
    }
    std::uint64_t carry = 1;
    for (int i = 0; i < N; ++i) {
        const Wide s = Wide{~a.w[i]} + carry;
        r.w[i] = static_cast<std::uint64_t>(s);
        carry = static_cast<std::uint64_t>(s >> 64);
    }
    return r;
}

template <int N>
constexpr Fixed<N> operator-(const Fixed<N>& a, const Fixed<N>& b) {
    if constexpr (N == 1) {
        Fixed<N> r;
        r.w[0] = a.w[0] - b.w[0];
        return r;
    }
    return a + -b;
}

template <int N>
constexpr Fixed<N> absolute(const Fixed<N>& a) {
    return isNegative(a) ? -a : a;
}

// -1, 0 or 1 as a compares with b (both signed).
template <int N>
constexpr int compare(const Fixed<N>& a, const Fixed<N>& b) {
    if (isNegative(a) != isNegative(b)) {
        return isNegative(a) ? -1 : 1;
    }
    for (int i = N - 1; i >= 0; --i) {
        if (a.w[i] != b.w[i]) {
            return a.w[i] < b.w[i] ? -1 : 1;
        }
    }
    return 0;
}

// The whole number n (|n| < 128).
template <int N>
constexpr Fixed<N> whole(std::int64_t n) {
    Fixed<N> r;
    r.w[N - 1] = static_cast<std::uint64_t>(n < 0 ? -n : n) << (64 - integerBits);
    return n < 0 ? -r : r;
}

// The integer v * 2^-bits, for an integer of at most 64 bits at a position the grid holds
// (bits <= fractionBits and v * 2^-bits below 128 in magnitude).
template <int N>
constexpr Fixed<N> scaledWord(std::uint64_t v, int bits) {
    const int position = fractionBits<N> - bits;  // bit index of v's lowest bit
    Fixed<N> r;
    const int word = position / 64;
    const int offset = position % 64;
    r.w[word] = v << offset;
    if (offset != 0 && word + 1 < N) {
        r.w[word + 1] = v >> (64 - offset);
    }
    return r;
}

// a * 2^-shift, rounded towards minus infinity (error below 1 U).
template <int N>
constexpr Fixed<N> shiftRight(const Fixed<N>& a, int shift) {
    if constexpr (N == 1) {
        Fixed<N> r;
        r.w[0] = static_cast<std::uint64_t>(static_cast<std::int64_t>(a.w[0]) >>
                                            (shift < 63 ? shift : 63));
        return r;
    }
    const std::uint64_t fill = isNegative(a) ? ~std::uint64_t{0} : 0;
    if (shift >= 64 * N) {
        Fixed<N> r;
        r.w.fill(fill);
        return r;
    }
    Fixed<N> r;
    const int words = shift / 64;
    const int bits = shift % 64;
    for (int i = 0; i < N; ++i) {
        const std::uint64_t low = i + words < N ? a.w[i + words] : fill;
        const std::uint64_t high = i + words + 1 < N ? a.w[i + words + 1] : fill;
        r.w[i] = bits == 0 ? low : (low >> bits) | (high << (64 - bits));
    }
    return r;
}

// a * 2^shift; exact as long as the result stays below 128 in magnitude.
template <int N>
constexpr Fixed<N> shiftLeft(const Fixed<N>& a, int shift) {
    Fixed<N> r;
    const int words = shift / 64;
    const int bits = shift % 64;
    for (int i = N - 1; i >= 0; --i) {
        const std::uint64_t high = i - words >= 0 ? a.w[i - words] : 0;
        const std::uint64_t low = i - words - 1 >= 0 ? a.w[i - words - 1] : 0;
        r.w[i] = bits == 0 ? high : (high << bits) | (low >> (64 - bits));
    }
    return r;
}

// The number of leading zero bits of a non-negative a, the sign bit included.
template <int N>
constexpr int leadingZeros(const Fixed<N>& a) {
    for (int i = N - 1; i >= 0; --i) {
        if (a.w[i] != 0) {
            return 64 * (N - 1 - i) + std::countl_zero(a.w[i]);
        }
    }
    return 64 * N;
}

// The product, its magnitude truncated to the grid (error below 1 U); for one word the signed
// product rounded towards minus infinity (error below 1 U as well).
template <int N>
constexpr Fixed<N> operator*(const Fixed<N>& a, const Fixed<N>& b) {
    if constexpr (N == 1) {
        // Both below 2^63 in magnitude, the product below 2^126: it fits the signed 128 bits.
        const SignedWide product =
            SignedWide{static_cast<std::int64_t>(a.w[0])} * static_cast<std::int64_t>(b.w[0]);
        Fixed<N> r;
        r.w[0] = static_cast<std::uint64_t>(product >> fractionBits<1>);
        return r;
    }
    const Fixed<N> x = absolute(a);
    const Fixed<N> y = absolute(b);
    std::array<std::uint64_t, 2 * std::size_t{N}> p{};
    for (int i = 0; i < N; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < N; ++j) {
            const Wide t = Wide{x.w[i]} * y.w[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        p[i + N] = carry;
    }
    // The product has 2 * fractionBits fraction bits: keep the words from bit
    // fractionBits = 64 (N - 1) + (64 - integerBits) on.
    Fixed<N> r;
    for (int i = 0; i < N; ++i) {
        r.w[i] = (p[N - 1 + i] >> (64 - integerBits)) | (p[N + i] << integerBits);
    }
    return isNegative(a) != isNegative(b) ? -r : r;
}

// a * n, exact (the product must stay below 128 in magnitude).
template <int N>
constexpr Fixed<N> timesWhole(const Fixed<N>& a, std::int64_t n) {
    if constexpr (N == 1) {
        Fixed<N> r;
        r.w[0] = a.w[0] * static_cast<std::uint64_t>(n);  // modulo 2^64: the signed product
        return r;
    }
    const Fixed<N> x = absolute(a);
    const auto m = static_cast<std::uint64_t>(n < 0 ? -n : n);
    Fixed<N> r;
    std::uint64_t carry = 0;
    for (int i = 0; i < N; ++i) {
        const Wide t = Wide{x.w[i]} * m + carry;
        r.w[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    return isNegative(a) != (n < 0) ? -r : r;
}

// a / d for a whole d > 0, the magnitude truncated (error below 1 U).
template <int N>
constexpr Fixed<N> overWhole(const Fixed<N>& a, std::uint64_t d) {
    const Fixed<N> x = absolute(a);
    Fixed<N> r;
    std::uint64_t remainder = 0;
    for (int i = N - 1; i >= 0; --i) {
        const Wide t = (Wide{remainder} << 64) | x.w[i];
        r.w[i] = static_cast<std::uint64_t>(t / d);
        remainder = static_cast<std::uint64_t>(t % d);
    }
    return isNegative(a) ? -r : r;
}

// a / d for d in [1, 2], the magnitude truncated (error below 1 U).
template <int N>
constexpr Fixed<N> operator/(const Fixed<N>& a, const Fixed<N>& d) {
    const Fixed<N> x = absolute(a);
    Fixed<N> q;
    if constexpr (N == 1) {
        // |a| < 2^63 and the shift by fractionBits leaves 2^119 at most.
        q.w[0] = static_cast<std::uint64_t>((Wide{x.w[0]} << fractionBits<1>) / d.w[0]);
    } else {
        // Long division, one bit at a time, of x * 2^fractionBits by d; the remainder stays
        // below 2d < 2^(64N - 6), so it never needs a further word.
        Fixed<N> remainder;
        const int numeratorBits = 64 * N + fractionBits<N>;
        for (int bit = numeratorBits - 1; bit >= 0; --bit) {
            remainder = shiftLeft(remainder, 1);
            if (bit >= fractionBits<N>) {
                const int source = bit - fractionBits<N>;
                remainder.w[0] |= (x.w[source / 64] >> (source % 64)) & 1;
            }
            const bool fits = compare(remainder, d) >= 0;
            if (fits) {
                remainder = remainder - d;
            }
            if (bit < 64 * N && fits) {
                q.w[bit / 64] |= std::uint64_t{1} << (bit % 64);
            }
        }
    }
    return isNegative(a) ? -q : q;
}

// The leading N words of a generated 384-bit constant: the floor of its value on this grid
// (error below 1 U, towards minus infinity).
template <int N>
constexpr Fixed<N> constant(const ConstantWords& words) {
    Fixed<N> r;
    for (int i = 0; i < N; ++i) {
        r.w[N - 1 - i] = words[i];
    }
    return r;
}

// The leading N words of a wider number: its floor on the coarser grid (error below 1 U).
template <int N>
constexpr Fixed<N> narrow(const Fixed<N + 1>& a) {
    Fixed<N> r;
    for (int i = 0; i < N; ++i) {
        r.w[i] = a.w[i + 1];
    }
    return r;
}

// n times a generated constant, formed one word wider and then cut to the grid: error below
// 1 U + |n| 2^-64 U.
template <int N>
constexpr Fixed<N> wholeTimesConstant(std::int64_t n, const ConstantWords& words) {
    if constexpr (N == 1) {
        // The two leading words as one signed 128-bit number; the product stays below 128 in
        // magnitude, so below 2^127 there. Its high word is its floor on the grid.
        const auto c = static_cast<SignedWide>((Wide{words[0]} << 64) | words[1]);
        Fixed<N> r;
        r.w[0] = static_cast<std::uint64_t>((c * n) >> 64);
        return r;
    }
    return narrow<N>(timesWhole(constant<N + 1>(words), n));
}

// The whole part of a (towards minus infinity).
template <int N>
constexpr std::int64_t floorWhole(const Fixed<N>& a) {
    return static_cast<std::int64_t>(a.w[N - 1]) >> (64 - integerBits);
}

}  // namespace sixbyte::elementary
