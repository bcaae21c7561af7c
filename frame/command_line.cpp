/*
 * Turns a command line, or arguments handed over as UTF-8, into code page 437 bytes.
 * argumentsStart skips the program's name, and argumentTextOfCommandLine then walks the UTF-16
 * units after it, joining a valid surrogate pair into one character. codePage437OfUtf8 walks UTF-8
 * text through decodeUtf8 instead. Either way each character becomes one byte, and a character
 * without a code page 437 byte, or an undecodable unit, becomes foreignCharacterByte.
 */
#include "command_line.h"

#include <optional>

#include "codepage437.h"

namespace sixbyte {
namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The character of the UTF-8 sequence that starts at `at`, and its length in bytes; an
// invalid sequence (a stray or missing continuation byte, an overlong form, a surrogate, a
// value above U+10FFFF) counts as one byte that stands for no character.
struct Decoded {
    std::optional<char32_t> character;
    std::size_t length = 1;
};

Decoded decodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    // Leads 0xC0 and 0xC1 are left out because they can only start overlong forms; leads from 0xF5
    // up could only give values above U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        character = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        character = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        character = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text fails as a single byte, so decoding resumes at the
    // next byte.
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t next = 1; next < length; ++next) {
        const auto byte = static_cast<unsigned char>(text[at + next]);
        if ((byte & 0xC0u) != 0x80) {
            return {};
        }
        character = (character << 6) | (byte & 0x3Fu);
    }
    // For example, E0 80 80 decodes to 0, which is below the smallest three-byte value 0x800, so
    // it is refused as overlong.
    if (character < smallest || character > 0x10FFFF || isHighSurrogate(character) ||
        isLowSurrogate(character)) {
        return {};
    }
    return {character, length};
}

}  // namespace

std::size_t argumentsStart(std::u16string_view commandLine) {
    if (!commandLine.empty() && commandLine[0] == u'"') {
        const std::size_t closing = commandLine.find(u'"', 1);
        // An unclosed quote makes the whole line the name, which leaves no arguments.
        return closing == std::u16string_view::npos ? commandLine.size() : closing + 1;
    }
    std::size_t at = 0;
    // The name stops at the first code from 0 to 32, so the separating blank stays at the front of
    // the argument text.
    while (at < commandLine.size() && commandLine[at] > u' ') {
        ++at;
    }
    return at;
}

std::string argumentTextOfCommandLine(std::u16string_view commandLine) {
    std::size_t at = argumentsStart(commandLine);
    std::string text;
    while (at < commandLine.size()) {
        char32_t character = commandLine[at++];
        if (isHighSurrogate(character) && at < commandLine.size() &&
            isLowSurrogate(commandLine[at])) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone
            // surrogate is kept as it is and, having no code page 437 byte, becomes
            // foreignCharacterByte.
            character = 0x10000 + ((character - 0xD800) << 10) + (commandLine[at++] - 0xDC00u);
        }
        text += static_cast<char>(codePage437Of(character).value_or(foreignCharacterByte));
    }
    return text;
}

std::string codePage437OfUtf8(std::string_view text) {
    std::string bytes;
    std::size_t at = 0;
    while (at < text.size()) {
        const Decoded decoded = decodeUtf8(text, at);
        const std::optional<unsigned char> byte =
            decoded.character ? codePage437Of(*decoded.character) : std::nullopt;
        bytes += static_cast<char>(byte.value_or(foreignCharacterByte));
        at += decoded.length;
    }
    return bytes;
}

}  // namespace sixbyte
