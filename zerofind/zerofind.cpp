/*
 * Runs a search for arguments already read. It shows the equation, then bisects between the
 * initial values in a fresh context. A faulted search becomes the method's stop before any report
 * is written.
 */
#include "zerofind.h"

#include "console.h"

namespace sixbyte::zerofind {

Stop findRoot(const RootArguments& root) {
    endLine();
    writeText("Solving ");
    writeUserText(root.formula.shown);
    writeLine(" = 0");
    EvaluationContext context;
    const RootSearch search = bisectRoot(context, root.formula.evaluated, root.left, root.right);
    if (search.status == RootStatus::fault) {
        return methodStop(search.fault);
    }
    return writeRootReport(context, root, search);
}

}  // namespace sixbyte::zerofind
