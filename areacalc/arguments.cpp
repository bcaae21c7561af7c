#include "area.h"
#include "echo.h"
#include "numtext.h"

namespace sixbyte::areacalc {
namespace {

// Items of the echo line.
enum AreaItem : std::size_t { formulaItem, lowerItem, upperItem, intervalsItem, decimalsItem };

AreaReading failed(AreaReading reading) {
    reading.failed = true;
    return reading;
}

}  // namespace

AreaReading readAreaArguments(const Arguments& arguments) {
    AreaReading reading;
    const std::string_view lowerText = arguments[1];
    const std::string_view upperText = arguments[2];
    const std::string_view intervalsText = arguments.size() >= 4 ? std::string_view(arguments[3]) : "100";
    const std::string_view decimalsText = arguments.size() == 5 ? std::string_view(arguments[4]) : "5";
    const EchoLine echo = makeEchoLine({arguments[0], lowerText, upperText, intervalsText, decimalsText});
    const int intervalsColumn = echo.itemColumn[intervalsItem];

    const ReadRealResult lower = readTypedReal(lowerText);
    if (lower.faultPosition != 0) {
        reportArgumentSyntax(echo, echoColumn(echo, lowerItem, lower.faultPosition));
        return failed(reading);
    }
    const ReadRealResult upper = readTypedReal(upperText);
    if (upper.faultPosition != 0) {
        reportArgumentSyntax(echo, echoColumn(echo, upperItem, upper.faultPosition));
        return failed(reading);
    }
    if (lower.value >= upper.value) {
        // The caret stands on the blank between the two bounds.
        reportArgumentValue("UPPER BOUND MUST BE GREATER THAN THE LOWER BOUND", echo,
                            echo.itemColumn[upperItem] - 1);
        return failed(reading);
    }
    const ReadWholeResult intervals = readWholeNumber(intervalsText);
    if (intervals.faultPosition != 0) {
        reportArgumentSyntax(echo, echoColumn(echo, intervalsItem, intervals.faultPosition));
        return failed(reading);
    }
    // The limits are tested on the full 32-bit value read.
    if (intervals.value <= 0) {
        reportArgumentValue("NON-POSITIVE NUMBER OF INTERVALS", echo, intervalsColumn);
        return failed(reading);
    }
    if (intervals.value > maxIntervals) {
        reportArgumentValue("THE NUMBER OF INTERVALS IS TOO LARGE", echo, intervalsColumn);
        return failed(reading);
    }
    if (intervals.value % 2 != 0) {
        reportArgumentValue("ODD NUMBER OF INTERVALS", echo, intervalsColumn);
        return failed(reading);
    }
    const ReadWholeResult decimals = readWholeNumber(decimalsText);
    if (decimals.faultPosition != 0) {
        reportArgumentSyntax(echo, echoColumn(echo, decimalsItem, decimals.faultPosition));
        return failed(reading);
    }
    reading.area.lowerBound = lower.value;
    reading.area.upperBound = upper.value;
    reading.area.intervals = static_cast<std::int16_t>(intervals.value);
    reading.area.decimals = lowSixteenBits(decimals.value);
    return reading;
}

}  // namespace sixbyte::areacalc
