#include "curveplot.h"
#include "console.h"
#include "formula_program.h"
#include "proof.h"

namespace sixbyte::curveplot {
namespace {

// Whether the formula (upper-cased) draws random numbers: then f is no function of x, and a
// root that one evaluation shows the next one may not.
bool drawsRandomNumbers(std::string_view formula) {
    return formula.find("RND") != std::string_view::npos;
}

// The program's own lines: the table, the plot with its code page 437 frame, the plot's note.
void writeLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        writeLine(line);
    }
}

}  // namespace

Stop plotCurve(const CurveArguments& curve) {
    const ProgramFormula& formula = curve.formula;
    endLine();
    writeText("F(X) = ");
    writeUserLine(formula.shown);

    // Every value is found before anything more is written, so that a fault of the formula is
    // reported right under it, as zerofind reports it. The first such fault is kept, and no
    // point is evaluated after it.
    EvaluationContext context;
    std::optional<EvaluationFault> formulaFault;
    const PreparedFormula preparedFormula(formula.evaluated);
    // f at x in the context given, or the reason why it has none there.
    const auto sampleIn = [&](EvaluationContext& in, Real6 x) -> Sample {
        if (formulaFault) {
            return {x, real6Zero, PointFault::undefined};
        }
        Real6 value;
        FaultRecord record;
        if (preparedFormula.quickValue(in, x, value, record)) {
            return {x, value, PointFault::none};
        }
        const PointFault fault = pointFaultOf(record.cause);
        if (fault == PointFault::none) {
            formulaFault = preparedFormula.report(x, record);
        }
        return {x, real6Zero, fault};
    };
    const SampleAt sampleAt = [&](Real6 x) {
        return sampleIn(context, x);
    };
    auto samplesAt = [&](const std::vector<Real6>& points) {
        std::vector<Sample> samples;
        samples.reserve(points.size());
        for (const Real6 x : points) {
            samples.push_back(sampleAt(x));
        }
        return samples;
    };
    const std::vector<Sample> table = samplesAt(curve.tablePoints);
    const std::vector<Sample> columns = samplesAt(curve.plotPoints);
    // A printed command starts a zerofind process: its own search in a fresh context, then f
    // at the root for its report.
    const RunCommand runCommand = [&](Real6 low, Real6 high) {
        EvaluationContext fresh;
        CommandRun run{bisectRoot(fresh, preparedFormula, low, high)};
        run.atRoot = sampleIn(fresh, run.search.root);
        run.atLow = sampleIn(fresh, low);
        run.atHigh = sampleIn(fresh, high);
        return run;
    };
    // The proof: where the roots of f over the reals are (isolateRoots); it also names the
    // search's findings where it decides.
    const Real6 from = curve.plotPoints.front();
    const Real6 to = curve.plotPoints.back();
    RootIsolation isolation;
    isolation.status = IsolationStatus::random;
    PrintedBrackets printed;
    std::vector<SearchLine> search;
    if (drawsRandomNumbers(formula.evaluated)) {
        search.push_back({"F(X) DRAWS RANDOM NUMBERS (RND): NO SEARCH FOR ROOTS"});
    } else if (!formulaFault) {
        const std::vector<Sample> merged =
            mergedSamples(table, columns, samplesAt(curve.gridPoints));
        std::vector<Finding> findings = findSteps(table, columns, merged, sampleAt, runCommand);
        markUnderflows(findings, preparedFormula);
        if (!formulaFault) {
            isolation = isolateRoots(preparedFormula, from, to);
            printed = printedBrackets(isolation, preparedFormula, from, to);
            nameByProof(findings, isolation, printed, sampleAt, runCommand);
        }
        search = searchLines(findings, formula.shown, curve.decimals);
    }
    std::vector<SearchLine> proof;
    if (!formulaFault) {
        proof = proofLines(isolation, printed, formula.shown, from, to, runCommand);
    }
    if (formulaFault) {
        return reportEvaluationFault(*formulaFault);
    }

    endLine();
    writeLines(tableLines(table, curve.decimals));
    endLine();
    const Plot plot = drawPlot(columns);
    writeLines(plot.lines);
    if (!plot.note.empty()) {
        writeLine(plot.note);
    }
    for (const std::vector<SearchLine>* section : {&search, &proof}) {
        endLine();
        for (const SearchLine& line : *section) {
            writeText(line.finding);
            if (!line.command.empty()) {
                writeText(": ");
                writeUserText(line.command);
            }
            endLine();
        }
    }
    return stopProgram();
}

}  // namespace sixbyte::curveplot
