// curveplot's pure parts: the points, the texts of the zerofind bounds, the table, the plot
// and the steps worth a search, each on small fixtures whose results are derived by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "curveplot.h"
#include "entry.h"
#include "formula.h"
#include "long_double.h"
#include "methods.h"
#include "number_texts.h"
#include "numtext.h"
#include "test_support.h"

namespace sixbyte::curveplot {
// A search line in a failure message: its two parts.
void PrintTo(const FindingLine& line, std::ostream* out) {
    *out << '{' << testing::PrintToString(line.finding) << ", "
         << testing::PrintToString(line.command) << '}';
}
}  // namespace sixbyte::curveplot

using namespace sixbyte;
using namespace sixbyte::curveplot;
using testSupport::realOf;

namespace {

Sample valueAt(Real6 x, Real6 value) { return {x, value, PointFault::none}; }
Sample faultAt(Real6 x, PointFault fault) { return {x, real6Zero, fault}; }

// The samples that `at` gives over the points given.
template <class At>
std::vector<Sample> sampled(const std::vector<Real6>& points, At at) {
    std::vector<Sample> samples;
    samples.reserve(points.size());
    for (const Real6 x : points) {
        samples.push_back(at(x));
    }
    return samples;
}

// Samples of f(x) = x over the points given.
std::vector<Sample> identity(const std::vector<Real6>& points) {
    return sampled(points, [](Real6 x) { return valueAt(x, x); });
}

TEST(CurvePoints, EndsAreExactAndWholeStepsGiveWholePoints) {
    struct Case {
        const char* from;
        const char* to;
        int steps;
        std::vector<const char*> points;
    };
    const Case cases[] = {
        {"0", "10", 10, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"10", "0", 4, {"10", "7.5", "5", "2.5", "0"}},  // from > to: the steps go down
        {"-1", "1", 2, {"-1", "0", "1"}},                // the middle is b - h, exactly 0
        {"3", "4", 1, {"3", "4"}},
        // h is not exact: the last point is still b, and the one before it b - h.
        {"0", "1", 3, {"0", "0.333333333333", "0.666666666667", "1"}},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<Real6>> points =
            stepPoints(realOf(c.from), realOf(c.to), c.steps);
        ASSERT_TRUE(points) << c.from << " " << c.to;
        ASSERT_EQ(points->size(), c.points.size());
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_EQ(compactRealText((*points)[k], 17, -1),
                      compactRealText(realOf(c.points[k]), 17, -1))
                << c.from << " " << c.to << " point " << k;
        }
        EXPECT_TRUE(points->front() == realOf(c.from) && points->back() == realOf(c.to));
    }
}

TEST(CurvePoints, RangeBeyondTheLargestNumberGivesNothing) {
    EXPECT_FALSE(stepPoints(realOf("-1E38"), realOf("1E38"), 10));
    EXPECT_FALSE(stepPoints(realOf("1.7E38"), realOf("-1E38"), 60));
    EXPECT_TRUE(stepPoints(realOf("-8E37"), realOf("8E37"), 10000));
}

TEST(CurvePoints, MidpointOfValuesWhoseSumOverflows) {
    EXPECT_EQ(compactRealText(midpoint(realOf("1.6E38"), realOf("1.2E38")), 17, -1),
              "1.4000000000E+38");
    EXPECT_TRUE(midpoint(realOf("-3"), realOf("5")) == realOf("1"));
}

// Each bound text reads back as the value itself. 9 times the Real6 nearest to 0.1 is not the
// Real6 nearest to 0.9; the shortest decimal whose nearest Real6 it is has 12 digits (found
// with exact fractions).
TEST(CurveBounds, ShortestTextThatReadsBack) {
    struct Case {
        Real6 x;
        const char* text;
    };
    const Case cases[] = {
        {real6Zero, "0"},
        {realOf("0.5"), "0.5"},
        {realOf("-2.5"), "-2.5"},
        {realOf("0.1"), "0.1"},
        {realOf("1500"), "1500"},
        {realOf("123456"), "123456"},
        {realOf("0.000002"), "0.000002"},  // 1E-6 is still written in the fixed form
        {realOf("1E-7"), "1E-7"},
        {realOf("1E12"), "1E+12"},
        {realOf("-1.25E30"), "-1.25E+30"},
        {multiply(realOf("0.1"), wholeToReal(9)).value, "0.900000000001"},
    };
    for (const Case& c : cases) {
        const std::string text = boundText(c.x);
        EXPECT_EQ(text, c.text);
        const ReadRealResult read = readReal(text);
        EXPECT_EQ(read.faultPosition, 0) << text;
        EXPECT_TRUE(read.value == c.x) << text;
    }
}

