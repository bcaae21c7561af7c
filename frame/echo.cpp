/*
 * Provides echo-line helpers that carry no program pointer: building the line with each item's
 * column, reading a typed real with its fault position shifted back to the text as typed, and the
 * syntax and value reports. The reports only write; stopping the program is left to the caller.
 */
#include "echo.h"

#include "console.h"
#include "program.h"

namespace sixbyte {

ReadRealResult readTypedReal(std::string_view typed) {
    ReadRealResult result = readReal(completeLeadingPoint(typed));
    const bool completed = !typed.empty() && typed.front() == '.';
    // Only a fault position is shifted back; 0 means the reading succeeded and must stay 0.
    if (completed && result.faultPosition > 0) {
        --result.faultPosition;
    }
    return result;
}

EchoLine makeEchoLine(std::initializer_list<std::string_view> items) {
    EchoLine echo;
    for (std::string_view item : items) {
        if (!echo.itemColumn.empty()) {
            echo.text += ' ';
        }
        echo.itemColumn.push_back(static_cast<int>(echo.text.size()) + 1);
        echo.text += item;
    }
    return echo;
}

std::int16_t lowSixteenBits(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

int echoColumn(const EchoLine& echo, std::size_t item, int position) {
    // For example, an item at column 4 with position 1 gives column 4, and position 3 gives column
    // 6.
    return echo.itemColumn[item] + position - 1;
}

void reportArgumentSyntax(const EchoLine& echo, int column) {
    endLine();
    echoWithCaret(echo.text, column);
}

void reportArgumentValue(std::string_view message, const EchoLine& echo, int column) {
    endLine();
    writeLine(message);
    echoWithCaret(echo.text, column);
}

}  // namespace sixbyte
