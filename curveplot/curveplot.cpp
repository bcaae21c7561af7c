#include "curveplot.h"

#include "console.h"
#include "curve.h"
#include "formula_program.h"

namespace sixbyte::curveplot {
namespace {

// The table's word for a point where f has no value; none for a fault of the formula itself
// (its text, its length, its nesting), which no other point would escape.
PointFault pointFault(FaultCause cause) {
    switch (cause) {
    case FaultCause::divisionByZero:
        return PointFault::divisionByZero;
    case FaultCause::domain:
        return PointFault::undefined;
    case FaultCause::overflow:
        return PointFault::overflow;
    case FaultCause::none:
    case FaultCause::nesting:
    case FaultCause::syntax:
    case FaultCause::tooLong:
        break;
    }
    return PointFault::none;
}

// f at x, or the reason why it has none there. A fault of the formula itself ends the
// program after its report.
Sample sampleOf(EvaluationContext& context, std::string_view formula, Real6 x) {
    const PointValue point = evaluatePoint(context, formula, x);
    if (point.ok()) {
        return {x, point.value, PointFault::none};
    }
    const PointFault fault = pointFault(point.fault.cause);
    if (fault == PointFault::none) {
        reportEvaluationFault(point.fault);
    }
    return {x, real6Zero, fault};
}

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

void run(const Arguments& arguments) {
    startProgram(texts, arguments, showInstructions);
    // Number arguments are checked before the formula is looked at.
    CurveReading reading = readCurveArguments(arguments);
    if (reading.failed) {
        parameterError(texts);
    }
    const CurveArguments& curve = reading.curve;
    const ProgramFormula formula = prepareFormula(arguments[0]);
    endLine();
    writeText("F(X) = ");
    writeUserLine(formula.shown);

    // Every value is found before anything more is written, so that a fault of the formula is
    // reported right under it, as zerofind reports it.
    EvaluationContext context;
    const SampleAt sampleAt = [&](Real6 x) {
        return sampleOf(context, formula.evaluated, x);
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
    std::vector<SearchLine> search;
    if (drawsRandomNumbers(formula.evaluated)) {
        search.push_back({"F(X) DRAWS RANDOM NUMBERS (RND): NO SEARCH FOR ROOTS"});
    } else {
        // A printed command starts a zerofind process: its own search in a fresh context,
        // then f at the root for its report.
        const RunCommand runCommand = [&](Real6 low, Real6 high) {
            EvaluationContext fresh;
            CommandRun run{bisectRoot(fresh, formula.evaluated, low, high)};
            run.atRoot = sampleOf(fresh, formula.evaluated, run.search.root);
            run.atLow = sampleOf(fresh, formula.evaluated, low);
            run.atHigh = sampleOf(fresh, formula.evaluated, high);
            return run;
        };
        const std::vector<Sample> merged =
            mergedSamples(table, columns, samplesAt(curve.gridPoints));
        search = searchLines(findSteps(table, columns, merged, sampleAt, runCommand), formula.shown,
                             curve.decimals);
    }

    endLine();
    writeLines(tableLines(table, curve.decimals));
    endLine();
    const Plot plot = drawPlot(columns);
    writeLines(plot.lines);
    if (!plot.note.empty()) {
        writeLine(plot.note);
    }
    endLine();
    for (const SearchLine& line : search) {
        writeText(line.finding);
        if (!line.command.empty()) {
            writeText(": ");
            writeUserText(line.command);
        }
        endLine();
    }
}

}  // namespace sixbyte::curveplot