// Over Real6 values of every exponent: the text reads back as x, or (for the few values that
// no text reads as) as a neighbour that puts the same number text in place of X.
TEST(CurveBounds, EveryValueReadsBackOrSubstitutesTheSame) {
    std::mt19937_64 random(2024);
    int exact = 0;
    constexpr int count = 4000;
    for (int i = 0; i < count; ++i) {
        const int exponent = 1 + static_cast<int>(random() % real6MaxExponent);
        const std::uint64_t significand = real6HiddenBit | (random() & (real6HiddenBit - 1));
        const Real6 x = makeReal6((random() & 1) != 0, exponent, significand);
        const std::string text = boundText(x);
        const ReadRealResult read = readReal(text);
        ASSERT_EQ(read.faultPosition, 0) << text;
        if (read.value == x) {
            ++exact;
        } else {
            EXPECT_EQ(compactRealText(read.value, 17, -1), compactRealText(x, 17, -1)) << text;
        }
    }
    EXPECT_GT(exact, count * 98 / 100);
}

TEST(CurveBounds, FormulaIsOneShellWord) {
    EXPECT_EQ(shellWord("X^2-7*X+5"), "'X^2-7*X+5'");
    EXPECT_EQ(shellWord("X+2E'5"), "'X+2E'\\''5'");
}

TEST(CurveTable, ColumnsAlignedAndFaultsNamed) {
    const std::vector<Sample> samples = {
        valueAt(realOf("-1"), realOf("-1")),
        faultAt(real6Zero, PointFault::divisionByZero),
        valueAt(realOf("1"), realOf("12345.5")),
    };
    EXPECT_EQ(tableLines(samples, 2), (std::vector<std::string>{
                                          "                X                F(X)",
                                          "            -1.00               -1.00",
                                          "             0.00    DIVISION BY ZERO",
                                          "             1.00            12345.50",
                                      }));
    // Exponential form: a blank stands where a minus sign would.
    EXPECT_EQ(tableLines({faultAt(realOf("2"), PointFault::undefined),
                          valueAt(realOf("-2"), realOf("1E30"))},
                         -1),
              (std::vector<std::string>{
                  "                X                F(X)",
                  " 2.0000000000E+00           UNDEFINED",
                  "-2.0000000000E+00    1.0000000000E+30",
              }));
}

// The plot of f(x) = x from -1 to 1: column j holds x = -1 + j/30, whose row is 20 - j/3 rounded
// half up; the axes cross in the middle, under the mark of x = 0.
TEST(CurvePlot, LineThroughTheOrigin) {
    const Plot plot = drawPlot(identity(*stepPoints(realOf("-1"), realOf("1"), plotSteps)));
    ASSERT_EQ(plot.lines.size(), static_cast<std::size_t>(plotRows + 3));
    EXPECT_EQ(plot.note, "");
    for (int row = 0; row < plotRows; ++row) {
        const std::string& line = plot.lines[static_cast<std::size_t>(row) + 1];
        ASSERT_EQ(line.size(), 12u + 1 + plotColumns + 1);
        for (int column = 0; column < plotColumns; ++column) {
            const int markRow = 20 - (column + 1) / 3;  // j/3 rounded half up
            const char cell = line[13 + static_cast<std::size_t>(column)];
            if (markRow == row) {
                EXPECT_EQ(cell, '*') << row << " " << column;
            } else if (row == 10) {
                EXPECT_EQ(cell, '\xC4') << column;  // the x axis
            } else if (column == 30) {
                EXPECT_EQ(cell, '\xB3') << row;  // the y axis
            } else {
                EXPECT_EQ(cell, ' ') << row << " " << column;
            }
        }
        EXPECT_EQ(line.substr(12, 1), row == 10 ? "\xC3" : "\xB3");
    }
    EXPECT_EQ(plot.lines[1].substr(0, 12), " 1.00000E+00");
    EXPECT_EQ(plot.lines[21].substr(0, 12), "-1.00000E+00");
    EXPECT_EQ(plot.lines[0], std::string(12, ' ') + "\xDA" + std::string(30, '\xC4') + "\xC2" +
                                 std::string(30, '\xC4') + "\xBF");
    EXPECT_EQ(plot.lines[22].substr(12, 1), "\xC0");
    EXPECT_EQ(plot.lines[23],
              std::string(12, ' ') + "-1.00000E+00" + std::string(40, ' ') + "1.00000E+00");
}

