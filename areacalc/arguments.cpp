#include "area.h"
#include "argument_items.h"

namespace sixbyte::areacalc {
namespace {

// Items of the echo line.
enum AreaItem : std::size_t { formulaItem, lowerItem, upperItem, intervalsItem, decimalsItem };

}  // namespace

std::optional<AreaArguments> readAreaArguments(const Arguments& arguments) {
    const std::string_view intervalsText =
        arguments.size() >= 4 ? std::string_view(arguments[3]) : "100";
    const std::string_view decimalsText =
        arguments.size() == 5 ? std::string_view(arguments[4]) : "5";
    const EchoLine echo =
        makeEchoLine({arguments[0], arguments[1], arguments[2], intervalsText, decimalsText});
    const int intervalsColumn = echo.itemColumn[intervalsItem];

    const std::optional<Real6> lower = readRealItem(echo, lowerItem);
    if (!lower) {
        return std::nullopt;
    }
    const std::optional<Real6> upper = readRealItem(echo, upperItem);
    if (!upper) {
        return std::nullopt;
    }
    if (*lower >= *upper) {
        // The caret stands on the blank between the two bounds.
        reportArgumentValue("UPPER BOUND MUST BE GREATER THAN THE LOWER BOUND", echo,
                            echo.itemColumn[upperItem] - 1);
        return std::nullopt;
    }
    const std::optional<std::int32_t> intervals = readWholeItem(echo, intervalsItem);
    if (!intervals) {
        return std::nullopt;
    }
    // The limits are tested on the full 32-bit value read.
    if (*intervals <= 0) {
        reportArgumentValue("NON-POSITIVE NUMBER OF INTERVALS", echo, intervalsColumn);
        return std::nullopt;
    }
    if (*intervals > maxIntervals) {
        reportArgumentValue("THE NUMBER OF INTERVALS IS TOO LARGE", echo, intervalsColumn);
        return std::nullopt;
    }
    if (*intervals % 2 != 0) {
        reportArgumentValue("ODD NUMBER OF INTERVALS", echo, intervalsColumn);
        return std::nullopt;
    }
    const std::optional<std::int32_t> decimals = readWholeItem(echo, decimalsItem);
    if (!decimals) {
        return std::nullopt;
    }
    AreaArguments area;
    area.lowerBound = *lower;
    area.upperBound = *upper;
    area.intervals = static_cast<std::int16_t>(*intervals);
    area.decimals = lowSixteenBits(*decimals);
    return area;
}

}  // namespace sixbyte::areacalc
