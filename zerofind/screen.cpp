/*
 * Holds zerofind's fixed texts: name, banner form, synopsis, example and the range of 3 to 4
 * arguments. It also holds the instructions screen. It joins both with readRootArguments and
 * findRoot into the program description that the shared runner works from.
 */
#include "console.h"
#include "screens.h"
#include "stop.h"
#include "zerofind.h"

namespace sixbyte::zerofind {

const ProgramTexts texts{
    .name = "ZEROFIND",
    .title = "Root by bisection",
    .version = "1.1a",
    .date = "3-Nov-88",
    .bannerForm = BannerForm::dateOnTitleLine,
    .synopsis = " f(x) {initial value left} {initial value right} [decimals]",
    .example = " x^2-7*x+5 0 5 5",
    .fewestArguments = 3,
    .mostArguments = 4,
};

// The usage and the method's text come first, then the formula help. After a keyboard pause comes
// the second page, and the program stops without searching.
Stop showInstructions() {
    endLine();
    writeUsage(texts);
    endLine();
    writeLine("The program uses the bisection method for finding a root of f(x) = 0 between");
    writeLine("the initial values. For the theory see any good text-book on numerical");
    writeLine("analysis. To find the suitable initial values, first draw the function, e.g.");
    writeLine("with CRV.EXE available in NUMKITxx.ZIP.");
    endLine();
    writeFormulaHelp();
    pauseForKeyboard();
    writeSecondPage(texts);
    return stopProgram();
}

const ProgramDescription<RootArguments> program{texts, showInstructions, readRootArguments,
                                                findRoot};

}  // namespace sixbyte::zerofind
