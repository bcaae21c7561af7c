/*
 * Turns zerofind's 3 or 4 arguments into RootArguments, stopping at the first fault. An echo line
 * of all four items is built first, so a fault in any item can be shown with a caret. The two
 * initial values are then read and their order checked, and only after that the decimals and the
 * formula.
 */
#include "argument_items.h"
#include "zerofind.h"

namespace sixbyte::zerofind {
namespace {

// Items of the echo line.
enum RootItem : std::size_t { formulaItem, leftItem, rightItem, decimalsItem };

}  // namespace

OrStop<RootArguments> readRootArguments(const Arguments& arguments) {
    // Exactly three arguments means no decimals were typed, so the echo line shows "5".
    const std::string_view decimalsText =
        arguments.size() == 4 ? std::string_view(arguments[3]) : "5";
    const EchoLine echo =
        makeEchoLine(program.texts, {arguments[0], arguments[1], arguments[2], decimalsText});

    const OrStop<RealPair> ends = readRealPair(echo, leftItem);
    if (ends.stopped()) {
        return ends.stop();
    }
    // Equal initial values pass here; only a left value above the right one is refused.
    if (ends->first > ends->second) {
        // The caret stands on the blank between the two initial values.
        return reportArgumentValue("INVALID ORDER", echo, echo.itemColumn[rightItem] - 1);
    }
    const OrStop<FormulaReading> rest =
        readDecimalsAndFormula(echo, decimalsItem, arguments[formulaItem]);
    if (rest.stopped()) {
        return rest.stop();
    }
    return RootArguments{rest->formula, ends->first, ends->second, rest->decimals};
}

}  // namespace sixbyte::zerofind
