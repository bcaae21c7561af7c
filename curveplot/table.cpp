/*
 * Turns samples into the table's text lines: a header of X and F(X), then one row per sample. All
 * texts are formatted first so that each column's width is known, at least narrowestColumn and
 * wider where a text is longer. Rows are then right-aligned in those widths.
 */
#include <algorithm>

#include "curveplot.h"
#include "formula_program.h"
#include "numtext.h"

namespace sixbyte::curveplot {
namespace {

// Both columns are at least as wide as the exponential form, so their layout holds still
// whatever the values; they are three blanks apart.
constexpr std::size_t narrowestColumn = elevenDigitWidth;
constexpr std::string_view columnGap = "   ";

// Pads on the left only, and a text longer than width is kept whole: "X" in width 3 gives "  X".
std::string rightAligned(std::string_view text, std::size_t width) {
    std::string line(width > text.size() ? width - text.size() : 0, ' ');
    line.append(text);
    return line;
}

}  // namespace

std::vector<std::string> tableLines(const std::vector<Sample>& samples, std::int16_t decimals) {
    const std::int16_t width = resultWidth(decimals);
    std::vector<std::string> xTexts;
    std::vector<std::string> valueTexts;
    xTexts.reserve(samples.size());
    valueTexts.reserve(samples.size());
    std::size_t xWidth = narrowestColumn;
    std::size_t valueWidth = narrowestColumn;
    for (const Sample& sample : samples) {
        xTexts.push_back(realText(sample.x, width, decimals));
        // An undefined point shows its fault word in place of a number, and that word also counts
        // toward the column's width.
        valueTexts.push_back(sample.defined() ? realText(sample.value, width, decimals)
                                              : std::string(faultWord(sample.fault)));
        xWidth = std::max(xWidth, xTexts.back().size());
        valueWidth = std::max(valueWidth, valueTexts.back().size());
    }
    std::vector<std::string> lines;
    lines.reserve(samples.size() + 1);
    lines.push_back(rightAligned("X", xWidth) + std::string(columnGap) +
                    rightAligned("F(X)", valueWidth));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        lines.push_back(rightAligned(xTexts[i], xWidth) + std::string(columnGap) +
                        rightAligned(valueTexts[i], valueWidth));
    }
    return lines;
}

}  // namespace sixbyte::curveplot
