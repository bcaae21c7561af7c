/*
 * Sets up the program's fixed texts, its instructions screen and the description that ties them to
 * the argument reader and plotCurve. showInstructions writes the usage, a short account of the
 * table, plot and last section, the formula help and the closing texts, then ends through
 * stopProgram.
 */
#include "console.h"
#include "curveplot.h"
#include "screens.h"
#include "stop.h"

namespace sixbyte::curveplot {

// Three to five arguments: f(x), from and to are required, and steps and decimals may be left off,
// as the synopsis shows.
const ProgramTexts texts{
    .name = "CURVEPLOT",
    .title = "Table and plot of f(x)",
    .version = "1.0a",
    .date = "5-Nov-88",
    .bannerForm = BannerForm::dateOnTitleLine,
    .synopsis = " f(x) {from} {to} [steps] [decimals]",
    .example = " x^2-7*x+5 0 10 10 5",
    .fewestArguments = 3,
    .mostArguments = 5,
};

Stop showInstructions() {
    endLine();
    writeUsage(texts);
    endLine();
    writeLine("The program tabulates f(x) at equal steps from {from} to {to} and plots it.");
    writeLine("Then it lists each root, pole, jump, zero run and gap once, in x order. A");
    writeLine("proof over the real numbers decides what it can: EXACTLY ONE ROOT, with the");
    writeLine("ZEROFIND command that finds it, or NO ROOT at a jump or pole; the rest is NOT");
    writeLine("DECIDED, with the reason and what the six-byte values show on a grid of 4096");
    writeLine("steps. The [steps] may be 1 to 10000; without them the table has 10 steps.");
    endLine();
    writeFormulaHelp();
    endLine();
    writeTerms();
    writeDisclaimer();
    endLine();
    writeAddresses();
    return stopProgram();
}

const ProgramDescription<CurveArguments> program{texts, showInstructions, readCurveArguments,
                                                 plotCurve};

}  // namespace sixbyte::curveplot
