// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// Number texts: reading reals and whole numbers from argument texts, and the text forms
// of Real6 values.
//
// Reading never stops the program: a refused text gives a fault position, counted from 1
// within the text (one past the end when the text ran out), and 0 for an accepted text.
//
// Text forms, realText(x, width, decimals), x being the Real6 nearest to the number shown
// ("_" stands for a blank in front):
//     3.14159      0   5   3.14159
//     -3.14159     0   5   -3.14159
//     3.14159      0   0   3
//     3.14159     17   0   ________________3
//     -2.5         0   0   -3
//     0.5          0   0   1
//     3.14159     17  -1   _3.1415900000E+00
//     -3.14159    17  -1   -3.1415900000E+00
//     3.14159     18  -1   __3.1415900000E+00
//     -3.14159    18  -1   _-3.1415900000E+00
//     3.14159      0  -1   _3.1E+00
//     0           17  -1   _0.0000000000E+00
//     0            0   5   0.00000
//     1E-20       17  -1   _1.0000000000E-20
//     1E30        17  -1   _1.0000000000E+30
//     123456789012.5  0  2 123456789010.00
//     9.999999     0   2   10.00
//     9.999999     0  -1   _1.0E+01
//     0.000006     0   5   0.00001
//     -0.000004    0   5   -0.00000
//     3.14159      0  20   3.14159000000
//     -1E-20      17   0   _______________-0
// Decimals of 0 or more give the fixed form with at most 11 decimals; negative decimals give
// the exponential form with width - 6 significant digits (2 to 11). At most 11 significant
// digits are shown, rounded half up, then zeros. Blanks pad to the width; nothing is cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "real6.h"

namespace sixbyte {

struct ReadRealResult {
    Real6 value;        // 0 when refused
    int faultPosition;  // 0 when accepted
    // real6Underflow (fault.h) when an accepted text of a value other than 0 was read as 0
    // (1E-39): its value lies below the range. The only flag a text reports.
    std::uint8_t flags = 0;
    bool underflowed() const noexcept { return (flags & real6Underflow) != 0; }
};

struct ReadWholeResult {
    std::int32_t value;  // 0 when refused
    int faultPosition;   // 0 when accepted
};

// Negative decimals ask for the exponential form; this width gives it its 11 digits, in 17
// characters (the x and f(x) of zerofind's report, the number text that stands for x).
inline constexpr std::int16_t exponentialForm = -1;
inline constexpr std::int16_t elevenDigitWidth = 17;

ReadRealResult readReal(std::string_view text) noexcept;
ReadWholeResult readWholeNumber(std::string_view text) noexcept;

// Puts "0" in front of a text whose first character is "."; any other text is unchanged.
std::string completeLeadingPoint(std::string_view text) noexcept;

// value * 10^power in Real6 steps, power from -38 to 38; overflow is reported, a result
// below the smallest Real6 becomes 0.
Real6Result scaleByPowerOfTen(Real6 value, int power) noexcept;

// 1 scaled by 10^power, power from -38 to 38: the Real6 nearest to 10^power for |power| up to
// 17, where the factor is exact. The programs' tolerances are written this way.
Real6 powerOfTen(int power) noexcept;

std::string realText(Real6 x, std::int16_t width, std::int16_t decimals) noexcept;
// realText(x, width, decimals) without its blanks (and any other character whose code is 32
// or below).
std::string compactRealText(Real6 x, std::int16_t width, std::int16_t decimals) noexcept;
// The decimal digits of n, "-" in front when negative, blanks in front up to the width.
std::string wholeNumberText(std::int32_t n, int width) noexcept;

}  // namespace sixbyte
