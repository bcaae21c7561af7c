#include "zerofind.h"

#include "console.h"
#include "formula.h"
#include "root.h"
#include "stop.h"

namespace sixbyte::zerofind {

void run(const Arguments& arguments) {
    startProgram(texts, arguments, showInstructions);
    // Number arguments are checked before the formula is looked at.
    RootReading reading = readRootArguments(arguments);
    if (reading.failed) {
        parameterError(texts);
    }
    RootArguments& root = reading.root;
    if (checkFormula(arguments[0])) {
        stopProgram();
    }
    root.formula = toUpperCase(arguments[0]);
    endLine();
    writeText("Solving ");
    writeUserText(root.formula);
    writeLine(" = 0");
    root.formula = completeLeadingMinus(root.formula);
    writeRootReport(root, searchRoot(root.formula, root.left, root.right));
}

}  // namespace sixbyte::zerofind
