// The last section run: f evaluated as the program evaluates it at the table's, the plot's and
// the grid's points, the proof, the search and each printed zerofind command run once. The
// program prints its findings; the page's graph marks its roots with them.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

#include "curveplot.h"
#include "formula_program.h"
#include "proof.h"
#include "underflow.h"

namespace sixbyte::curveplot {
namespace {

// Whether the formula (upper-cased) draws random numbers: then f is no function of x, and a
// root that one evaluation shows the next one may not.
bool drawsRandomNumbers(std::string_view formula) {
    return formula.find("RND") != std::string_view::npos;
}

// The formula's evaluations: f at a point in a context, keeping the first fault of the formula
// (after which no point is evaluated), and the searches of the zerofind commands.
struct Evaluations {
    const ProgramFormula& formula;
    const PreparedFormula prepared{formula.evaluated};
    EvaluationContext context = {};
    std::optional<EvaluationFault> fault = {};

    // What underflow did to f at the points of the main sequence, where it did anything,
    // noted by the run that evaluated each (keyed by the point's word).
    std::unordered_map<std::uint64_t, underflow::Underflow> underflows = {};

    Sample sampleIn(EvaluationContext& in, const PreparedFormula& f, Real6 x) {
        if (fault) {
            return {x, real6Zero, PointFault::undefined};
        }
        Real6 value;
        FaultRecord record;
        bool ok = false;
        if (&in == &context && &f == &prepared) {
            const underflow::NotedValue noted = underflow::notedValue(f, in, x);
            if (noted.underflow != underflow::Underflow::none) {
                underflows[std::bit_cast<std::uint64_t>(x)] = noted.underflow;
            }
            ok = noted.ok;
            value = noted.value;
            record = noted.fault;
        } else {
            ok = f.quickValue(in, x, value, record);
        }
        if (ok) {
            return {x, value, PointFault::none};
        }
        const PointFault pointFault = pointFaultOf(record.cause);
        if (pointFault == PointFault::none && &f == &prepared) {
            fault = prepared.report(x, record);
        }
        return {x, real6Zero, pointFault};
    }

    std::vector<Sample> samplesAt(const std::vector<Real6>& points) {
        std::vector<Sample> samples;
        samples.reserve(points.size());
        for (const Real6 x : points) {
            samples.push_back(sampleIn(context, prepared, x));
        }
        return samples;
    }

    // A printed command starts a zerofind process: its own search in a fresh context, then f
    // at the root for its report. A scaled formula is prepared for its one run.
    CommandRun run(int scale, Real6 low, Real6 high) {
        const std::optional<PreparedFormula> scaled =
            scale == 0 ? std::nullopt
                       : std::optional<PreparedFormula>("1E" + std::to_string(scale) + "*(" +
                                                        formula.evaluated + ")");
        const PreparedFormula& f = scaled ? *scaled : prepared;
        EvaluationContext fresh;
        CommandRun result{bisectRoot(fresh, f, low, high)};
        result.atRoot = sampleIn(fresh, f, result.search.root);
        result.atLow = sampleIn(fresh, f, low);
        result.atHigh = sampleIn(fresh, f, high);
        return result;
    }
};

// The last section: the search and, unless f draws random numbers, the proof.
std::vector<FindingLine> lastSection(Evaluations& evaluations, const CurveArguments& curve,
                                     Section section, const std::vector<Sample>& table,
                                     const std::vector<Sample>& columns) {
    const ProgramFormula& formula = evaluations.formula;
    if (drawsRandomNumbers(formula.evaluated)) {
        return {{"F(X) DRAWS RANDOM NUMBERS (RND): NO SEARCH FOR ROOTS, NO PROOF"}};
    }
    const Real6 from = curve.plotPoints.front();
    const Real6 to = curve.plotPoints.back();
    const RootIsolation isolation = isolateRoots(evaluations.prepared, from, to);
    const PrintedBrackets printed = printedBrackets(isolation, from, to);
    // A sign change over which brackets lie, all of them decided, is theirs.
    const std::vector<RootBracket>& brackets = isolation.brackets;
    const Decided decided = [&](Real6 low, Real6 high) {
        auto at =
            std::lower_bound(brackets.begin(), brackets.end(), low,
                             [](const RootBracket& bracket, Real6 x) { return bracket.high < x; });
        Decision decision = Decision::open;
        for (; at != brackets.end() && at->low <= high; ++at) {
            if (at->status == BracketStatus::undecided) {
                return Decision::open;
            }
            decision = at->status == BracketStatus::noRoot || decision == Decision::breaks
                           ? Decision::breaks
                           : Decision::roots;
        }
        return decision;
    };
    const SampleAt sampleAt = [&](Real6 x) {
        return evaluations.sampleIn(evaluations.context, evaluations.prepared, x);
    };
    // The brackets' lines do not depend on the six-byte findings, which only join them.
    std::vector<Finding> findings;
    if (section == Section::whole) {
        const std::vector<Sample> merged =
            mergedSamples(table, columns, evaluations.samplesAt(curve.gridPoints));
        findings = findSteps(merged, sampleAt, decided);
    }
    markUnderflows(findings, [&](Real6 x) {
        const auto found = evaluations.underflows.find(std::bit_cast<std::uint64_t>(x));
        return found == evaluations.underflows.end() ? underflow::Underflow::none : found->second;
    });
    if (evaluations.fault) {
        return {};
    }
    const RunCommand runCommand = [&](int scale, Real6 low, Real6 high) {
        return evaluations.run(scale, low, high);
    };
    return reportLines({isolation, printed, findings, formula.shown, curve.decimals, from, to},
                       runCommand);
}

}  // namespace

CurveFindings curveFindings(const CurveArguments& curve, Section section) {
    // Every value is found before anything is shown, so that a fault of the formula is
    // reported right under it, as zerofind reports it.
    Evaluations evaluations{curve.formula};
    CurveFindings found;
    found.table = evaluations.samplesAt(curve.tablePoints);
    found.columns = evaluations.samplesAt(curve.plotPoints);
    if (!evaluations.fault) {
        found.lines = lastSection(evaluations, curve, section, found.table, found.columns);
    }
    found.fault = evaluations.fault;
    return found;
}

}  // namespace sixbyte::curveplot
