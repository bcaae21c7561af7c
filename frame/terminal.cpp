#include "terminal.h"

#include "platform.h"

namespace sixbyte {
namespace {

struct Utf8Character {
    std::size_t length;  // bytes taken from the text, at least 1
    bool valid;
    char32_t codePoint;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character at `at`, or the longest start of a sequence that is not valid UTF-8 there.
Utf8Character nextCharacter(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {1, true, lead};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The range of the second byte, which excludes overlong forms, surrogates and code
    // points beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) {
            return {i, false, 0};
        }
        const auto byte = static_cast<unsigned char>(text[at + i]);
        const bool inRange = i == 1 ? byte >= low && byte <= high : isContinuation(byte);
        if (!inRange) {
            return {i, false, 0};
        }
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    return {length, true, codePoint};
}

int characterColumns(char32_t codePoint) {
    const int columns = platform::terminalCharacterColumns(codePoint);
    if (columns >= 0) {
        return columns;
    }
    // No width known: the control characters (below 0x20, and 0x7F to 0x9F) are not shown;
    // any other character takes one column.
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    return control ? 0 : 1;
}

}  // namespace

std::size_t terminalColumns(std::string_view text, std::size_t bytes) {
    std::size_t columns = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Character character = nextCharacter(text, at);
        if (at + character.length > bytes) {
            return columns;
        }
        columns +=
            character.valid ? static_cast<std::size_t>(characterColumns(character.codePoint)) : 1;
        at += character.length;
    }
    return columns + (bytes - at);
}

}  // namespace sixbyte
