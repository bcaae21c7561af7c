/*
 * Builds the echo line from the argument items, recording each item's 1-based column and length,
 * and reads items back out of it as reals or whole numbers. A reading fault becomes a caret report
 * under the echo text, followed by parameterError's stop. Every reader indexes the vectors that
 * makeEchoLine fills, so an item index must be below the number of items given there.
 */
#include "argument_items.h"

#include "console.h"
#include "numtext.h"
#include "program.h"

namespace sixbyte {
namespace {

// A blank line, then the echo line with a caret under position `position` of the item; the
// program's stop.
Stop reportArgumentSyntax(const EchoLine& echo, std::size_t item, int position) {
    endLine();
    // The caret column is the item's first column plus the 1-based position minus one: an item at
    // column 5 with position 3 puts the caret in column 7.
    echoWithCaret(echo.text, echo.itemColumn[item] + position - 1);
    return parameterError(*echo.program);
}

}  // namespace

EchoLine makeEchoLine(const ProgramTexts& program, std::initializer_list<std::string_view> items) {
    EchoLine echo;
    echo.program = &program;
    for (std::string_view item : items) {
        if (!echo.itemColumn.empty()) {
            echo.text += ' ';
        }
        // For the items "10" and "2.5" the text becomes "10 2.5", with the first item at column 1
        // and the second at column 4.
        echo.itemColumn.push_back(static_cast<int>(echo.text.size()) + 1);
        echo.itemLength.push_back(static_cast<int>(item.size()));
        echo.text += item;
    }
    return echo;
}

std::string_view echoItem(const EchoLine& echo, std::size_t item) {
    return std::string_view(echo.text).substr(static_cast<std::size_t>(echo.itemColumn[item] - 1),
                                              static_cast<std::size_t>(echo.itemLength[item]));
}

OrStop<Real6> readRealItem(const EchoLine& echo, std::size_t item) {
    const std::string_view typed = echoItem(echo, item);
    const ReadRealResult read = readReal(completeLeadingPoint(typed));
    if (read.faultPosition == 0) {
        return read.value;
    }
    // The completed text has a "0" in front that the echo line does not show.
    const bool completed = !typed.empty() && typed.front() == '.';
    // For the typed ".5x" the completed text is "0.5x" and reading stops at its position 4; taking
    // one off gives position 3, the x as the echo line shows it.
    return reportArgumentSyntax(echo, item, read.faultPosition - (completed ? 1 : 0));
}

OrStop<RealPair> readRealPair(const EchoLine& echo, std::size_t first) {
    const OrStop<Real6> low = readRealItem(echo, first);
    if (low.stopped()) {
        return low.stop();
    }
    // The second item is read only when the first passed, so a pair reports at most its first
    // fault.
    const OrStop<Real6> high = readRealItem(echo, first + 1);
    if (high.stopped()) {
        return high.stop();
    }
    return RealPair{*low, *high};
}

OrStop<std::int32_t> readWholeItem(const EchoLine& echo, std::size_t item) {
    const ReadWholeResult read = readWholeNumber(echoItem(echo, item));
    if (read.faultPosition == 0) {
        return read.value;
    }
    // Whole numbers get no completion, so the fault position already matches the echoed item.
    return reportArgumentSyntax(echo, item, read.faultPosition);
}

Stop reportArgumentValue(std::string_view message, const EchoLine& echo, int column) {
    endLine();
    writeLine(message);
    echoWithCaret(echo.text, column);
    return parameterError(*echo.program);
}

// The bit pattern is kept, not the value: 65535 becomes -1 and 70000 becomes 4464.
std::int16_t lowSixteenBits(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace sixbyte
