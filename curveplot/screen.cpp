#include "console.h"
#include "curveplot.h"
#include "screens.h"
#include "stop.h"

namespace sixbyte::curveplot {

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
    writeLine("Where f changes sign between two points it writes the ZEROFIND command that");
    writeLine("finds the root there; a pole, or a point where f has no value, is named as");
    writeLine("such. The [steps] may be 1 to 10000; without them the table has 10 steps.");
    endLine();
    writeFormulaHelp();
    endLine();
    writeTerms();
    writeDisclaimer();
    endLine();
    writeAddresses();
    return stopProgram();
}

}  // namespace sixbyte::curveplot
