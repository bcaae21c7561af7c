// The plot: a grid of plotRows by plotColumns cells in a frame of code page 437 box-drawing
// characters. Row 0 stands for the largest value, the last row for the smallest; a value goes
// to the nearest row, computed in Real6 so that the picture is the same on every platform.
#include <algorithm>

#include "curveplot.h"
#include "numtext.h"
#include "text_forms.h"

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

// The factor, a power of two, that brings a nonzero magnitude to between 1/2 and 2: every
// value of a span multiplied by it keeps its digits and differences neither overflow nor
// vanish below the smallest number.
Real6 normalisingFactor(Real6 magnitude) {
    const int biased = std::min(2 * real6Bias - magnitude.exponent, real6MaxExponent);
    return makeReal6(false, biased, real6HiddenBit);
}

// The cell (0 to cells - 1) nearest to where `value` lies from `from` (cell 0) to `to` (the
// last cell, from < to): trunc((value - from) / (to - from) * (cells - 1) + 1/2), all three
// values taken at the scale where the larger end is near 1.
int nearestCell(Real6 value, Real6 from, Real6 to, int cells) {
    const Real6 factor = normalisingFactor(std::max(absolute(from), absolute(to)));
    auto scaled = [&](Real6 y) {
        return multiply(y, factor).value;
    };
    const Real6 span = subtract(scaled(to), scaled(from)).value;
    if (isZero(span)) {
        return cells / 2;
    }
    const Real6 offset = subtract(scaled(value), scaled(from)).value;
    const Real6 fraction = divide(offset, span).value;
    const Real6 half = divide(wholeToReal(1), wholeToReal(2)).value;
    const Real6 shifted = add(multiply(fraction, wholeToReal(cells - 1)).value, half).value;
    return std::clamp(truncateToWhole(shifted).value, 0, cells - 1);
}

// The inner values: all but the most extreme twentieth at each end. A value that lies beyond
// them by more than outlierRatio times their span is left out of the range drawn, on either
// side alike.
constexpr int outlierRatio = 100;
constexpr std::size_t trimmedShare = 20;

// The range of values drawn, from `lowest` (the last row) to `highest` (row 0), and the
// note it needs.
struct ValueRange {
    Real6 lowest;
    Real6 highest;
    bool spread = false;  // two values at least, and not all equal
    std::size_t count = 0;
    std::string note;
};

ValueRange valueRange(const std::vector<Sample>& columns) {
    ValueRange range;
    std::vector<Real6> values;
    for (const Sample& column : columns) {
        if (column.defined()) {
            values.push_back(column.value);
        }
    }
    std::sort(values.begin(), values.end());
    range.count = values.size();
    if (values.empty()) {
        range.note = "F(X) HAS NO VALUE AT ANY COLUMN OF THE PLOT";
        return range;
    }
    range.lowest = values.front();
    range.highest = values.back();
    range.spread = values.front() < values.back();
    if (!range.spread) {
        range.note = values.size() == 1 ? "F(X) HAS A VALUE AT ONE COLUMN OF THE PLOT ONLY"
                                        : "F(X) IS CONSTANT ON THE PLOT";
        return range;
    }
    const std::size_t trimmed = values.size() / trimmedShare;
    const Real6 innerLow = values[trimmed];
    const Real6 innerHigh = values[values.size() - 1 - trimmed];
    const Real6Result allowed =
        multiply(quarterSpan(innerLow, innerHigh), wholeToReal(outlierRatio));
    if (innerLow < innerHigh && allowed.ok()) {
        auto outlier = [&](Real6 y) {
            return quarterSpan(innerHigh, y) > allowed.value ||
                   quarterSpan(y, innerLow) > allowed.value;
        };
        const auto firstKept = std::find_if_not(values.begin(), values.end(), outlier);
        const auto lastKept = std::find_if_not(values.rbegin(), values.rend(), outlier);
        if (*firstKept > range.lowest || *lastKept < range.highest) {
            range.note = "F(X) RUNS FROM " + compactLabel(range.lowest) + " TO " +
                         compactLabel(range.highest) + "; ^ AND v MARK VALUES BEYOND THE PLOT";
            range.lowest = *firstKept;
            range.highest = *lastKept;
            return range;
        }
    }
    if (!subtract(range.highest, range.lowest).ok()) {
        range.note = "THE VALUES OF F(X) SPAN MORE THAN THE LARGEST NUMBER";
    }
    return range;
}

