#include <string>

#include "areacalc.h"
#include "console.h"
#include "screens.h"
#include "stop.h"

namespace sixbyte::areacalc {

const ProgramTexts texts{
    .name = "AREACALC",
    .title = "Integral by Simpson's rule",
    .version = "1.1a",
    .date = "3-Nov-88",
    .bannerForm = BannerForm::dateOnTitleLine,
    .synopsis = " f(x) {lower bound} {upper bound} [intervals] [decimals]",
    .example = " x+ln(x) 1 2.7182818 100 5",
    .fewestArguments = 3,
    .mostArguments = 5,
};

namespace {

// The integral sign (code page 437: top, middle and bottom piece) stands in this column,
// beside the first line of text, with the bounds a above and b below it.
constexpr std::size_t integralColumn = 72;

}  // namespace

Stop showInstructions() {
    endLine();
    writeUsage(texts);
    endLine();
    writeText(std::string(integralColumn - 1, ' '));
    writeLine(
        "\xF4"
        "a");
    writeLine("The program uses Simpson's method for evaluating the definite integral \xB3 f(x)");
    writeText(std::string(integralColumn - 1, ' '));
    writeLine(
        "\xF5"
        "b");
    endLine();
    writeFormulaHelp();
    endLine();
    pauseForKeyboard();
    writeSecondPage(texts);
    return stopProgram();
}

const ProgramDescription<AreaArguments> program{texts, showInstructions, readAreaArguments,
                                                writeAreaReport};

}  // namespace sixbyte::areacalc
