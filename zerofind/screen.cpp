#include "console.h"
#include "screens.h"
#include "stop.h"
#include "zerofind.h"

namespace sixbyte::zerofind {

namespace {

Stop showInstructions();

}  // namespace

const ProgramDescription<RootArguments> program{
    .texts =
        {
            .name = "ZEROFIND",
            .title = "Root by bisection",
            .version = "1.1a",
            .date = "3-Nov-88",
            .bannerForm = BannerForm::dateOnTitleLine,
            .synopsis = " f(x) {initial value left} {initial value right} [decimals]",
            .example = " x^2-7*x+5 0 5 5",
            .fewestArguments = 3,
            .mostArguments = 4,
        },
    .showInstructions = showInstructions,
    .readArguments = readRootArguments,
    .work = findRoot,
};

namespace {

Stop showInstructions() {
    endLine();
    writeUsage(program.texts);
    endLine();
    writeLine("The program uses the bisection method for finding a root of f(x) = 0 between");
    writeLine("the initial values. For the theory see any good text-book on numerical");
    writeLine("analysis. To find the suitable initial values, first draw the function, e.g.");
    writeLine("with CRV.EXE available in NUMKITxx.ZIP.");
    endLine();
    writeFormulaHelp();
    pauseForKeyboard();
    writeSecondPage(program.texts);
    return stopProgram();
}

}  // namespace

}  // namespace sixbyte::zerofind
