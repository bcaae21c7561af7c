// The inner steps of the number texts (numtext.cpp) that the formula engine and the programs
// use where every instruction counts: not installed; a library user calls numtext.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numtext.h"
#include "real6.h"

namespace sixbyte {

// The value readReal gives for a text of these digits (a whole number below 2^40) with
// this power of ten of the last digit (-74 to 38).
Real6Result readDigits(std::uint64_t digits, int power) noexcept;

// The text form before the blanks of the width, held without allocating: realText is these
// characters with blanks in front up to the width. Hot callers (the formula engine writes x as
// text for every point) can use it directly.
inline constexpr std::size_t realTextFormCapacity = 64;
struct RealTextForm {
    char chars[realTextFormCapacity];
    std::uint8_t length;
    // The exponential form only: the text shows shownDigits * 10^shownPower, so that
    // readDigits(shownDigits, shownPower) is what readReal gives for it, without reading it.
    std::uint64_t shownDigits;
    int shownPower;
    std::string_view text() const noexcept { return {chars, length}; }
    // Without the one blank that the exponential form puts in front of a value without sign:
    // compactRealText's text.
    std::string_view compact() const noexcept {
        return length > 0 && chars[0] == ' ' ? text().substr(1) : text();
    }
};
RealTextForm realTextForm(Real6 x, std::int16_t width, std::int16_t decimals) noexcept;
// What readReal gives for the number text of x (compactRealText(x, elevenDigitWidth,
// exponentialForm)), by the same steps but without writing the text: readDigits of its
// shownDigits and shownPower. The formula engine reads this where it wrote x.
Real6Result elevenDigitValue(Real6 x) noexcept;

}  // namespace sixbyte
