// The echo line that the argument checks print above a caret, and the column at which
// each of its items begins.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "numtext.h"

namespace sixbyte {

// Reads a number argument after the leading-point completion. The fault position is
// counted within the text as typed, so a caret under the echoed text stands under the
// character at which reading stopped.
ReadRealResult readTypedReal(std::string_view typed);

// The decimals count of a program: the low 16 bits of the whole number read, as a signed value.
std::int16_t lowSixteenBits(std::int32_t value);

struct EchoLine {
    std::string text;             // the items joined with single blanks
    std::vector<int> itemColumn;  // 1-based column of the first character of each item
};

EchoLine makeEchoLine(std::initializer_list<std::string_view> items);

// The column of the character at 1-based position `position` of item `item` (0-based);
// a position one past the item's end gives the column just behind it.
int echoColumn(const EchoLine& echo, std::size_t item, int position);

// A blank line, then the echo line with a caret in `column`.
void reportArgumentSyntax(const EchoLine& echo, int column);
// A blank line, the message line, then the echo line with a caret in `column`.
void reportArgumentValue(std::string_view message, const EchoLine& echo, int column);

}  // namespace sixbyte
