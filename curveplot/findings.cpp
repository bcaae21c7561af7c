// The steps worth a search. The samples of the table, the plot and the grid are merged in
// increasing x; between neighbours the search looks for sign changes, for values of exactly
// zero and for changes of definedness, so it sees everything the grid's resolution shows.
//
// A sign change first gets the search that its zerofind command would start; when that ends
// where |f| is a millionth of its values at both bounds, it is a root with that command.
// Otherwise it is halved until its ends are neighbours for the formula: numbers whose 11-digit
// texts, the texts put in place of X, follow each other (nearer numbers give f the same value).
// What |f| did over the last halvings names it: shrinking like a root's, growing like a pole's,
// or staying put like a jump's. A command is printed only when the very search it starts ends
// at the root.
//
// Three passes: scan turns the samples into typed spans (sign changes, runs of zeros, runs
// without a value); name says what each sign change is; choose a command tries a root's
// candidate steps in one order under one rule. The searches a sign change's steps start are
// run once each and kept for the passes after.
#include <algorithm>

#include "curveplot.h"
#include "formula_program.h"
#include "numtext.h"
#include "underflow.h"

namespace sixbyte::curveplot {
namespace {

// Halvings a sign change must allow before what |f| does there can be told.
constexpr std::size_t fewestHalvings = 4;
// The halvings looked back over at the end: a root's |f| halves with each of them, so over
// this many it shrinks by far more than 2^(shrinkHalvings / 2); a jump's stays put.
constexpr std::size_t shrinkHalvings = 10;
// A sign change whose |f| at the end of its halving, or at the end of zerofind's search, is
// this many binary orders below both values at the step's ends is a root, however |f| got
// there (it may be rounding noise near the root): neither a pole nor a jump gets that low.
constexpr int rootBelowStepBits = 20;
// zerofind's root counts when |f| there is this many binary orders below |f| at both bounds.
constexpr int rootBelowBoundsBits = 4;
// Halvings are bounded by the range of Real6 (about 170 binary orders); this is a guard.
constexpr std::size_t mostHalvings = 400;
// A bracket that zerofind can halve to 1E-10 well within its 60 halvings: 2^50 * 1E-10.
constexpr int finishableWidthBits = 50;

// 2^power as a Real6 (power from -128 to 126).
Real6 twoTo(int power) { return makeReal6(false, real6Bias + power, real6HiddenBit); }

// Whether |small| * 2^bits <= |large|.
bool farBelow(Real6 small, Real6 large, int bits) {
    return absolute(small) <= divide(absolute(large), twoTo(bits)).value;
}

// The next number between a and b, or nothing when none is left for the formula to tell.
std::optional<Real6> between(Real6 a, Real6 b) {
    const Real6 middle = midpoint(a, b);
    if (sameSubstitution(middle, a) || sameSubstitution(middle, b)) {
        return std::nullopt;
    }
    return middle;
}

struct Bracket {
    Sample low;
    Sample high;
    Real6 larger() const { return std::max(absolute(low.value), absolute(high.value)); }
    Real6 smaller() const { return std::min(absolute(low.value), absolute(high.value)); }
};

// The halving of a sign change: brackets[0] is the step, each next one half of the one
// before, until the ends are neighbours for the formula or a midpoint stops it.
struct Halving {
    std::vector<Bracket> brackets;
    std::optional<Sample> stop;  // a midpoint without a value or with f = 0
};

Halving halve(const Sample& low, const Sample& high, const SampleAt& sampleAt) {
    Halving halving;
    halving.brackets.push_back({low, high});
    while (halving.brackets.size() < mostHalvings) {
        Bracket bracket = halving.brackets.back();
        const std::optional<Real6> middle = between(bracket.low.x, bracket.high.x);
        if (!middle) {
            break;
        }
        const Sample sample = sampleAt(*middle);
        if (!sample.defined() || isZero(sample.value)) {
            halving.stop = sample;
            break;
        }
        (oppositeSigns(sample.value, bracket.low.value) ? bracket.high : bracket.low) = sample;
        halving.brackets.push_back(bracket);
    }
    return halving;
}

// The last point of a run of points without a value for `fault`, from `inside` (in the run)
// towards `outside` (not in it).
Real6 runEdge(Real6 inside, Real6 outside, PointFault fault, const SampleAt& sampleAt) {
    for (std::size_t halvings = 0; halvings < mostHalvings; ++halvings) {
        const std::optional<Real6> middle = between(inside, outside);
        if (!middle) {
            break;
        }
        const Sample sample = sampleAt(*middle);
        (!sample.defined() && sample.fault == fault ? inside : outside) = *middle;
    }
    return inside;
}

Finding noValue(Real6 low, Real6 high, PointFault fault) {
    return {FindingKind::noValue, std::min(low, high), std::max(low, high), low, fault};
}

// What the halving of a sign change found: the sign change named, and the span without a value
// that a midpoint fell in. The sign change across such a span is kept when |f| grows towards
// it (a pole) or shrinks towards it (a root that zerofind may still find).
struct NamedSignChange {
    std::optional<Finding> change;
    std::optional<Finding> span;
};

NamedSignChange nameSignChange(const Sample& low, const Sample& high, const SampleAt& sampleAt) {
    NamedSignChange named;
    Finding finding{FindingKind::root, low.x, high.x, low.x};
    const Halving halving = halve(low, high, sampleAt);
    const Bracket& last = halving.brackets.back();
    const std::size_t halvings = halving.brackets.size() - 1;
    const std::optional<Sample>& stop = halving.stop;
    if (stop && stop->defined()) {
        finding.at = stop->x;  // f = 0 there
        named.change = finding;
        return named;
    }
    if (stop) {
        named.span = noValue(runEdge(stop->x, last.low.x, stop->fault, sampleAt),
                             runEdge(stop->x, last.high.x, stop->fault, sampleAt), stop->fault);
    }
    if (halvings < fewestHalvings) {
        if (!stop) {
            finding.kind = FindingKind::unresolved;
            finding.low = last.low.x;
            finding.high = last.high.x;
            named.change = finding;
        }
        return named;
    }
    const std::size_t back = std::min(shrinkHalvings, halvings);
    const Bracket& earlier = halving.brackets[halvings - back];
    const Real6 size = last.larger();
    finding.at = absolute(last.low.value) <= absolute(last.high.value) ? last.low.x : last.high.x;
    if (size > halving.brackets.front().larger() && size > earlier.larger()) {
        finding.kind = FindingKind::pole;
    } else if (!farBelow(size, earlier.larger(), static_cast<int>(back / 2)) &&
               !farBelow(size, halving.brackets.front().smaller(), rootBelowStepBits)) {
        if (stop) {
            return named;  // f keeps away from 0 up to the span without a value: that is all
        }
        finding.kind = FindingKind::jump;
        finding.at = last.high.x;
        finding.below = last.low.value;
        finding.above = last.high.value;
    }
    named.change = finding;
    return named;
}

// --- Scan: the samples as a list of typed spans -------------------------------------------

enum class SpanKind : std::uint8_t {
    signChange,  // two neighbouring samples with values of opposite signs
    zeros,       // a run of samples with f = 0
    noValue,     // a run of samples without a value, all for the same reason
};

// Samples first to last (indices into the merged samples); a sign change spans two.
struct Span {
    SpanKind kind;
    std::size_t first;
    std::size_t last;
};

// The end of the run of samples from `first` on that share `belongs`.
template <class Belongs>
std::size_t runEnd(const std::vector<Sample>& samples, std::size_t first, Belongs belongs) {
    std::size_t last = first;
    while (last + 1 < samples.size() && belongs(samples[last + 1])) {
        ++last;
    }
    return last;
}

std::vector<Span> scan(const std::vector<Sample>& samples) {
    std::vector<Span> spans;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        if (!sample.defined()) {
            const std::size_t last =
                runEnd(samples, i, [&](const Sample& next) { return next.fault == sample.fault; });
            spans.push_back({SpanKind::noValue, i, last});
            i = last;
        } else if (isZero(sample.value)) {
            const std::size_t last = runEnd(samples, i, [](const Sample& next) {
                return next.defined() && isZero(next.value);
            });
            spans.push_back({SpanKind::zeros, i, last});
            i = last;
        } else if (i + 1 < samples.size() && samples[i + 1].defined() &&
                   oppositeSigns(sample.value, samples[i + 1].value)) {
            spans.push_back({SpanKind::signChange, i, i + 1});
        }
    }
    return spans;
}

// The finding a span stands for before it is named: a run without a value narrowed at its
// inner ends to the span it really has, a run of zeros as it is, a sign change still to be
// named (why: pending).
Finding spanFinding(const Span& span, const std::vector<Sample>& samples,
                    const SampleAt& sampleAt) {
    const Sample& first = samples[span.first];
    const Sample& last = samples[span.last];
    switch (span.kind) {
    case SpanKind::noValue: {
        const Real6 low = span.first == 0
                              ? first.x
                              : runEdge(first.x, samples[span.first - 1].x, first.fault, sampleAt);
        const Real6 high = span.last + 1 == samples.size()
                               ? last.x
                               : runEdge(last.x, samples[span.last + 1].x, first.fault, sampleAt);
        Finding run = noValue(low, high, first.fault);
        run.changesSign =
            span.first != 0 && span.last + 1 != samples.size() &&
            samples[span.first - 1].defined() && samples[span.last + 1].defined() &&
            oppositeSigns(samples[span.first - 1].value, samples[span.last + 1].value);
        return run;
    }
    case SpanKind::zeros:
        return {FindingKind::zero, first.x, last.x, first.x};
    case SpanKind::signChange:
        break;
    }
    Finding pending{FindingKind::unresolved, first.x, last.x, first.x};
    pending.why = NoCommand::pending;
    return pending;
}

// The value zerofind reads for the bound that a command shows for x.
Real6 readBound(Real6 x) { return readReal(boundText(x)).value; }

// Whether `zerofind 'F' low high` ends at a root inside its step: found, and f there far
// below f at both bounds, by `bits` binary orders.
bool endsAtRoot(const CommandRun& run, Real6 low, Real6 high, int bits) {
    const RootSearch& search = run.search;
    return search.status == RootStatus::found && low <= search.root && search.root <= high &&
           run.atRoot.defined() && run.atLow.defined() && run.atHigh.defined() &&
           farBelow(run.atRoot.value, run.atLow.value, bits) &&
           farBelow(run.atRoot.value, run.atHigh.value, bits);
}

// The steps of a coarse list of samples (the table's or the plot's, in increasing x) that
// hold exactly one finding and whose ends have values of opposite signs: such a step names
// its finding better than the grid's narrow one.
struct CoarseSteps {
    const std::vector<Sample>& samples;
    const std::vector<Finding>& findings;

