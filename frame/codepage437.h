// Code page 437, the character set of the programs' own texts: the character that each byte
// above 127 stands for, the way back, and the characters in UTF-8 for a terminal that shows
// UTF-8. Bytes 0 to 127 are the ASCII characters of the same codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sixbyte {

// The Unicode character that the byte shows (bytes below 128: the same code).
char16_t unicodeOf(unsigned char byte);

// The byte that shows the character: the same code below 128, the table's byte above;
// nothing for a character that code page 437 does not have.
std::optional<unsigned char> codePage437Of(char32_t character);

// The UTF-8 form of the code page 437 character of a byte from 128 to 255.
std::string_view codePage437CharacterAsUtf8(unsigned char byte);

// Appends the text with every byte above 127 replaced by the UTF-8 form of its code page 437
// character; the bytes below 128 are the same in both and go as they are.
void appendCodePage437AsUtf8(std::string& out, std::string_view text);

}  // namespace sixbyte
