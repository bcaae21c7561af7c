/*
 * Writes zerofind's result after a search that ended without a fault, choosing the text by the
 * search status. Values are re-evaluated for the report, so it uses the caller's evaluation
 * context. If such an evaluation fails, its stop ends the program.
 */
#include "console.h"
#include "formula_program.h"
#include "numtext.h"
#include "stop.h"
#include "zerofind.h"

namespace sixbyte::zerofind {

Stop writeRootReport(EvaluationContext& context, const RootArguments& root,
                     const RootSearch& search) {
    // The width follows the chosen decimals and is used for X and for the two initial values.
    const std::int16_t width = resultWidth(root.decimals);
    endLine();
    switch (search.status) {
    case RootStatus::found: {
        writeResultLine("X = ", search.root, width, root.decimals);
        endLine();
        writeText("F(");
        // The root is written again in exponential form so that F(X) shows it in full, whatever
        // the decimals.
        writeReal(search.root, elevenDigitWidth, exponentialForm);
        writeText(") = ");
        // f is evaluated again here rather than taken from the search; if it fails, the lines
        // already written stay and the report ends with that stop.
        const OrStop<Real6> value = valueAt(context, root.formula.evaluated, search.root);
        if (value.stopped()) {
            return value.stop();
        }
        writeReal(*value, elevenDigitWidth, exponentialForm);
        endLine();
        writeLine("NUMBER OF ITERATIONS = " + wholeNumberText(search.iterations, 0));
        break;
    }
    case RootStatus::sameSign:
        writeLine("THE INITIAL VALUES PRODUCE THE SAME SIGN");
        // Left first, then right, each with f's value there, in the arguments' decimals.
        for (const Real6 end : {root.left, root.right}) {
            writeText(" F(");
            writeReal(end, width, root.decimals);
            writeText(") = ");
            const OrStop<Real6> value = valueAt(context, root.formula.evaluated, end);
            if (value.stopped()) {
                return value.stop();
            }
            writeReal(*value, width, root.decimals);
            endLine();
        }
        writeLine("In the bisection method the initial values must not be located on the same");
        writeLine("side of the root. And there should not be multiple roots between the initial");
        writeLine("values, since only one can then be found. It is advisable to draw the function");
        writeLine("first, e.g. with CRV.EXE, or tabulate it with CRV.EXE (both available in");
        writeLine("NUMKITxx.ZIP).");
        break;
    case RootStatus::noRootFound:
        writeLine("NO ROOT FOUND");
        writeLine("NUMBER OF ITERATIONS = " + wholeNumberText(search.iterations, 0));
        break;
    case RootStatus::fault:
        break;  // findRoot gave the stop instead
    }
    return stopProgram();
}

}  // namespace sixbyte::zerofind
