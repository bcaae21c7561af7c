#include "argument_items.h"
#include "curve.h"

namespace sixbyte::curveplot {
namespace {

// Items of the echo line.
enum CurveItem : std::size_t { formulaItem, fromItem, toItem, stepsItem, decimalsItem };

CurveReading failed(CurveReading reading) {
    reading.failed = true;
    return reading;
}

}  // namespace

CurveReading readCurveArguments(const Arguments& arguments) {
    CurveReading reading;
    const std::string_view stepsText =
        arguments.size() >= 4 ? std::string_view(arguments[3]) : "10";
    const std::string_view decimalsText =
        arguments.size() == 5 ? std::string_view(arguments[4]) : "5";
    const EchoLine echo =
        makeEchoLine({arguments[0], arguments[1], arguments[2], stepsText, decimalsText});
    // Faults of the range as a whole point at the blank between its two ends.
    const int betweenEnds = echo.itemColumn[toItem] - 1;
    const int stepsColumn = echo.itemColumn[stepsItem];

    const std::optional<Real6> from = readRealItem(echo, fromItem);
    if (!from) {
        return failed(reading);
    }
    const std::optional<Real6> to = readRealItem(echo, toItem);
    if (!to) {
        return failed(reading);
    }
    if (*from == *to) {
        reportArgumentValue("THE RANGE IS EMPTY", echo, betweenEnds);
        return failed(reading);
    }
    const std::optional<std::int32_t> steps = readWholeItem(echo, stepsItem);
    if (!steps) {
        return failed(reading);
    }
    if (*steps <= 0) {
        reportArgumentValue("NON-POSITIVE NUMBER OF STEPS", echo, stepsColumn);
        return failed(reading);
    }
    if (*steps > maxSteps) {
        reportArgumentValue("THE NUMBER OF STEPS IS TOO LARGE", echo, stepsColumn);
        return failed(reading);
    }
    std::optional<std::vector<Real6>> tablePoints = stepPoints(*from, *to, *steps);
    std::optional<std::vector<Real6>> plotPoints =
        *from < *to ? stepPoints(*from, *to, plotSteps) : stepPoints(*to, *from, plotSteps);
    if (!tablePoints || !plotPoints) {
        reportArgumentValue("THE RANGE IS TOO WIDE", echo, betweenEnds);
        return failed(reading);
    }
    const std::optional<std::int32_t> decimals = readWholeItem(echo, decimalsItem);
    if (!decimals) {
        return failed(reading);
    }
    reading.curve.decimals = lowSixteenBits(*decimals);
    reading.curve.tablePoints = std::move(*tablePoints);
    reading.curve.plotPoints = std::move(*plotPoints);
    return reading;
}

}  // namespace sixbyte::curveplot
