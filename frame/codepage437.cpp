#include "codepage437.h"

#include <array>

namespace sixbyte {
namespace {

// The characters of the bytes 128 to 255, in order, as the standard mapping of code page 437
// to Unicode gives them (0xE1 is the sharp s, 0xE6 the micro sign, 0xFF the no-break space);
// eight a line, two lines for each 16 bytes.
// clang-format off
constexpr std::array<char16_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// One character in UTF-8: two or three bytes, since every character of the table lies between
// U+0080 and U+FFFF.
struct Utf8Form {
    char bytes[3];
    unsigned char length;
};

constexpr Utf8Form utf8FormOf(char16_t character) {
    if (character < 0x800) {
        return {{static_cast<char>(0xC0 | (character >> 6)),
                 static_cast<char>(0x80 | (character & 0x3F)), 0},
                2};
    }
    return {{static_cast<char>(0xE0 | (character >> 12)),
             static_cast<char>(0x80 | ((character >> 6) & 0x3F)),
             static_cast<char>(0x80 | (character & 0x3F))},
            3};
}

// The UTF-8 forms of the upper half, made from its table when the program is compiled.
constexpr std::array<Utf8Form, 128> upperHalfUtf8 = [] {
    std::array<Utf8Form, 128> forms{};
    for (std::size_t index = 0; index < forms.size(); ++index) {
        forms[index] = utf8FormOf(upperHalf[index]);
    }
    return forms;
}();

}  // namespace

char16_t unicodeOf(unsigned char byte) {
    return byte < 128 ? char16_t{byte} : upperHalf[byte - 128u];
}

std::optional<unsigned char> codePage437Of(char32_t character) {
    if (character < 128) {
        return static_cast<unsigned char>(character);
    }
    for (unsigned index = 0; index < upperHalf.size(); ++index) {
        if (upperHalf[index] == character) {
            return static_cast<unsigned char>(128 + index);
        }
    }
    return std::nullopt;
}

std::string_view codePage437CharacterAsUtf8(unsigned char byte) {
    if (byte < 128) {
        return {};
    }
    const Utf8Form& form = upperHalfUtf8[byte - 128u];
    return {form.bytes, form.length};
}

void appendCodePage437AsUtf8(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 128) {
            out.push_back(c);
        } else {
            out.append(codePage437CharacterAsUtf8(byte));
        }
    }
}

}  // namespace sixbyte