// The grid of cells and the axes through it.
struct Canvas {
    std::vector<std::string> cells;
    std::optional<int> xAxisRow = {};
    std::optional<int> yAxisColumn = {};
};

// The row of a value in the range drawn: row 0 is the top, that of the highest value; all
// values stand on the middle row when they do not spread.
int rowOf(Real6 y, const ValueRange& range) {
    return range.spread ? plotRows - 1 - nearestCell(y, range.lowest, range.highest, plotRows)
                        : plotRows / 2;
}

Canvas axes(const std::vector<Sample>& columns, const ValueRange& range) {
    const int width = static_cast<int>(columns.size());
    Canvas canvas{
        std::vector<std::string>(plotRows, std::string(static_cast<std::size_t>(width), ' '))};
    const Real6 zero = real6Zero;
    const Real6 left = columns.front().x;
    const Real6 right = columns.back().x;
    if (left < zero && zero < right) {
        canvas.yAxisColumn = nearestCell(zero, left, right, width);
    }
    if (range.count > 0 && range.lowest <= zero && zero <= range.highest) {
        canvas.xAxisRow = rowOf(zero, range);
    }
    if (canvas.xAxisRow) {
        std::string& row = canvas.cells[static_cast<std::size_t>(*canvas.xAxisRow)];
        std::fill(row.begin(), row.end(), horizontal);
    }
    if (canvas.yAxisColumn) {
        for (int row = 0; row < plotRows; ++row) {
            canvas.cells[static_cast<std::size_t>(row)]
                        [static_cast<std::size_t>(*canvas.yAxisColumn)] =
                canvas.xAxisRow == row ? crossing : vertical;
        }
    }
    return canvas;
}

// One mark per column with a value: `*` in its row, `^` or `v` on the edge row for a value
// beyond the range drawn.
void addMarks(Canvas& canvas, const std::vector<Sample>& columns, const ValueRange& range) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const Sample& sample = columns[column];
        if (!sample.defined()) {
            continue;
        }
        if (sample.value > range.highest) {
            canvas.cells.front()[column] = above;
        } else if (sample.value < range.lowest) {
            canvas.cells.back()[column] = below;
        } else {
            canvas.cells[static_cast<std::size_t>(rowOf(sample.value, range))][column] = mark;
        }
    }
}

// The frame around the cells, the y labels beside it and the x range under it.
std::vector<std::string> framed(const Canvas& canvas, const std::vector<Sample>& columns,
                                const ValueRange& range) {
    const std::size_t width = columns.size();
    std::vector<std::string> labels(plotRows, std::string(labelWidth, ' '));
    if (range.spread) {
        labels.front() = label(range.highest);
        labels.back() = label(range.lowest);
    } else if (range.count > 0) {
        labels[plotRows / 2] = label(range.lowest);
    }
    const std::string margin(labelWidth, ' ');
    std::string edge(width, horizontal);
    if (canvas.yAxisColumn) {
        edge[static_cast<std::size_t>(*canvas.yAxisColumn)] = topTee;
    }
    std::vector<std::string> lines;
    lines.push_back(margin + topLeft + edge + topRight);
    for (int row = 0; row < plotRows; ++row) {
        const bool axis = canvas.xAxisRow == row;
        lines.push_back(labels[static_cast<std::size_t>(row)] + (axis ? leftTee : vertical) +
                        canvas.cells[static_cast<std::size_t>(row)] + (axis ? rightTee : vertical));
    }
    if (canvas.yAxisColumn) {
        edge[static_cast<std::size_t>(*canvas.yAxisColumn)] = bottomTee;
    }
    lines.push_back(margin + bottomLeft + edge + bottomRight);
    // The x range: the left end under the left edge, the right end up to the right edge.
    const std::string leftText = compactLabel(columns.front().x);
    const std::string rightText = compactLabel(columns.back().x);
    std::string xRange = margin + leftText;
    const std::size_t fullWidth = margin.size() + width + 2;
    xRange.append(fullWidth - xRange.size() - rightText.size(), ' ');
    xRange.append(rightText);
    lines.push_back(xRange);
    return lines;
}

}  // namespace

Plot drawPlot(const std::vector<Sample>& columns) {
    const ValueRange range = valueRange(columns);
    Canvas canvas = axes(columns, range);
    addMarks(canvas, columns, range);
    return {framed(canvas, columns, range), range.note};
}

}  // namespace sixbyte::curveplot
