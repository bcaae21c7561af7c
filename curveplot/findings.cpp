// The steps worth a search. The samples of the table, the plot and the grid are merged in
// increasing x; between neighbours the search looks for sign changes, for values of exactly
// zero and for changes of definedness, so it sees everything the grid's resolution shows.
//
// A sign change that the proof has not decided is halved until its ends are neighbours for
// the formula: numbers whose 11-digit texts, the texts put in place of X, follow each other
// (nearer numbers give f the same value). What |f| did over the last halvings names it:
// shrinking like a root's, growing like a pole's, or staying put like a jump's.
//
// Two passes: scan turns the samples into typed spans (sign changes, runs of zeros, runs
// without a value); name says what each sign change is.
#include <algorithm>
#include <iterator>

#include "curveplot.h"
#include "formula_program.h"
#include "numtext.h"
#include "text_forms.h"
#include "underflow.h"

namespace sixbyte::curveplot {
namespace {

// Halvings a sign change must allow before what |f| does there can be told.
constexpr std::size_t fewestHalvings = 4;
// The halvings looked back over at the end: a root's |f| halves with each of them, so over
// this many it shrinks by far more than 2^(shrinkHalvings / 2); a jump's stays put.
constexpr std::size_t shrinkHalvings = 10;
// A sign change whose |f| at the end of its halving is this many binary orders below both
// values at the step's ends is a root, however |f| got there (it may be rounding noise near
// the root): neither a pole nor a jump gets that low.
constexpr int rootBelowStepBits = 20;
// Halvings are bounded by the range of Real6 (about 170 binary orders); this is a guard.
constexpr std::size_t mostHalvings = 400;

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
    return {FindingKind::unresolved, first.x, last.x, first.x};
}

}  // namespace

std::vector<Sample> mergedSamples(const std::vector<Sample>& table,
                                  const std::vector<Sample>& columns,
                                  const std::vector<Sample>& grid) {
    // Each set is in order of x already (the table's may run down): merged, not sorted, in
    // the order a stable sort of table, columns and grid gives.
    const auto before = [](const Sample& a, const Sample& b) {
        return a.x < b.x;
    };
    std::vector<Sample> rising(table);
    if (!std::is_sorted(rising.begin(), rising.end(), before)) {
        std::reverse(rising.begin(), rising.end());
    }
    std::vector<Sample> two;
    two.reserve(rising.size() + columns.size());
    std::merge(rising.begin(), rising.end(), columns.begin(), columns.end(),
               std::back_inserter(two), before);
    std::vector<Sample> merged;
    merged.reserve(two.size() + grid.size());
    std::merge(two.begin(), two.end(), grid.begin(), grid.end(), std::back_inserter(merged),
               before);
    merged.erase(
        std::unique(merged.begin(), merged.end(),
                    [](const Sample& a, const Sample& b) { return sameSubstitution(a.x, b.x); }),
        merged.end());
    return merged;
}

std::vector<Finding> findSteps(const std::vector<Sample>& merged, const SampleAt& sampleAt,
                               const Decided& decided) {
    std::vector<Finding> findings;
    std::vector<Finding> beside;  // spans without a value met while halving
    for (const Span& span : scan(merged)) {
        Finding finding = spanFinding(span, merged, sampleAt);
        if (span.kind != SpanKind::signChange) {
            findings.push_back(finding);
            continue;
        }
        // A sign change the proof decided is its line's; across a pole or a jump the halving
        // still looks for the span without a value (a division by zero) zerofind would meet.
        const Decision decision = decided(finding.low, finding.high);
        if (decision == Decision::roots) {
            continue;
        }
        const NamedSignChange named =
            nameSignChange(merged[span.first], merged[span.last], sampleAt);
        if (named.span) {
            beside.push_back(*named.span);
        }
        if (named.change && decision == Decision::open) {
            findings.push_back(*named.change);
        }
    }
    findings.insert(findings.end(), beside.begin(), beside.end());
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.low < b.low; });
    return findings;
}

void markUnderflows(std::vector<Finding>& findings, const UnderflowAt& at) {
    using underflow::Underflow;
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

bool looksLikeRoot(const Finding& finding) {
    return finding.kind != FindingKind::noValue || finding.changesSign;
}

std::string sixByteText(const Finding& finding, std::int16_t decimals) {
    const std::int16_t width = resultWidth(decimals);
    const auto shown = [&](Real6 x) {
        return compactRealText(x, width, decimals);
    };
    // "AT X = a" for a single point, else "FROM X = a TO b".
    const std::string run = finding.low == finding.high
                                ? " AT X = " + shown(finding.low)
                                : " FROM X = " + shown(finding.low) + " TO " + shown(finding.high);
    switch (finding.kind) {
    case FindingKind::root:
        return "SIGN CHANGE AT X = " + shown(finding.at) + ": |F(X)| SHRINKS TOWARDS IT";
    case FindingKind::pole:
        return "SIGN CHANGE AT X = " + shown(finding.at) + ": |F(X)| GROWS TOWARDS IT";
    case FindingKind::jump:
        return "SIGN CHANGE AT X = " + shown(finding.at) + ": F(X) GOES FROM " +
               shown(finding.below) + " TO " + shown(finding.above);
    case FindingKind::unresolved:
        return "SIGN CHANGE BETWEEN NEIGHBOURING NUMBERS X = " + shown(finding.low) + " AND " +
               shown(finding.high);
    case FindingKind::zero:
        return (finding.underflow ? "F(X) UNDERFLOWS TO 0" : "F(X) = 0") + run;
    case FindingKind::noValue:
        break;
    }
    if (finding.underflow) {
        // Over the reals f has values there: a sign change across the run is one of f.
        return "UNDERFLOW" + run + (finding.changesSign ? ": F(X) CHANGES SIGN ACROSS IT" : "");
    }
    return std::string(faultWord(finding.fault)) + run;
}

}  // namespace sixbyte::curveplot
