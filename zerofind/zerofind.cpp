#include "zerofind.h"

#include "console.h"
#include "formula_program.h"
#include "root.h"
#include "stop.h"

namespace sixbyte::zerofind {

Stop run(const Arguments& arguments) {
    if (const std::optional<Stop> stop = startProgram(texts, arguments, showInstructions)) {
        return *stop;
    }
    // Number arguments are checked before the formula is looked at.
    std::optional<RootArguments> root = readRootArguments(arguments);
    if (!root) {
        return parameterError(texts);
    }
    const OrStop<ProgramFormula> formula = prepareFormula(arguments[0]);
    if (formula.stopped()) {
        return formula.stop();
    }
    root->formula = *formula;
    endLine();
    writeText("Solving ");
    writeUserText(root->formula.shown);
    writeLine(" = 0");
    EvaluationContext context;
    const OrStop<RootSearch> search =
        searchRoot(context, root->formula.evaluated, root->left, root->right);
    if (search.stopped()) {
        return search.stop();
    }
    return writeRootReport(context, *root, *search);
}

}  // namespace sixbyte::zerofind
