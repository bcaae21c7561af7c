// The search's findings named by what the proof decides, where it decides: a sign change in a
// bracket of exactly one root is a root (also when |f| climbs so steeply that the halving took
// it for a jump), one in a bracket of a pole a pole, one in a bracket of a jump a jump; a root
// whose command the search could not give gets the one that its proven bracket gives.
#include <algorithm>

#include "numtext.h"
#include "proof.h"

namespace sixbyte::curveplot {
namespace {

// The bracket that holds x, if one does.
const RootBracket* bracketAt(const RootIsolation& isolation, Real6 x) {
    for (const RootBracket& bracket : isolation.brackets) {
        if (bracket.low <= x && x <= bracket.high) {
            return &bracket;
        }
    }
    return nullptr;
}

// The brackets that meet [low, high], and how many.
std::vector<const RootBracket*> bracketsMeeting(const RootIsolation& isolation, Real6 low,
                                                Real6 high) {
    std::vector<const RootBracket*> met;
    for (const RootBracket& bracket : isolation.brackets) {
        if (bracket.low <= high && low <= bracket.high) {
            met.push_back(&bracket);
        }
    }
    return met;
}

// A root in its proven bracket, with the command of that bracket's printed bounds when its
// search ends inside.
void provenRoot(Finding& finding, const std::pair<ProofBound, ProofBound>& printed,
                const RunCommand& runCommand) {
    finding.kind = FindingKind::root;
    const Real6 low = readReal(proofBoundText(printed.first)).value;
    const Real6 high = readReal(proofBoundText(printed.second)).value;
    const CommandRun run = runCommand(low, high);
    if (run.search.status == RootStatus::found && low <= run.search.root &&
        run.search.root <= high) {
        finding.low = low;
        finding.high = high;
        finding.command = true;
        finding.why = NoCommand::none;
        return;
    }
    if (!finding.command && finding.why == NoCommand::none) {
        finding.why = run.search.status == RootStatus::found ? NoCommand::tooFar : NoCommand::fault;
    }
}

}  // namespace

void nameByProof(std::vector<Finding>& findings, const RootIsolation& isolation,
                 const PrintedBrackets& printed, const SampleAt& sampleAt,
                 const RunCommand& runCommand) {
    const auto printedOf =
        [&](const RootBracket& bracket) -> const std::pair<ProofBound, ProofBound>& {
        return printed[static_cast<std::size_t>(&bracket - isolation.brackets.data())];
    };
    if (isolation.status != IsolationStatus::proven) {
        return;
    }
    for (Finding& finding : findings) {
        switch (finding.kind) {
        case FindingKind::jump:
        case FindingKind::pole:
        case FindingKind::unresolved: {
            const std::vector<const RootBracket*> met =
                bracketsMeeting(isolation, finding.low, finding.high);
            if (met.size() != 1) {
                break;
            }
            const RootBracket& bracket = *met.front();
            if (bracket.status == BracketStatus::unique) {
                finding.at = bracket.low;
                provenRoot(finding, printedOf(bracket), runCommand);
            } else if (bracket.reason == UndecidedReason::pole) {
                finding.kind = FindingKind::pole;
            } else if (bracket.reason == UndecidedReason::jump &&
                       finding.kind == FindingKind::pole) {
                // Bounded on both sides: a jump, with the six-byte values beside it, taken a
                // little outside the bracket (2^-32 of the magnitude, beyond the 11 digits that
                // x is written into the formula with: a bracket's end may be the jump's point).
                const auto beside = [](Real6 x, bool up) {
                    const Real6 step =
                        multiply(absolute(x), makeReal6(false, real6Bias - 32, real6HiddenBit))
                            .value;
                    const Real6Result moved = up ? add(x, step) : subtract(x, step);
                    return moved.ok() ? moved.value : x;
                };
                const Sample below = sampleAt(beside(bracket.low, false));
                const Sample above = sampleAt(beside(bracket.high, true));
                if (below.defined() && above.defined()) {
                    finding.kind = FindingKind::jump;
                    finding.at = bracket.high;
                    finding.below = below.value;
                    finding.above = above.value;
                }
            }
            break;
        }
        case FindingKind::root:
            if (!finding.command) {
                const RootBracket* bracket = bracketAt(isolation, finding.at);
                if (bracket != nullptr && bracket->status == BracketStatus::unique) {
                    provenRoot(finding, printedOf(*bracket), runCommand);
                }
            }
            break;
        case FindingKind::zero:
        case FindingKind::noValue:
            break;
        }
    }
}

}  // namespace sixbyte::curveplot