TEST(CurvePlot, PicturesThatNeedAWord) {
    const std::vector<Real6> points = *stepPoints(realOf("1"), realOf("2"), plotSteps);
    auto cells = [](const Plot& plot, int row) {
        return plot.lines[static_cast<std::size_t>(row) + 1].substr(13, plotColumns);
    };

    const std::vector<Sample> constant =
        sampled(points, [](Real6 x) { return valueAt(x, realOf("5")); });
    Plot plot = drawPlot(constant);
    EXPECT_EQ(plot.note, "F(X) IS CONSTANT ON THE PLOT");
    EXPECT_EQ(cells(plot, 10), std::string(plotColumns, '*'));
    EXPECT_EQ(plot.lines[11].substr(0, 12), " 5.00000E+00");

    std::vector<Sample> none =
        sampled(points, [](Real6 x) { return faultAt(x, PointFault::undefined); });
    plot = drawPlot(none);
    EXPECT_EQ(plot.note, "F(X) HAS NO VALUE AT ANY COLUMN OF THE PLOT");
    for (int row = 0; row < plotRows; ++row) {
        EXPECT_EQ(cells(plot, row), std::string(plotColumns, ' '));
    }

    none[7] = valueAt(points[7], realOf("-3"));
    plot = drawPlot(none);
    EXPECT_EQ(plot.note, "F(X) HAS A VALUE AT ONE COLUMN OF THE PLOT ONLY");
    EXPECT_EQ(cells(plot, 10), std::string(7, ' ') + "*" + std::string(plotColumns - 8, ' '));

    // One value far beyond the others: the plot keeps to the others and marks it on its edge.
    std::vector<Sample> spike = identity(points);
    spike[40].value = realOf("1E20");
    plot = drawPlot(spike);
    EXPECT_EQ(plot.note,
              "F(X) RUNS FROM 1.00000E+00 TO 1.00000E+20; ^ AND v MARK VALUES BEYOND THE PLOT");
    EXPECT_EQ(cells(plot, 0)[40], '^');
    EXPECT_EQ(cells(plot, 20)[0], '*');

    // Values that span more than the largest number still get their picture.
    std::vector<Sample> wide = identity(points);
    wide.front().value = realOf("-1.7E38");
    wide.back().value = realOf("1.7E38");
    for (std::size_t i = 1; i + 1 < wide.size(); ++i) {
        wide[i].value = i < 30 ? realOf("-1E38") : realOf("1E38");
    }
    plot = drawPlot(wide);
    EXPECT_EQ(plot.note, "THE VALUES OF F(X) SPAN MORE THAN THE LARGEST NUMBER");
    EXPECT_EQ(cells(plot, 0)[60], '*');
    EXPECT_EQ(cells(plot, 20)[0], '*');
}

}  // namespace