    std::optional<Bracket> around(const Finding& finding) const {
        const auto above =
            std::upper_bound(samples.begin(), samples.end(), finding.low,
                             [](Real6 x, const Sample& sample) { return x < sample.x; });
        if (above == samples.begin() || above == samples.end()) {
            return std::nullopt;
        }
        const Sample& low = *(above - 1);
        const Sample& high = *above;
        if (finding.high > high.x || !low.defined() || !high.defined() ||
            !oppositeSigns(low.value, high.value)) {
            return std::nullopt;
        }
        const auto held = std::count_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.low < high.x && f.high > low.x;
        });
        return held == 1 ? std::optional<Bracket>({low, high}) : std::nullopt;
    }
};

// Whether neighbouring numbers near x lie at least zerofind's 1E-10 apart.
bool widelySpaced(Real6 x) {
    const int exponent = x.exponent - (real6SignificandBits - 1);
    return exponent >= 1 && !(twoTo(exponent - real6Bias) < rootIntervalTolerance());
}

// The halving's step that zerofind can finish: the widest below 2^50 * 1E-10.
std::optional<Bracket> finishableStep(const Sample& low, const Sample& high,
                                      const SampleAt& sampleAt) {
    const Real6 widest = multiply(rootIntervalTolerance(), twoTo(finishableWidthBits)).value;
    for (const Bracket& bracket : halve(low, high, sampleAt).brackets) {
        const Real6Result width = subtract(bracket.high.x, bracket.low.x);
        if (width.ok() && width.value < widest) {
            return bracket;
        }
    }
    return std::nullopt;
}

