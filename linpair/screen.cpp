/*
 * Holds LINPAIR's texts and its ProgramDescription, which joins the texts, the instruction page,
 * readPairArguments and solveAndReport for the program frame.
 */
#include "console.h"
#include "linpair.h"
#include "screens.h"
#include "stop.h"

namespace sixbyte::linpair {

const ProgramTexts texts{
    .name = "LINPAIR",
    .title = "Pair of linear equations",
    .version = "1.1a",
    .date = "2-Nov-88",
    .bannerForm = BannerForm::dateOnContactLine,
    .synopsis = " a1 b1 c1 a2 b2 c2 [decimals]",
    .example = " 5 5 400 200 300 2100 5",
    .fewestArguments = 6,
    .mostArguments = 7,
};

// This page is shown for a lone "?". It ends with the program's normal stop.
Stop showInstructions() {
    endLine();
    writeLine("The program solves simultaneous equations of two variables.");
    writeLine("  a1*x1 + b1*x2 = c1         e.g.    5X1 +   5X2 =  400");
    writeLine("  a2*x1 + b2*x2 = c2               200X1 + 300X2 = 2100");
    writeUsage(texts);
    writeLine("The parameter in the brackets [] are optional.");
    writeLine("By giving -1 as [decimals] you get the exponential representation.");
    endLine();
    writeTerms();
    writeDisclaimer();
    endLine();
    writeAddresses();
    return stopProgram();
}

const ProgramDescription<PairArguments> program{texts, showInstructions, readPairArguments,
                                                solveAndReport};

}  // namespace sixbyte::linpair
