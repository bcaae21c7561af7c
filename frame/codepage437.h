// Code page 437, the programs' character set: the character that each byte above 127 stands
// for, and the way back. Bytes 0 to 127 are the ASCII characters of the same codes.
#pragma once

#include <optional>

namespace sixbyte {

// The Unicode character that the byte shows (bytes below 128: the same code).
char16_t unicodeOf(unsigned char byte);

// The byte that shows the character: the same code below 128, the table's byte above;
// nothing for a character that code page 437 does not have.
std::optional<unsigned char> codePage437Of(char32_t character);

}  // namespace sixbyte