// --- The searches of the commands ------------------------------------------------------------

// The searches that a sign change's commands start, each run once: naming the sign change and
// choosing its command may ask for the same step.
struct CommandRuns {
    // A step's ends, the bounds zerofind reads for them and the run of its command.
    struct Done {
        Real6 lowEnd;
        Real6 highEnd;
        Real6 low;
        Real6 high;
        CommandRun run;
    };
    const RunCommand& runCommand;
    std::vector<Done> done = {};

    const Done& of(const Bracket& step) {
        for (const Done& run : done) {
            if (run.lowEnd == step.low.x && run.highEnd == step.high.x) {
                return run;
            }
        }
        const Real6 low = readBound(step.low.x);
        const Real6 high = readBound(step.high.x);
        done.push_back({step.low.x, step.high.x, low, high, runCommand(low, high)});
        return done.back();
    }
    // Whether the search from `step` ends at a root by `bits` binary orders.
    bool endsAtRoot(const Bracket& step, int bits) {
        const Done& run = of(step);
        return curveplot::endsAtRoot(run.run, run.low, run.high, bits);
    }
};

// A sign change on its way through the passes: its finding, the steps its command may take,
// in the order tried (the table's step that holds it alone, the plot's, the neighbouring
// samples), and the searches run from them.
struct SignChange {
    std::size_t finding;  // index into the findings
    Bracket step;         // the neighbouring samples
    std::vector<Bracket> candidates;
    CommandRuns runs;
};

