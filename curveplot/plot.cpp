// The plot: a grid of plotRows by plotColumns cells in a frame of code page 437 box-drawing
// characters. Row 0 stands for the largest value, the last row for the smallest; a value goes
// to the nearest row, computed in Real6 so that the picture is the same on every platform.
#include <algorithm>

#include "curve.h"
#include "numtext.h"

namespace sixbyte::curveplot {
namespace {

// Code page 437 box drawing.
constexpr char horizontal = '\xC4';
constexpr char vertical = '\xB3';
constexpr char topLeft = '\xDA';
constexpr char topRight = '\xBF';
constexpr char bottomLeft = '\xC0';
constexpr char bottomRight = '\xD9';
constexpr char leftTee = '\xC3';    // the x axis meets the left edge
constexpr char rightTee = '\xB4';   // and the right edge
constexpr char topTee = '\xC2';     // the y axis meets the top edge
constexpr char bottomTee = '\xC1';  // and the bottom edge
constexpr char crossing = '\xC5';   // the two axes cross
constexpr char mark = '*';
constexpr char above = '^';  // a value beyond the top of the plot
constexpr char below = 'v';  // and below its bottom

// The labels of the y range: the exponential form with 6 digits, 12 characters.
constexpr std::int16_t labelWidth = 12;

std::string label(Real6 y) { return realText(y, labelWidth, exponentialForm); }
// The same without the blank in front of a value without sign.
std::string compactLabel(Real6 y) {
    return std::string(realTextForm(y, labelWidth, exponentialForm).compact());
}

// (high - low) / 4, which cannot overflow.
Real6 quarterSpan(Real6 low, Real6 high) {
    const Real6 four = wholeToReal(4);
    return subtract(divide(high, four).value, divide(low, four).value).value;
}

// The cell (0 to cells - 1) nearest to where `value` lies from `from` (cell 0) to `to` (the
// last cell): trunc((value - from) / (to - from) * (cells - 1) + 1/2). When the differences
// leave the range, all three values are taken at a quarter of their size.
int nearestCell(Real6 value, Real6 from, Real6 to, int cells) {
    Real6Result span = subtract(to, from);
    Real6Result offset = subtract(value, from);
    if (!span.ok() || !offset.ok()) {
        span = {quarterSpan(from, to)};
        offset = {quarterSpan(from, value)};
    }
    if (isZero(span.value)) {
        return cells / 2;  // two values so close that their difference is below the smallest number
    }
    // From here on every operation stays in range: the fraction lies from 0 to 1.
    const Real6 fraction = divide(offset.value, span.value).value;
    const Real6 half = divide(wholeToReal(1), wholeToReal(2)).value;
    const Real6 scaled = add(multiply(fraction, wholeToReal(cells - 1)).value, half).value;
    return std::clamp(truncateToWhole(scaled).value, 0, cells - 1);
}

// The inner values: all but the most extreme twentieth at each end. A side of the range that
// reaches beyond them by more than outlierRatio times their span is cut back to them.
constexpr int outlierRatio = 100;
constexpr std::size_t trimmedShare = 20;

}  // namespace

Plot drawPlot(const std::vector<Sample>& columns) {
    Plot plot;
    const int width = static_cast<int>(columns.size());
    std::vector<Real6> values;
    for (const Sample& column : columns) {
        if (column.defined()) {
            values.push_back(column.value);
        }
    }
    std::sort(values.begin(), values.end());
    const bool spread = values.size() >= 2 && values.front() < values.back();
    // The range drawn, from `lowest` (the last row) to `highest` (row 0).
    Real6 lowest = values.empty() ? real6Zero : values.front();
    Real6 highest = values.empty() ? real6Zero : values.back();
    bool clipped = false;
    if (spread) {
        const std::size_t trimmed = values.size() / trimmedShare;
        const Real6 innerLow = values[trimmed];
        const Real6 innerHigh = values[values.size() - 1 - trimmed];
        // A side is cut back to the inner values when it reaches beyond them by more than
        // outlierRatio times their span.
        const Real6Result allowed =
            multiply(quarterSpan(innerLow, innerHigh), wholeToReal(outlierRatio));
        if (innerLow < innerHigh && allowed.ok()) {
            const bool cutTop = quarterSpan(innerHigh, highest) > allowed.value;
            const bool cutBottom = quarterSpan(lowest, innerLow) > allowed.value;
            if (cutTop || cutBottom) {
                plot.note = "F(X) RUNS FROM " + compactLabel(lowest) + " TO " +
                            compactLabel(highest) + "; ^ AND v MARK VALUES BEYOND THE PLOT";
                highest = cutTop ? innerHigh : highest;
                lowest = cutBottom ? innerLow : lowest;
                clipped = true;
            }
        }
    }

    std::vector<std::string> grid(plotRows, std::string(static_cast<std::size_t>(width), ' '));
    std::vector<std::string> labels(plotRows, std::string(labelWidth, ' '));
    std::optional<int> xAxisRow;
    std::optional<int> yAxisColumn;
    const Real6 zero = real6Zero;
    const Real6 left = columns.front().x;
    const Real6 right = columns.back().x;
    if (left < zero && zero < right) {
        yAxisColumn = nearestCell(zero, left, right, width);
    }
    // The row of a value in the range drawn: row 0 is the top, that of the highest value.
    auto rowOf = [&](Real6 y) {
        return spread ? plotRows - 1 - nearestCell(y, lowest, highest, plotRows) : plotRows / 2;
    };
    if (spread) {
        labels.front() = label(highest);
        labels.back() = label(lowest);
        if (lowest <= zero && zero <= highest) {
            xAxisRow = rowOf(zero);
        }
        if (!clipped && !subtract(highest, lowest).ok()) {
            plot.note = "THE VALUES OF F(X) SPAN MORE THAN THE LARGEST NUMBER";
        }
    } else if (!values.empty()) {
        // One value only: it stands on the middle row, labelled there.
        labels[plotRows / 2] = label(lowest);
        plot.note = values.size() == 1 ? "F(X) HAS A VALUE AT ONE COLUMN OF THE PLOT ONLY"
                                       : "F(X) IS CONSTANT ON THE PLOT";
        if (isZero(lowest)) {
            xAxisRow = plotRows / 2;
        }
    } else {
        plot.note = "F(X) HAS NO VALUE AT ANY COLUMN OF THE PLOT";
    }

    if (xAxisRow) {
        std::fill(grid[static_cast<std::size_t>(*xAxisRow)].begin(),
                  grid[static_cast<std::size_t>(*xAxisRow)].end(), horizontal);
    }
    if (yAxisColumn) {
        for (int row = 0; row < plotRows; ++row) {
            grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(*yAxisColumn)] =
                xAxisRow == row ? crossing : vertical;
        }
    }
    for (int column = 0; column < width; ++column) {
        const Sample& sample = columns[static_cast<std::size_t>(column)];
        if (!sample.defined()) {
            continue;
        }
        char& cell = sample.value > highest  ? grid.front()[static_cast<std::size_t>(column)]
                     : sample.value < lowest ? grid.back()[static_cast<std::size_t>(column)]
                                             : grid[static_cast<std::size_t>(rowOf(sample.value))]
                                                   [static_cast<std::size_t>(column)];
        cell = sample.value > highest ? above : sample.value < lowest ? below : mark;
    }

