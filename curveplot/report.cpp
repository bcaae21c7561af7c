// The last section: the proof's brackets and the six-byte search's findings merged in x order.
#include <algorithm>

#include "proof.h"

namespace sixbyte::curveplot {
namespace {

std::string spanText(const PrintedBracket& printed) {
    return "BETWEEN X = " + decimalText(printed.first) + " AND " + decimalText(printed.second);
}

// A root's line: the root, then its command or why it has none.
FindingLine rootLine(const RootBracket& bracket, const PrintedBracket& printed,
                     std::string_view shown, const RunCommand& runCommand) {
    const std::string root = bracket.exact ? "ROOT EXACTLY AT X = " + boundText(bracket.rootLow)
                                           : "EXACTLY ONE ROOT " + spanText(printed);
    const RootCommand command = rootCommand(bracket, printed, shown, runCommand);
    switch (command.verdict) {
    case CommandVerdict::finds:
        return {root, command.command};
    case CommandVerdict::scaled:
        return {root + ", |F(X)| BELOW 1E-15 NEAR IT", command.command};
    case CommandVerdict::tiny:
    case CommandVerdict::spacing:
    case CommandVerdict::elsewhere:
    case CommandVerdict::fault:
        break;
    }
    return {root + ": NO ZEROFIND COMMAND (" + std::string(verdictText(command.verdict)) + ")"};
}

// The line of a bracket, with its root line where it may hold a root.
FindingLine bracketLine(const RootBracket& bracket, const PrintedBracket& printed,
                        std::string_view shown, const RunCommand& runCommand) {
    const RootLine root{bracket.status == BracketStatus::unique,
                        bracket.exact,
                        bracket.low,
                        bracket.high,
                        decimalText(printed.first),
                        decimalText(printed.second)};
    switch (bracket.status) {
    case BracketStatus::unique: {
        FindingLine line = rootLine(bracket, printed, shown, runCommand);
        line.root = root;
        return line;
    }
    case BracketStatus::noRoot:
        return {"NO ROOT " + spanText(printed) + ": " +
                (bracket.reason == UndecidedReason::pole ? "A POLE" : "A JUMP")};
    case BracketStatus::undecided:
        break;
    }
    return {"NOT DECIDED " + spanText(printed) + ": " + std::string(undecidedText(bracket.reason)),
            "", root};
}

}  // namespace

std::vector<FindingLine> reportLines(const ReportInput& input, const RunCommand& runCommand) {
    std::vector<FindingLine> lines;
    const bool proven = input.isolation.status == IsolationStatus::proven;
    const std::vector<Finding>& findings = input.findings;
    std::size_t next = 0;  // the first finding not yet shown
    // The findings that end before x, each on a line of its own: over the reals there is no
    // root where they lie.
    const auto alone = [&](const std::optional<Real6>& before) {
        for (; next < findings.size() && (!before || findings[next].high < *before); ++next) {
            const Finding& finding = findings[next];
            const std::string text = sixByteText(finding, input.decimals);
            lines.push_back({proven && looksLikeRoot(finding)
                                 ? "NO ROOT OVER THE REALS, BUT IN SIX-BYTE VALUES: " + text
                                 : "SIX-BYTE VALUES: " + text});
        }
    };
    std::size_t undecided = 0;
    for (std::size_t i = 0; proven && i < input.isolation.brackets.size(); ++i) {
        const RootBracket& bracket = input.isolation.brackets[i];
        const PrintedBracket& printed = input.printed[i];
        const Real6 low = std::min(readDecimal(printed.first), bracket.low);
        const Real6 high = std::max(readDecimal(printed.second), bracket.high);
        alone(low);
        lines.push_back(bracketLine(bracket, printed, input.shown, runCommand));
        undecided += bracket.status == BracketStatus::undecided ? 1 : 0;
        // What the six-byte values show inside it, under it.
        for (; next < findings.size() && findings[next].low <= high; ++next) {
            lines.push_back({"  SIX-BYTE VALUES: " + sixByteText(findings[next], input.decimals)});
        }
    }
    alone(std::nullopt);
    if (!proven) {
        lines.push_back({"NO PROOF OVER THE REAL NUMBERS: F(X) DRAWS RANDOM NUMBERS (RND)"});
        return lines;
    }
    if (input.isolation.largeAngle) {
        lines.push_back(
            {"SIN AND COS OF ANGLES FROM 2 PI ON: THE PROOF SPEAKS OF THE REAL "
             "FUNCTIONS, THE TABLE AND THE SIX-BYTE VALUES OF THE SIX-BYTE ONES"});
    }
    // The ends as the texts that read back as the range's own numbers.
    std::string closing =
        "NO OTHER ROOT FROM X = " + boundText(input.from) + " TO " + boundText(input.to);
    if (undecided > 0) {
        closing += undecided == 1
                       ? " OUTSIDE THE PIECE NOT DECIDED"
                       : " OUTSIDE THE " + std::to_string(undecided) + " PIECES NOT DECIDED";
    }
    lines.push_back({closing});
    return lines;
}

}  // namespace sixbyte::curveplot
