#include "zerofind.h"

#include "console.h"
#include "formula_program.h"
#include "root.h"
#include "stop.h"

namespace sixbyte::zerofind {

void run(const Arguments& arguments) {
    startProgram(texts, arguments, showInstructions);
    // Number arguments are checked before the formula is looked at.
    std::optional<RootArguments> root = readRootArguments(arguments);
    if (!root) {
        parameterError(texts);
    }
    root->formula = prepareFormula(arguments[0]);
    endLine();
    writeText("Solving ");
    writeUserText(root->formula.shown);
    writeLine(" = 0");
    EvaluationContext context;
    writeRootReport(context, *root,
                    searchRoot(context, root->formula.evaluated, root->left, root->right));
}

}  // namespace sixbyte::zerofind