    const std::string margin(labelWidth, ' ');
    std::string edge(static_cast<std::size_t>(width), horizontal);
    if (yAxisColumn) {
        edge[static_cast<std::size_t>(*yAxisColumn)] = topTee;
    }
    plot.lines.push_back(margin + topLeft + edge + topRight);
    for (int row = 0; row < plotRows; ++row) {
        const bool axis = xAxisRow == row;
        plot.lines.push_back(labels[static_cast<std::size_t>(row)] + (axis ? leftTee : vertical) +
                             grid[static_cast<std::size_t>(row)] + (axis ? rightTee : vertical));
    }
    if (yAxisColumn) {
        edge[static_cast<std::size_t>(*yAxisColumn)] = bottomTee;
    }
    plot.lines.push_back(margin + bottomLeft + edge + bottomRight);
    // The x range: the left end under the left edge, the right end up to the right edge.
    const std::string leftText = compactLabel(left);
    const std::string rightText = compactLabel(right);
    std::string range = margin + leftText;
    const std::size_t fullWidth = margin.size() + static_cast<std::size_t>(width) + 2;
    range.append(fullWidth - range.size() - rightText.size(), ' ');
    range.append(rightText);
    plot.lines.push_back(range);
    return plot;
}

}  // namespace sixbyte::curveplot
