// The work of curveplot: its arguments, the points of the table and of the plot, the table,
// the plot, and the steps worth a search.
//
// Everything below the argument reading works on samples: an x and either the value of f
// there or the reason why f has no value there. Only the program's main sequence evaluates
// the formula; the table, the plot and the search lines are pure functions of the samples.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
#include "real6.h"

namespace sixbyte::curveplot {

inline constexpr std::int32_t defaultSteps = 10;
inline constexpr std::int32_t maxSteps = 10000;

// The plot: plotSteps + 1 columns, each sampled at its own x, and plotRows rows.
inline constexpr int plotSteps = 60;
inline constexpr int plotColumns = plotSteps + 1;
inline constexpr int plotRows = 21;

struct CurveArguments {
    std::int16_t decimals = 0;
    // steps + 1 points (steps from 1 to maxSteps) from `from` to `to`, in either order
    std::vector<Real6> tablePoints;
    std::vector<Real6> plotPoints;  // plotColumns points from the smaller to the larger end
};

struct CurveReading {
    CurveArguments curve;
    bool failed = false;  // the fault has been reported; curve is not to be used
};

// Reads arguments 2 to 5 (3 to 5 arguments in all): from and to after the leading-point
// completion, that they differ and that the points between them can be formed, the steps
// ("10" when not given) and the decimals ("5"). The first fault is reported with the echo
// line and a caret, columns counted on the texts as typed.
CurveReading readCurveArguments(const Arguments& arguments);

// The n + 1 points of n equal steps from a to b, formed in Real6 as areacalc forms the
// points of its Simpson sum: h = (b - a) / n; an odd point k is k * h + a, the even point
// after it one h further; the last two points are b - h and b, the first is a. So for an even
// n the points are exactly those at which areacalc with n intervals evaluates f. Gives
// nothing when a step or a point lies beyond the range of Real6.
std::optional<std::vector<Real6>> stepPoints(Real6 a, Real6 b, std::int32_t n);

// (a + b) / 2, or a / 2 + b / 2 when the sum would leave the range.
Real6 midpoint(Real6 a, Real6 b);

// Why f has no value at a point, as the table names it.
enum class PointFault : std::uint8_t { none, divisionByZero, undefined, overflow };

// "DIVISION BY ZERO", "UNDEFINED", "OVERFLOW" (empty for none).
std::string_view faultWord(PointFault fault);

struct Sample {
    Real6 x;
    Real6 value;  // meaningful only without a fault
    PointFault fault = PointFault::none;
    bool defined() const { return fault == PointFault::none; }
};

// The table: a header line and one line per sample, x and f(x) right-aligned in two columns
// of at least 17 characters, three blanks apart. Numbers are written as the other programs
// write their results: width 0 for decimals of 1 or more, else 17.
std::vector<std::string> tableLines(const std::vector<Sample>& samples, std::int16_t decimals);

// The plot of the samples (plotColumns of them, in increasing x), code page 437 lines without
// line ends: a frame, the x axis where y = 0 lies in the range, the y axis where x = 0 does,
// one mark per defined column, the y range beside the top and bottom rows, the x range below;
// and a note when the picture needs a word of explanation (empty otherwise): a constant, one
// value or none, a few values cut off (marked ^ and v on the edge rows), a span beyond the
// largest number.
struct Plot {
    std::vector<std::string> lines;
    std::string note;
};
Plot drawPlot(const std::vector<Sample>& columns);

// What lies between two neighbouring samples, or at a run of them.
enum class FindingKind : std::uint8_t {
    root,     // a sign change between two defined values
    zero,     // f = 0 at a point or a run of neighbouring points
    pole,     // a sign change with |f| in the middle above both ends, or no value there
    gap,      // a sign change across a middle where f leaves its domain
    noValue,  // a run of points without a value
};

struct Finding {
    FindingKind kind;
    Real6 low;  // low <= high
    Real6 high;
    PointFault fault = PointFault::none;  // noValue, gap and pole: the reason at the run or middle
};

// f at a point: at the middle of a step with a sign change, to tell a root from a pole.
using MiddleValue = std::function<Sample(Real6 x)>;

// The findings of the table's samples (given in table order) and of the plot's columns (in
// increasing x), sorted by x. A plot column pair is added only when it is a sign
// change whose step overlaps no finding of the table.
std::vector<Finding> findSteps(const std::vector<Sample>& table, const std::vector<Sample>& plot,
                               const MiddleValue& middle);

// A text of x for the command line of zerofind: the shortest text of at most 17 significant
// digits that readReal reads back as exactly x, in the fixed form for magnitudes from 1E-6 to
// below 1E12, else with an exponent. A few Real6 values (about 1 in 200) are the value of no
// text at all; for them it gives the shortest text that reads as a neighbour of x whose
// 11-digit number text, the text put in place of X, is that of x.
std::string boundText(Real6 x);

// The formula as one word for a Unix shell: in single quotes, a quote inside as '\''.
std::string shellWord(std::string_view formula);

// A line of the last section: the finding in the program's own words, then for a root or a
// zero ": " and the zerofind command that finds it. The command holds the formula as the user
// typed it (upper-cased), so it goes out as user text.
struct SearchLine {
    std::string finding;
    std::string command = {};  // "zerofind 'FORMULA' a b", or empty
    bool operator==(const SearchLine&) const = default;
};

// The lines of the last section: one per finding, and "NO SIGN CHANGE FOUND" when no finding
// is a root, a zero, a pole or a gap. Roots and zeros carry their zerofind command.
std::vector<SearchLine> searchLines(const std::vector<Finding>& findings, std::string_view formula,
                                    std::int16_t decimals);

}  // namespace sixbyte::curveplot
