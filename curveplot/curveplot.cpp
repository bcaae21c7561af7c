#include "curveplot.h"
#include "console.h"
#include "formula_program.h"
#include "proof.h"

namespace sixbyte::curveplot {
namespace {

// The program's own lines: the table, the plot with its code page 437 frame, the plot's note.
void writeLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        writeLine(line);
    }
}

// The widest line with a zerofind command on it.
constexpr std::size_t lineColumns = 80;

// The last section's lines; a command too long to follow its finding goes on its own line.
void writeSearchLines(const std::vector<FindingLine>& lines) {
    for (const FindingLine& line : lines) {
        writeText(line.finding);
        if (!line.command.empty()) {
            if (line.finding.size() + 2 + line.command.size() > lineColumns) {
                writeText(":");
                endLine();
                writeText("  ");
            } else {
                writeText(": ");
            }
            writeUserText(line.command);
        }
        endLine();
    }
}

}  // namespace

Stop plotCurve(const CurveArguments& curve) {
    endLine();
    writeText("F(X) = ");
    writeUserLine(curve.formula.shown);

    const CurveFindings found = curveFindings(curve);
    if (found.fault) {
        return reportEvaluationFault(*found.fault);
    }

    endLine();
    writeLines(tableLines(found.table, curve.decimals));
    endLine();
    const Plot plot = drawPlot(found.columns);
    writeLines(plot.lines);
    if (!plot.note.empty()) {
        writeLine(plot.note);
    }
    endLine();
    writeSearchLines(found.lines);
    return stopProgram();
}

}  // namespace sixbyte::curveplot