// --- Name: a sign change as a root, a pole, a jump... -----------------------------------------

// The sign change named: a root with its command when the search of its first candidate ends
// where |f| is a millionth of its values at both bounds (neither a pole nor a jump lets |f| get
// that small); else by what |f| does over its halving, a pole or a jump by the coarsest
// candidate step.
NamedSignChange nameChange(SignChange& change, const SampleAt& sampleAt) {
    const Bracket& coarsest = change.candidates.front();
    if (change.runs.endsAtRoot(coarsest, rootBelowStepBits)) {
        Finding root{FindingKind::root, coarsest.low.x, coarsest.high.x,
                     change.runs.of(coarsest).run.search.root};
        root.command = true;
        return {root, std::nullopt};
    }
    NamedSignChange named = nameSignChange(change.step.low, change.step.high, sampleAt);
    if (named.change &&
        (named.change->kind == FindingKind::pole || named.change->kind == FindingKind::jump)) {
        named.change->low = coarsest.low.x;
        named.change->high = coarsest.high.x;
    }
    return named;
}

// --- Choose a command -------------------------------------------------------------------------

// Gives a root (or a sign change between neighbouring numbers) the command of the first
// candidate step whose search ends at it: |f| there far below its values at both bounds. A
// root whose candidates all end without a root tries one more step, the first of its halving
// narrow enough for zerofind to finish. A root without a command gets the reason; a sign
// change between neighbouring numbers without one stays as it is.
void chooseCommand(Finding& finding, SignChange& change, const SampleAt& sampleAt) {
    const bool root = finding.kind == FindingKind::root;
    std::vector<Bracket> candidates = change.candidates;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Bracket& step = candidates[i];
        if (change.runs.endsAtRoot(step, rootBelowBoundsBits)) {
            finding.kind = FindingKind::root;
            finding.low = step.low.x;
            finding.high = step.high.x;
            finding.command = true;
            finding.why = NoCommand::none;
            return;
        }
        if (!root || i + 1 < candidates.size()) {
            continue;
        }
        const bool found = change.runs.of(step).run.search.status == RootStatus::found;
        finding.why = widelySpaced(finding.at) ? NoCommand::spacing
                      : found                  ? NoCommand::tooFar
                                               : NoCommand::fault;
        if (finding.why == NoCommand::fault && candidates.size() == change.candidates.size()) {
            if (const std::optional<Bracket> finishable =
                    finishableStep(change.step.low, change.step.high, sampleAt)) {
                candidates.push_back(*finishable);
            }
        }
    }
}

