// CURVEPLOT: a table and a plot of f(x) over a range, and the roots, poles, jumps, zero runs
// and gaps found in it, each root proven with the zerofind command that finds it. Its
// arguments, the points of the table and of the plot, the table, the plot, and the six-byte
// search (the proof and the last section are in proof.h).
//
// Everything below the argument reading works on samples: an x and either the value of f
// there or the reason why f has no value there. Only the program's main sequence evaluates
// the formula; the table, the plot and the search are pure functions of the samples.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula_program.h"
#include "methods.h"
#include "program.h"
#include "real6.h"
#include "stop.h"
#include "underflow.h"

namespace sixbyte::curveplot {

inline constexpr std::int32_t maxSteps = 10000;

// The plot: plotSteps + 1 columns, each sampled at its own x, and plotRows rows.
inline constexpr int plotSteps = 60;
inline constexpr int plotColumns = plotSteps + 1;
inline constexpr int plotRows = 21;

struct CurveArguments {
    ProgramFormula formula;
    std::int16_t decimals = 0;
    // steps + 1 points (steps from 1 to maxSteps) from `from` to `to`, in either order
    std::vector<Real6> tablePoints;
    std::vector<Real6> plotPoints;  // plotColumns points from the smaller to the larger end
    std::vector<Real6> gridPoints;  // gridSteps + 1 points from the smaller to the larger end
};

// The program: banner, then the argument count chooses the usage screen, the instructions
// (a lone "?", one page with no pause) or the table and plot (3 to 5 arguments).
extern const ProgramDescription<CurveArguments> program;

// Reads arguments 2 to 5 (3 to 5 arguments in all): from and to after the leading-point
// completion, that they differ, that the points between them can be formed (stepPoints) and
// that the table's and the plot's points are all distinct, the steps ("10" when not given)
// and the decimals ("5"); then the formula (prepareFormula). The first fault of a number is
// reported with the echo line and a caret, columns counted on the texts as typed.
OrStop<CurveArguments> readCurveArguments(const Arguments& arguments);

// The points of the table, the plot and the grid (see CurveArguments) of a range (from and to
// apart, steps from 1 to maxSteps) put into curve: formed, or the range is too wide for
// stepPoints, or too narrow for its points to be distinct.
enum class PointsCheck : std::uint8_t { formed, tooWide, tooNarrow };
PointsCheck formPoints(CurveArguments& curve, Real6 from, Real6 to, std::int32_t steps);

// The table, the plot and the search lines; gives the program's stop.
Stop plotCurve(const CurveArguments& curve);

// Whether the formula is given the same text for x, the 11-digit exponential form, at both
// points, and so the same value.
bool sameSubstitution(Real6 a, Real6 b);

// (a + b) / 2, or a / 2 + b / 2 when the sum would leave the range.
Real6 midpoint(Real6 a, Real6 b);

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

// The search grid: gridSteps equal steps over the range, whatever the table's steps, so that
// what the search finds does not depend on them.
inline constexpr std::int32_t gridSteps = 4096;

// f at a point, as the program evaluates it.
using SampleAt = std::function<Sample(Real6 x)>;

// What `zerofind 'F' low high` ends with: the search as that process runs it (a fresh
// evaluation context), f at its root evaluated afresh after the search, as its report does,
// and f at the two bounds.
struct CommandRun {
    RootSearch search;
    Sample atRoot = {};
    Sample atLow = {};
    Sample atHigh = {};
};
// The run of the command of f times 10^scale (scale 0: f as typed) from low to high.
using RunCommand = std::function<CommandRun(int scale, Real6 low, Real6 high)>;

// What the six-byte search found at a place or over a span.
enum class FindingKind : std::uint8_t {
    root,        // a sign change that narrows to a point where |f| shrinks towards 0
    zero,        // f = 0 at a point or a run of neighbouring points
    pole,        // a sign change where |f| grows without bound towards a point
    jump,        // a sign change where f keeps away from 0 on both sides (INT, FRAC)
    unresolved,  // a sign change between neighbouring numbers too close to tell these apart
    noValue,     // a span of points without a value, all for the same reason
};

struct Finding {
    FindingKind kind;
    Real6 low;  // low <= high: the step named, the zeros' run or the span without a value
    Real6 high;
    Real6 at;  // root, pole: where the halving ended; jump: the side above it
    PointFault fault = PointFault::none;  // noValue: the reason
    Real6 below = {};                     // jump: f on either side
    Real6 above = {};
    // zero: the six-byte values are 0 by underflow (over the reals f is not 0 there);
    // noValue for an overflow: the fault is an exponential below the range (over the reals f
    // has a value there).
    bool underflow = false;
    // noValue: the samples on either side of the run have values of opposite signs.
    bool changesSign = false;
};

// The samples of the table, the plot and the grid merged into one list in increasing x,
// one sample for each number text put in place of X (points with the same text give f the
// same value).
std::vector<Sample> mergedSamples(const std::vector<Sample>& table,
                                  const std::vector<Sample>& columns,
                                  const std::vector<Sample>& grid);

// What the proof has decided between two points, where a sign change lies.
enum class Decision : std::uint8_t {
    open,    // some bracket over it is not decided, or none lies over it
    roots,   // decided, every bracket over it holds a root
    breaks,  // decided, some bracket over it is a pole or a jump without a root
};
using Decided = std::function<Decision(Real6 low, Real6 high)>;

// The findings over the merged samples, sorted by x. A sign change between neighbouring
// samples that the proof has not decided is halved to a point (sampleAt) and named by what
// |f| does there: shrinking like a root's, growing like a pole's, staying put like a jump's.
// Every run without a value is narrowed at its ends to the span it really has.
std::vector<Finding> findSteps(const std::vector<Sample>& merged, const SampleAt& sampleAt,
                               const Decided& decided);

// What underflow did to f at a sampled x, as the run that evaluated it noted
// (underflow::notedValue).
using UnderflowAt = std::function<underflow::Underflow(Real6)>;

// Marks the runs of zeros and the spans without a value that underflow made: a run of zeros
// when a value at one of its ends is 0 by underflow, a span of overflow when the fault at both
// its ends is an exponential below the range.
void markUnderflows(std::vector<Finding>& findings, const UnderflowAt& at);

// The formula as one word for a Unix shell: in single quotes, a quote inside as '\''.
std::string shellWord(std::string_view formula);

// A bracket line of the last section that may hold a root: proven (exactly one root, maybe
// exactly at a point) or not decided. Its ends as the proof has them and as the line prints
// them (the command's bounds for a root with a command).
struct RootLine {
    bool proven = false;
    bool exact = false;  // f is exactly 0 at the one point of the root
    Real6 low;
    Real6 high;
    std::string lowText;
    std::string highText;
    bool operator==(const RootLine&) const = default;
};

// A line of the last section: the finding in the program's own words, then for a proven root
// ": " and the zerofind command that finds it (on a line of its own, indented, where the two
// would pass 80 columns). The command holds the formula as the user typed it (upper-cased), so
// it goes out as user text. A bracket that may hold a root has its root line.
struct FindingLine {
    std::string finding;
    std::string command = {};  // "zerofind 'FORMULA' a b", or empty
    std::optional<RootLine> root = {};
    bool operator==(const FindingLine&) const = default;
};

// What the six-byte values show of a finding, in the program's words: "SIGN CHANGE AT X = a:
// |F(X)| SHRINKS TOWARDS IT", "F(X) = 0 FROM X = a TO b", "DIVISION BY ZERO AT X = a" and the
// like, numbers as the table writes them.
std::string sixByteText(const Finding& finding, std::int16_t decimals);

// Whether the finding is a sign change or a zero run: what a root looks like in six-byte
// values.
bool looksLikeRoot(const Finding& finding);

}  // namespace sixbyte::curveplot
