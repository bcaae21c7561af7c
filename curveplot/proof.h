// The last section of curveplot: the roots, poles, jumps, zero runs and gaps in x order, each
// once, with its status. Where the proof over the real numbers (isolateRoots) decides, the line
// says so and a root carries the zerofind command that finds it; where it does not, the line
// says why and what the six-byte samples show there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "curveplot.h"
#include "formula.h"
#include "number_texts.h"
#include "real6.h"
#include "root_isolation.h"

namespace sixbyte::curveplot {

// The printed ends of each bracket: the fewest significant digits (1 to 13) that round its
// root's bracket (a root's, narrowed) or the bracket itself outward, stay apart from the
// neighbouring brackets' printed ends, and add only what is proven free of roots (half of the
// root-free gap beside it, or the range's end), by at most 2^-12 of the range (or the
// bracket's width where it is not decided). An exact root has the text that reads as its
// point at one end.
using PrintedBracket = std::pair<Decimal, Decimal>;
using PrintedBrackets = std::vector<PrintedBracket>;
PrintedBrackets printedBrackets(const RootIsolation& isolation, Real6 from, Real6 to);

// Why a bracket is not decided, in the program's words.
std::string_view undecidedText(UndecidedReason reason);

// What a root's line says about its command.
enum class CommandVerdict : std::uint8_t {
    finds,      // the command, run as printed, ends within 1E-10 of the root's bracket
    scaled,     // f stays below 1E-15 near the root: the command of f times a power of ten does
    tiny,       // f stays below 1E-15 near the root, and no scaled command finds it either
    spacing,    // neighbouring numbers here lie more than 1E-10 apart
    elsewhere,  // its search would end away from the root
    fault,      // its search would end without a root
};

// A root's command: its verdict, and the command's words when it finds the root.
struct RootCommand {
    CommandVerdict verdict = CommandVerdict::fault;
    std::string command;  // "zerofind 'F' a b", or empty
};

// The command of a root whose real root lies in [rootLow, rootHigh], printed with the bounds
// given: the formula as shown first, then, where its search stopped at a value below 1E-15
// away from the root, scaled by the power of ten that brings f at the bounds to 1 or more.
// Each command is run once (runCommand: the search of the formula times 10^scale).
RootCommand rootCommand(const RootBracket& bracket, const PrintedBracket& printed,
                        std::string_view shown, const RunCommand& runCommand);

// The words for a verdict without a command: "NEIGHBOURING NUMBERS HERE LIE MORE THAN 1E-10
// APART" and the like.
std::string_view verdictText(CommandVerdict verdict);

// The lines of the last section: a count of the roots proven, the brackets and the findings
// merged in x order (a finding inside a bracket shown under it as what the six-byte values do
// there; a sign change inside a decided bracket is that bracket's own), and the closing line:
// no other root in the range (outside the pieces not decided). Without a proof (RND) the
// findings alone, in the six-byte values' words.
struct ReportInput {
    const RootIsolation& isolation;
    const PrintedBrackets& printed;
    const std::vector<Finding>& findings;
    std::string_view shown;
    std::int16_t decimals;
    Real6 from;
    Real6 to;
};
std::vector<FindingLine> reportLines(const ReportInput& input, const RunCommand& runCommand);

// What the program shows below the formula's line: the table's and the plot's samples and the
// last section's lines, f evaluated as the program evaluates it (each printed zerofind command
// run once); or, instead, the formula's first fault.
struct CurveFindings {
    std::vector<Sample> table;
    std::vector<Sample> columns;
    std::vector<FindingLine> lines;
    std::optional<EvaluationFault> fault;
};
// What of the last section is wanted: all of it (the program), or the lines of the proof's
// brackets only (the page's graph marks the roots), without the six-byte search's grid.
enum class Section : std::uint8_t { whole, brackets };
CurveFindings curveFindings(const CurveArguments& curve, Section section = Section::whole);

}  // namespace sixbyte::curveplot