// Gives a run of zeros its command when the search from its ends ends on a zero.
void chooseZeroCommand(Finding& zeros, const RunCommand& runCommand) {
    const CommandRun run = runCommand(readBound(zeros.low), readBound(zeros.high));
    zeros.command =
        run.search.status == RootStatus::found && run.atRoot.defined() && isZero(run.atRoot.value);
}

}  // namespace

std::vector<Sample> mergedSamples(const std::vector<Sample>& table,
                                  const std::vector<Sample>& columns,
                                  const std::vector<Sample>& grid) {
    std::vector<Sample> merged;
    merged.reserve(table.size() + columns.size() + grid.size());
    merged.insert(merged.end(), table.begin(), table.end());
    merged.insert(merged.end(), columns.begin(), columns.end());
    merged.insert(merged.end(), grid.begin(), grid.end());
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Sample& a, const Sample& b) { return a.x < b.x; });
    merged.erase(
        std::unique(merged.begin(), merged.end(),
                    [](const Sample& a, const Sample& b) { return sameSubstitution(a.x, b.x); }),
        merged.end());
    return merged;
}

std::vector<Finding> findSteps(const std::vector<Sample>& table, const std::vector<Sample>& columns,
                               const std::vector<Sample>& merged, const SampleAt& sampleAt,
                               const RunCommand& runCommand) {
    // Scan.
    const std::vector<Span> spans = scan(merged);
    std::vector<Finding> findings;
    findings.reserve(spans.size());
    for (const Span& span : spans) {
        findings.push_back(spanFinding(span, merged, sampleAt));
    }

    // The candidate steps of each sign change.
    std::vector<Sample> increasing = table;
    if (increasing.size() > 1 && increasing.front().x > increasing.back().x) {
        std::reverse(increasing.begin(), increasing.end());
    }
    const CoarseSteps tableSteps{increasing, findings};
    const CoarseSteps columnSteps{columns, findings};
    std::vector<SignChange> changes;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].kind != SpanKind::signChange) {
            continue;
        }
        SignChange change{i, {merged[spans[i].first], merged[spans[i].last]}, {}, {runCommand}};
        for (const CoarseSteps* coarse : {&tableSteps, &columnSteps}) {
            if (const std::optional<Bracket> wider = coarse->around(findings[i])) {
                change.candidates.push_back(*wider);
            }
        }
        change.candidates.push_back(change.step);
        changes.push_back(std::move(change));
    }

    // Name.
    std::vector<Finding> beside;  // spans without a value met while halving
    for (SignChange& change : changes) {
        const NamedSignChange named = nameChange(change, sampleAt);
        if (!named.change) {
            findings[change.finding] = *named.span;  // only the span was there
            continue;
        }
        if (named.span) {
            beside.push_back(*named.span);
        }
        findings[change.finding] = *named.change;
    }

    // Choose a command.
    for (SignChange& change : changes) {
        Finding& finding = findings[change.finding];
        if ((finding.kind == FindingKind::root && !finding.command) ||
            finding.kind == FindingKind::unresolved) {
            chooseCommand(finding, change, sampleAt);
        }
    }
    for (Finding& finding : findings) {
        if (finding.kind == FindingKind::zero) {
            chooseZeroCommand(finding, runCommand);
        }
    }

    findings.insert(findings.end(), beside.begin(), beside.end());
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.low < b.low; });
    return findings;
}