namespace {

// The plot's marks alone: the cells inside the frame, without the axes.
std::vector<std::string> marks(const Plot& plot) {
    std::vector<std::string> rows;
    for (int row = 0; row < plotRows; ++row) {
        std::string cells = plot.lines[static_cast<std::size_t>(row) + 1].substr(13, plotColumns);
        std::replace_if(
            cells.begin(), cells.end(), [](char c) { return c != '*' && c != '^' && c != 'v'; },
            ' ');
        rows.push_back(cells);
    }
    return rows;
}

// Values near the smallest number get the rows that the same values 2^126 times larger get:
// a power of two changes no digit, so the picture must not change either.
TEST(CurvePlot, RowsDoNotDependOnTheScale) {
    const std::vector<Real6> points = *stepPoints(realOf("0.3"), realOf("0.5"), plotSteps);
    const Real6 tiny = makeReal6(false, real6Bias - 126, real6HiddenBit);  // 2^-126
    const Plot plain = drawPlot(identity(points));
    const Plot small =
        drawPlot(sampled(points, [&](Real6 x) { return valueAt(x, multiply(x, tiny).value); }));
    EXPECT_EQ(marks(small), marks(plain));
    EXPECT_EQ(small.note, "");
    // x from 0.3 to 0.5: column j at row 20 - j/3 rounded half up, one mark a column.
    EXPECT_EQ(marks(plain)[20].substr(0, 2), "**");
    EXPECT_EQ(marks(plain)[0].substr(59, 2), "**");
}

// An odd set of values with one far value on each side: both are cut, each marked on its edge
// row, and the picture turned about its centre is the same picture. With the far value on one
// side only, that one column is marked and every other value keeps its place.
TEST(CurvePlot, CutOffTreatsBothSignsAlike) {
    const std::vector<Real6> points = *stepPoints(realOf("-1"), realOf("1"), plotSteps);
    std::vector<Sample> odd = identity(points);
    odd[29].value = realOf("-1E20");
    odd[31].value = realOf("1E20");
    const std::vector<std::string> rows = marks(drawPlot(odd));
    for (int row = 0; row < plotRows; ++row) {
        std::string turned = rows[static_cast<std::size_t>(plotRows - 1 - row)];
        std::reverse(turned.begin(), turned.end());
        std::replace(turned.begin(), turned.end(), 'v', 'u');
        std::replace(turned.begin(), turned.end(), '^', 'v');
        std::replace(turned.begin(), turned.end(), 'u', '^');
        EXPECT_EQ(rows[static_cast<std::size_t>(row)], turned) << row;
    }
    EXPECT_EQ(rows[0][31], '^');
    EXPECT_EQ(rows[20][29], 'v');

    std::vector<Sample> spike = identity(points);
    spike[31].value = realOf("1E20");
    const Plot plot = drawPlot(spike);
    EXPECT_EQ(std::count(plot.lines.begin(), plot.lines.end(), std::string()), 0);
    const std::vector<std::string> cut = marks(plot);
    EXPECT_EQ(std::count(cut[0].begin(), cut[0].end(), '^'), 1);
    EXPECT_EQ(cut[0][60], '*');  // x = 1, the largest value kept, on the top row
    EXPECT_EQ(cut[20][0], '*');  // x = -1 on the bottom row: nothing cut below
    EXPECT_EQ(plot.lines[1].substr(0, 12), " 1.00000E+00");
}

// A one-step table from `from` to `to`, the plot and the grid of the formula, searched as the
// program searches them, every value from the formula engine, with no sign change decided by
// a proof.
std::vector<Finding> searched(const std::string& typed, const char* from, const char* to) {
    const std::string formula = completeLeadingMinus(toUpperCase(typed));
    EvaluationContext context;
    const SampleAt sampleAt = [&](Real6 x) {
        const PointValue point = evaluatePoint(context, formula, x);
        return Sample{x, point.value, pointFaultOf(point.fault.cause)};
    };
    auto samplesOf = [&](int steps) {
        return sampled(*stepPoints(realOf(from), realOf(to), steps), sampleAt);
    };
    const std::vector<Sample> table = samplesOf(1);
    const std::vector<Sample> columns = samplesOf(plotSteps);
    return findSteps(mergedSamples(table, columns, samplesOf(gridSteps)), sampleAt,
                     [](Real6, Real6) { return Decision::open; });
}

// Each kind where the closed form puts it: a pole off the middle of every step, a jump, a span
// without a value narrowed to its edge, a root zerofind can and one it cannot finish, a sign
// change between neighbouring numbers.
TEST(CurveFindings, EachSignChangeNamedByWhatFDoesThere) {
    struct Expected {
        FindingKind kind;
        long double at;  // the finding's point (roots, jumps), or the ends of its step or span
        long double high = NAN;
    };
    struct Case {
        const char* formula;
        const char* from;
        const char* to;
        std::vector<Expected> findings;
    };
    const Case cases[] = {
        // The halving meets 0.30001 itself: no value there, and the pole around it.
        {"1/(x-0.30001)",
         "0",
         "1",
         {{FindingKind::pole, 0.30001L}, {FindingKind::noValue, 0.30001L, 0.30001L}}},
        {"int(x)-0.5", "0", "2", {{FindingKind::jump, 1}}},
        {"sqrt(x-0.3)-0.5",
         "0",
         "1",
         {{FindingKind::noValue, 0, 0.3L}, {FindingKind::zero, 0.55L, NAN}}},
        // Neighbouring numbers lie 2^-33 apart at 70: zerofind's 1E-10 cannot be met.
        {"x*x-5000", "70", "71", {{FindingKind::root, 70.710678118654752L}}},
        // x goes in as 11 digits: f has three values over this range, one sign change between
        // the texts 1.0000000001E+00 and 1.0000000002E+00, nothing to halve.
        {"x-1.00000000015",
         "1",
         "1.0000000002",
         {{FindingKind::unresolved, 1.0000000001L, 1.00000000015L}}},
    };
    for (const Case& c : cases) {
        const std::vector<Finding> findings = searched(c.formula, c.from, c.to);
        ASSERT_EQ(findings.size(), c.findings.size()) << c.formula;
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const Finding& found = findings[i];
            const Expected& expected = c.findings[i];
            EXPECT_EQ(found.kind, expected.kind) << c.formula << " " << i;
            const long double slack = 2E-10L * std::max(1.0L, std::fabs(expected.at));
            const long double at = toLongDouble(found.at);
            const long double low = toLongDouble(found.low);
            const long double high = toLongDouble(found.high);
            if (found.kind == FindingKind::pole) {
                EXPECT_TRUE(low < expected.at && expected.at < high) << c.formula;
            } else if (std::isnan(expected.high)) {
                EXPECT_LE(std::fabs(at - expected.at), slack) << c.formula;
            } else {
                EXPECT_LE(std::fabs(low - expected.at), slack) << c.formula;
                EXPECT_LE(std::fabs(high - expected.high), slack) << c.formula;
            }
        }
    }
}

