// The argument checks of the programs: the echo line that they print above a caret, the
// reading of its number items with the syntax report on a fault, and the value report. Each
// check gives the item's value or, after a fault, the program's stop: the report, then
// "ERROR IN PARAMETER" and the usage lines (parameterError).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte {

struct EchoLine {
    const ProgramTexts* program = nullptr;  // whose usage lines follow a fault
    std::string text;                       // the items joined with single blanks
    std::vector<int> itemColumn;            // 1-based column of the first character of each item
    std::vector<int> itemLength;
};

EchoLine makeEchoLine(const ProgramTexts& program, std::initializer_list<std::string_view> items);

std::string_view echoItem(const EchoLine& echo, std::size_t item);

// Reads item `item` (0-based) as a real after the leading-point completion; the fault
// position is counted on the item as echoed, so the caret stands under the character at
// which reading stopped (or just behind the item when it ran out). On a fault writes the
// syntax report (a blank line, the echo line, the caret) and gives the program's stop.
OrStop<Real6> readRealItem(const EchoLine& echo, std::size_t item);
// Items `first` and first + 1, each as readRealItem reads it: the two ends of a range.
struct RealPair {
    Real6 first;
    Real6 second;
};
OrStop<RealPair> readRealPair(const EchoLine& echo, std::size_t first);
// The same for a whole number (no completion).
OrStop<std::int32_t> readWholeItem(const EchoLine& echo, std::size_t item);

// A blank line, the message line, then the echo line with a caret in `column`; gives the
// program's stop.
Stop reportArgumentValue(std::string_view message, const EchoLine& echo, int column);

// The decimals count of a program: the low 16 bits of the whole number read, as a signed value.
std::int16_t lowSixteenBits(std::int32_t value);

}  // namespace sixbyte