void markUnderflows(std::vector<Finding>& findings, const PreparedFormula& formula) {
    using underflow::Underflow;
    const auto at = [&](Real6 x) {
        return underflow::underflowAt(formula, x);
    };
    for (Finding& finding : findings) {
        if (finding.kind == FindingKind::zero) {
            finding.underflow =
                at(finding.low) == Underflow::toZero || at(finding.high) == Underflow::toZero;
        } else if (finding.kind == FindingKind::noValue && finding.fault == PointFault::overflow) {
            finding.underflow =
                at(finding.low) == Underflow::noValue && at(finding.high) == Underflow::noValue;
        }
    }
}

std::vector<SearchLine> searchLines(const std::vector<Finding>& findings, std::string_view formula,
                                    std::int16_t decimals) {
    const std::int16_t width = resultWidth(decimals);
    auto shown = [&](Real6 x) {
        return compactRealText(x, width, decimals);
    };
    auto command = [&](const Finding& finding) {
        return "zerofind " + shellWord(formula) + " " + boundText(finding.low) + " " +
               boundText(finding.high);
    };
    // "AT X = a" for a single point, else "FROM X = a TO b".
    auto run = [&](const Finding& finding) {
        return finding.low == finding.high
                   ? " AT X = " + shown(finding.low)
                   : " FROM X = " + shown(finding.low) + " TO " + shown(finding.high);
    };
    auto between = [&](const Finding& finding) {
        return " BETWEEN X = " + shown(finding.low) + " AND " + shown(finding.high);
    };
    std::vector<SearchLine> lines;
    bool signChange = false;
    for (const Finding& finding : findings) {
        switch (finding.kind) {
        case FindingKind::root:
            if (finding.command) {
                lines.push_back({"ROOT" + between(finding), command(finding)});
            } else {
                lines.push_back({"ROOT AT X = " + shown(finding.at) + ": NO ZEROFIND COMMAND (" +
                                 std::string(noCommandReason(finding.why)) + ")"});
            }
            signChange = true;
            break;
        case FindingKind::zero:
            lines.push_back(
                {(finding.underflow ? "F(X) UNDERFLOWS TO 0" : "F(X) = 0") + run(finding),
                 finding.command ? command(finding) : std::string()});
            signChange = true;
            break;
        case FindingKind::pole:
            lines.push_back({"POLE" + between(finding)});
            signChange = true;
            break;
        case FindingKind::jump:
            lines.push_back({"JUMP AT X = " + shown(finding.at) + ": F(X) GOES FROM " +
                             shown(finding.below) + " TO " + shown(finding.above)});
            signChange = true;
            break;
        case FindingKind::unresolved:
            lines.push_back({"SIGN CHANGE BETWEEN NEIGHBOURING NUMBERS X = " + shown(finding.low) +
                             " AND " + shown(finding.high)});
            signChange = true;
            break;
        case FindingKind::noValue:
            if (finding.underflow) {
                // Over the reals f has values there: a sign change across the run is one of f.
                lines.push_back({"UNDERFLOW" + run(finding) +
                                 (finding.changesSign ? ": F(X) CHANGES SIGN ACROSS IT" : "")});
                signChange = signChange || finding.changesSign;
            } else {
                lines.push_back({std::string(faultWord(finding.fault)) + run(finding)});
            }
            break;
        }
    }
    if (!signChange) {
        lines.push_back({"NO SIGN CHANGE FOUND"});
    }
    return lines;
}

std::string_view noCommandReason(NoCommand why) {
    switch (why) {
    case NoCommand::spacing:
        return "NEIGHBOURING NUMBERS HERE LIE MORE THAN 1E-10 APART";
    case NoCommand::tooFar:
        return "ITS SEARCH WOULD STOP WHERE F(X) IS NOT YET NEAR 0";
    case NoCommand::fault:
        return "ITS SEARCH WOULD END WITHOUT A ROOT";
    case NoCommand::none:
    case NoCommand::pending:
        break;
    }
    return "";
}

}  // namespace sixbyte::curveplot