TEST(CurveFindings, EachKindInItsWords) {
    auto finding = [](FindingKind kind, const char* low, const char* high) {
        return Finding{kind, realOf(low), realOf(high), realOf(low)};
    };
    Finding root = finding(FindingKind::root, "6", "7");
    root.at = realOf("6.25");
    Finding pole = finding(FindingKind::pole, "7", "8");
    pole.at = realOf("7.5");
    Finding jump = finding(FindingKind::jump, "0", "2");
    jump.at = realOf("1");
    jump.below = realOf("-0.5");
    jump.above = realOf("0.5");
    Finding none = finding(FindingKind::noValue, "-3", "-1");
    none.fault = PointFault::undefined;
    Finding division = finding(FindingKind::noValue, "0", "0");
    division.fault = PointFault::divisionByZero;
    struct Row {
        Finding finding;
        std::int16_t decimals;
        const char* text;
    };
    const Row rows[] = {
        {finding(FindingKind::zero, "2", "3"), 1, "F(X) = 0 FROM X = 2.0 TO 3.0"},
        {finding(FindingKind::zero, "2", "2"), 0, "F(X) = 0 AT X = 2"},
        {root, 2, "SIGN CHANGE AT X = 6.25: |F(X)| SHRINKS TOWARDS IT"},
        {pole, 1, "SIGN CHANGE AT X = 7.5: |F(X)| GROWS TOWARDS IT"},
        {jump, 1, "SIGN CHANGE AT X = 1.0: F(X) GOES FROM -0.5 TO 0.5"},
        {finding(FindingKind::unresolved, "1", "1.00000000001"), 1,
         "SIGN CHANGE BETWEEN NEIGHBOURING NUMBERS X = 1.0 AND 1.0"},
        {none, 1, "UNDEFINED FROM X = -3.0 TO -1.0"},
        {division, 0, "DIVISION BY ZERO AT X = 0"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(sixByteText(row.finding, row.decimals), row.text);
    }
    EXPECT_TRUE(looksLikeRoot(root));
    EXPECT_FALSE(looksLikeRoot(none));
}

// Where the six-byte values are 0 or have none only by underflow, the lines say so, and
// whether f changes sign across such a span.
TEST(CurveFindings, UnderflowInItsWords) {
    auto finding = [](FindingKind kind, const char* low, const char* high) {
        return Finding{kind, realOf(low), realOf(high), realOf(low)};
    };
    Finding zeros = finding(FindingKind::zero, "0.2", "0.8");
    zeros.underflow = true;
    Finding across = finding(FindingKind::noValue, "0.3", "0.4");
    across.fault = PointFault::overflow;
    across.underflow = true;
    across.changesSign = true;
    Finding below = finding(FindingKind::noValue, "-100", "-90");
    below.fault = PointFault::overflow;
    below.underflow = true;
    Finding beyond = finding(FindingKind::noValue, "90", "100");
    beyond.fault = PointFault::overflow;
    beyond.changesSign = true;  // no underflow: said of the six-byte values
    EXPECT_EQ(sixByteText(zeros, 1), "F(X) UNDERFLOWS TO 0 FROM X = 0.2 TO 0.8");
    EXPECT_EQ(sixByteText(across, 1), "UNDERFLOW FROM X = 0.3 TO 0.4: F(X) CHANGES SIGN ACROSS IT");
    EXPECT_EQ(sixByteText(below, 0), "UNDERFLOW FROM X = -100 TO -90");
    EXPECT_EQ(sixByteText(beyond, 0), "OVERFLOW FROM X = 90 TO 100");
    EXPECT_TRUE(looksLikeRoot(across));
    EXPECT_FALSE(looksLikeRoot(below));
}

// markUnderflows: a run of zeros is an underflow's when a value at one of its ends is 0 by
// underflow; a span of overflow when the fault at both ends is an exponential below the range.
TEST(CurveFindings, UnderflowsMarkedFromTheEngine) {
    struct Case {
        const char* formula;
        FindingKind kind;
        PointFault fault;
        const char* low;
        const char* high;
        bool underflow;
    };
    const Case cases[] = {
        // (x-0.5)*1E-38 is -2.5E-39 at 0.25 and 2.5E-39 at 0.75 (flushed), 0 at 0.5;
        // (x-0.2)*1E-38 is 0 at 0.2 and 2.5E-39 at 0.45.
        {"(X-0.5)*1E-38", FindingKind::zero, PointFault::none, "0.25", "0.75", true},
        {"(X-0.5)*1E-38", FindingKind::zero, PointFault::none, "0.5", "0.5", false},
        {"(X-0.2)*1E-38", FindingKind::zero, PointFault::none, "0.2", "0.45", true},
        {"X*0", FindingKind::zero, PointFault::none, "-1", "1", false},
        // EP below -37 ln 10 (-85.2) and above it.
        {"EP(X)", FindingKind::noValue, PointFault::overflow, "-100", "-90", true},
        {"EP(X)", FindingKind::noValue, PointFault::overflow, "90", "100", false},
        // EP(1/x) just left of 0: EP(-100) at -0.01 is below the range, but 1/x at -5E-39
        // (-2E38) is beyond it, the quotient's own overflow: not every end underflows.
        {"EP(1/X)", FindingKind::noValue, PointFault::overflow, "-0.01", "-5E-39", false},
        {"EP(1/X)", FindingKind::noValue, PointFault::overflow, "-0.01", "-0.005", true},
        {"LN(X)", FindingKind::noValue, PointFault::undefined, "-2", "-1", false},
    };
    for (const Case& c : cases) {
        const PreparedFormula formula(c.formula);
        std::vector<Finding> findings{{c.kind, realOf(c.low), realOf(c.high), realOf(c.low)}};
        findings[0].fault = c.fault;
        // The run at each end, as curveplot's own evaluation of its samples notes it.
        markUnderflows(findings, [&](Real6 x) {
            EvaluationContext context;
            return underflow::notedValue(formula, context, x).underflow;
        });
        EXPECT_EQ(findings[0].underflow, c.underflow) << c.formula << " " << c.low;
    }
}

// The scan notes the signs on either side of a span without a value: (x-0.31)^11 changes
// sign across its span at 0.31; EP(x) is positive after its span and has no sample before
// it; 1/(x-0.5)^2 is positive on both sides of its point without a value.
TEST(CurveFindings, ASpanWithoutValueKnowsTheSignsBesideIt) {
    auto span = [](const std::vector<Finding>& findings) {
        return *std::find_if(findings.begin(), findings.end(), [](const Finding& finding) {
            return finding.kind == FindingKind::noValue;
        });
    };
    EXPECT_TRUE(span(searched("(x-0.31)^11", "0", "1")).changesSign);
    EXPECT_FALSE(span(searched("ep(x)", "-100", "0")).changesSign);
    EXPECT_FALSE(span(searched("1/(x-0.5)^2", "0", "1")).changesSign);
}

}  // namespace
