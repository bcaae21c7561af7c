#include <algorithm>

#include "argument_items.h"
#include "curveplot.h"

namespace sixbyte::curveplot {
namespace {

// Items of the echo line.
enum CurveItem : std::size_t { formulaItem, fromItem, toItem, stepsItem, decimalsItem };

// Whether every point lies beyond the one before it, all in the same direction, and is
// written into the formula as another text (the 11-digit exponential form): a point with the
// text of its neighbour would show the same x and the same f(x) twice.
bool distinctPoints(const std::vector<Real6>& points) {
    const bool rising = points.front() < points.back();
    for (std::size_t k = 1; k < points.size(); ++k) {
        const Real6 before = points[k - 1];
        const Real6 point = points[k];
        if ((rising ? !(before < point) : !(before > point)) || sameSubstitution(before, point)) {
            return false;
        }
    }
    return true;
}

}  // namespace

PointsCheck formPoints(CurveArguments& curve, Real6 from, Real6 to, std::int32_t steps) {
    const Real6 low = std::min(from, to);
    const Real6 high = std::max(from, to);
    std::optional<std::vector<Real6>> tablePoints = stepPoints(from, to, steps);
    std::optional<std::vector<Real6>> plotPoints = stepPoints(low, high, plotSteps);
    std::optional<std::vector<Real6>> gridPoints = stepPoints(low, high, gridSteps);
    if (!tablePoints || !plotPoints || !gridPoints) {
        return PointsCheck::tooWide;
    }
    // Steps below the spacing of the numbers there, or of their 11-digit texts, would show one
    // x twice.
    if (!distinctPoints(*tablePoints) || !distinctPoints(*plotPoints)) {
        return PointsCheck::tooNarrow;
    }
    curve.tablePoints = std::move(*tablePoints);
    curve.plotPoints = std::move(*plotPoints);
    curve.gridPoints = std::move(*gridPoints);
    return PointsCheck::formed;
}

OrStop<CurveArguments> readCurveArguments(const Arguments& arguments) {
    const std::string_view stepsText =
        arguments.size() >= 4 ? std::string_view(arguments[3]) : "10";
    const std::string_view decimalsText =
        arguments.size() == 5 ? std::string_view(arguments[4]) : "5";
    const EchoLine echo = makeEchoLine(
        program.texts, {arguments[0], arguments[1], arguments[2], stepsText, decimalsText});
    // Faults of the range as a whole point at the blank between its two ends.
    const int betweenEnds = echo.itemColumn[toItem] - 1;
    const int stepsColumn = echo.itemColumn[stepsItem];

    const OrStop<RealPair> range = readRealPair(echo, fromItem);
    if (range.stopped()) {
        return range.stop();
    }
    const Real6 from = range->first;
    const Real6 to = range->second;
    if (from == to) {
        return reportArgumentValue("THE RANGE IS EMPTY", echo, betweenEnds);
    }
    const OrStop<std::int32_t> steps = readWholeItem(echo, stepsItem);
    if (steps.stopped()) {
        return steps.stop();
    }
    if (*steps <= 0) {
        return reportArgumentValue("NON-POSITIVE NUMBER OF STEPS", echo, stepsColumn);
    }
    if (*steps > maxSteps) {
        return reportArgumentValue("THE NUMBER OF STEPS IS TOO LARGE", echo, stepsColumn);
    }
    CurveArguments curve;
    switch (formPoints(curve, from, to, *steps)) {
    case PointsCheck::formed:
        break;
    case PointsCheck::tooWide:
        return reportArgumentValue("THE RANGE IS TOO WIDE", echo, betweenEnds);
    case PointsCheck::tooNarrow:
        return reportArgumentValue("THE RANGE IS TOO NARROW", echo, betweenEnds);
    }
    const OrStop<FormulaReading> rest =
        readDecimalsAndFormula(echo, decimalsItem, arguments[formulaItem]);
    if (rest.stopped()) {
        return rest.stop();
    }
    curve.formula = rest->formula;
    curve.decimals = rest->decimals;
    return curve;
}

}  // namespace sixbyte::curveplot
