// Code page 437, the character set of the programs' own texts, and its characters in UTF-8
// for a terminal that shows UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace sixbyte {

// The UTF-8 form of the code page 437 character of a byte from 128 to 255.
std::string_view codePage437CharacterAsUtf8(unsigned char byte);

// Appends the text with every byte above 127 replaced by the UTF-8 form of its code page 437
// character; the bytes below 128 are the same in both and go as they are.
void appendCodePage437AsUtf8(std::string& out, std::string_view text);

}  // namespace sixbyte
