// The steps worth a search: sign changes between neighbouring values (a root, or a pole when
// |f| grows towards the middle), values of exactly zero, and runs of points without a value.
#include <algorithm>

#include "curve.h"
#include "formula_program.h"
#include "numtext.h"

namespace sixbyte::curveplot {
namespace {

// The end of the run of samples from `first` on that share `belongs`.
template <class Belongs>
std::size_t runEnd(const std::vector<Sample>& samples, std::size_t first, Belongs belongs) {
    std::size_t last = first;
    while (last + 1 < samples.size() && belongs(samples[last + 1])) {
        ++last;
    }
    return last;
}

// What lies between two neighbours whose values have opposite signs.
Finding signChange(const Sample& low, const Sample& high, const MiddleValue& middle) {
    Finding finding{FindingKind::root, low.x, high.x};
    const Sample centre = middle(midpoint(low.x, high.x));
    if (!centre.defined()) {
        finding.kind = centre.fault == PointFault::undefined ? FindingKind::gap : FindingKind::pole;
        finding.fault = centre.fault;
    } else if (absolute(centre.value) > absolute(low.value) &&
               absolute(centre.value) > absolute(high.value)) {
        finding.kind = FindingKind::pole;
    }
    return finding;
}

// The findings of samples in increasing x. Without `runs` only the sign changes.
std::vector<Finding> findingsOf(const std::vector<Sample>& samples, const MiddleValue& middle,
                                bool runs) {
    std::vector<Finding> findings;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        if (!sample.defined()) {
            const std::size_t last =
                runEnd(samples, i, [&](const Sample& next) { return next.fault == sample.fault; });
            if (runs) {
                findings.push_back({FindingKind::noValue, sample.x, samples[last].x, sample.fault});
            }
            i = last;
        } else if (isZero(sample.value)) {
            const std::size_t last = runEnd(samples, i, [](const Sample& next) {
                return next.defined() && isZero(next.value);
            });
            if (runs) {
                findings.push_back({FindingKind::zero, sample.x, samples[last].x});
            }
            i = last;
        } else if (i + 1 < samples.size() && samples[i + 1].defined() &&
                   oppositeSigns(sample.value, samples[i + 1].value)) {
            findings.push_back(signChange(sample, samples[i + 1], middle));
        }
    }
    return findings;
}

// Whether the plot's finding shows what a finding of the table already shows: their steps
// overlap, or the table's point lies in the plot's step.
bool overlaps(const Finding& plot, const Finding& table) {
    if (table.low == table.high) {
        return plot.low <= table.low && table.low <= plot.high;
    }
    return plot.low < table.high && table.low < plot.high;
}

}  // namespace

std::vector<Finding> findSteps(const std::vector<Sample>& table, const std::vector<Sample>& plot,
                               const MiddleValue& middle) {
    std::vector<Sample> increasing = table;
    if (increasing.size() > 1 && increasing.front().x > increasing.back().x) {
        std::reverse(increasing.begin(), increasing.end());
    }
    std::vector<Finding> findings = findingsOf(increasing, middle, true);
    const std::size_t tableCount = findings.size();
    for (const Finding& candidate : findingsOf(plot, middle, false)) {
        const auto tableEnd = findings.begin() + static_cast<std::ptrdiff_t>(tableCount);
        if (std::none_of(findings.begin(), tableEnd,
                         [&](const Finding& shown) { return overlaps(candidate, shown); })) {
            findings.push_back(candidate);
        }
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.low < b.low; });
    return findings;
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
            lines.push_back({"ROOT" + between(finding), command(finding)});
            signChange = true;
            break;
        case FindingKind::zero:
            lines.push_back({"F(X) = 0" + run(finding), command(finding)});
            signChange = true;
            break;
        case FindingKind::pole:
            lines.push_back({"POLE" + between(finding)});
            signChange = true;
            break;
        case FindingKind::gap:
            lines.push_back({"F(X) LEAVES ITS DOMAIN" + between(finding)});
            signChange = true;
            break;
        case FindingKind::noValue:
            lines.push_back({std::string(faultWord(finding.fault)) + run(finding)});
            break;
        }
    }
    if (!signChange) {
        lines.push_back({"NO SIGN CHANGE FOUND"});
    }
    return lines;
}

}  // namespace sixbyte::curveplot
