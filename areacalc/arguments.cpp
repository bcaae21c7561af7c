#include "area.h"
#include "echo.h"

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
    const std::string_view intervalsText = arguments.size() >= 4 ? std::string_view(arguments[3]) : "100";
    const std::string_view decimalsText = arguments.size() == 5 ? std::string_view(arguments[4]) : "5";
    const EchoLine echo =
        makeEchoLine({arguments[0], arguments[1], arguments[2], intervalsText, decimalsText});
    const int intervalsColumn = echo.itemColumn[intervalsItem];

    const std::optional<Real6> lower = readRealItem(echo, lowerItem);
    if (!lower) {
        return failed(reading);
    }
    const std::optional<Real6> upper = readRealItem(echo, upperItem);
    if (!upper) {
        return failed(reading);
    }
    if (*lower >= *upper) {
        // The caret stands on the blank between the two bounds.
        reportArgumentValue("UPPER BOUND MUST BE GREATER THAN THE LOWER BOUND", echo,
                            echo.itemColumn[upperItem] - 1);
        return failed(reading);
    }
    const std::optional<std::int32_t> intervals = readWholeItem(echo, intervalsItem);
    if (!intervals) {
        return failed(reading);
    }
    // The limits are tested on the full 32-bit value read.
    if (*intervals <= 0) {
        reportArgumentValue("NON-POSITIVE NUMBER OF INTERVALS", echo, intervalsColumn);
        return failed(reading);
    }
    if (*intervals > maxIntervals) {
        reportArgumentValue("THE NUMBER OF INTERVALS IS TOO LARGE", echo, intervalsColumn);
        return failed(reading);
    }
    if (*intervals % 2 != 0) {
        reportArgumentValue("ODD NUMBER OF INTERVALS", echo, intervalsColumn);
        return failed(reading);
    }
    const std::optional<std::int32_t> decimals = readWholeItem(echo, decimalsItem);
    if (!decimals) {
        return failed(reading);
    }
    reading.area.lowerBound = *lower;
    reading.area.upperBound = *upper;
    reading.area.intervals = static_cast<std::int16_t>(*intervals);
    reading.area.decimals = lowSixteenBits(*decimals);
    return reading;
}

}  // namespace sixbyte::areacalc
