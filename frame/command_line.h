// The arguments of a Windows command line. Windows hands a program its command line as one
// UTF-16 text, the program's name first; the programs take what follows the name and split
// it themselves (splitArguments), with no quoting, as on the system they were made for.
// A WASI host hands the arguments over as UTF-8 texts, taken in code page 437 the same way.
#pragma once

#include <string>
#include <string_view>

namespace sixbyte {

// The byte that stands for a character that code page 437 does not have (and for a broken
// UTF-16 sequence): 0xFE, the small black square. Like any byte above 127 the checks refuse
// it at its column.
constexpr unsigned char foreignCharacterByte = 0xFE;

// Where the arguments begin: just after the program's name, which ends at its closing quote
// when it begins with one, else at the first character with a code of 0 to 32.
std::size_t argumentsStart(std::u16string_view commandLine);

// The command line after the program's name, as code page 437 bytes, one byte per character.
std::string argumentTextOfCommandLine(std::u16string_view commandLine);

// The UTF-8 text as code page 437 bytes, one byte per character; each byte of a broken
// UTF-8 sequence becomes foreignCharacterByte, like a character that code page 437 lacks.
std::string codePage437OfUtf8(std::string_view text);

}  // namespace sixbyte
