// Steps of the number texts that the library's own code and its tests use: private to the
// library, not installed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sixbyte {

// Removes every character whose code is 32 or below.
std::string stripBlanks(std::string_view text);

// The exact value of a decimal text (digits, at most one point, and an exponent of "E", a
// sign and digits): digits * 10^power, or between that and (digits + 1) * 10^power when more
// than 19 significant digits were written (cut: a dropped one was not 0).
struct ExactDecimal {
    std::uint64_t digits = 0;
    int power = 0;
    bool cut = false;
};
// False for any other text (no digit, a second point, an exponent without digits or beyond
// 1000).
bool exactDecimal(std::string_view text, ExactDecimal& decimal) noexcept;

}  // namespace sixbyte
