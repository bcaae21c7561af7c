#include "argument_items.h"
#include "zerofind.h"

namespace sixbyte::zerofind {
namespace {

// Items of the echo line.
enum RootItem : std::size_t { formulaItem, leftItem, rightItem, decimalsItem };

}  // namespace

OrStop<RootArguments> readRootArguments(const Arguments& arguments) {
    const std::string_view decimalsText =
        arguments.size() == 4 ? std::string_view(arguments[3]) : "5";
    const EchoLine echo =
        makeEchoLine(program.texts, {arguments[0], arguments[1], arguments[2], decimalsText});

    const OrStop<Real6> left = readRealItem(echo, leftItem);
    if (left.stopped()) {
        return left.stop();
    }
    const OrStop<Real6> right = readRealItem(echo, rightItem);
    if (right.stopped()) {
        return right.stop();
    }
    if (*left > *right) {
        // The caret stands on the blank between the two initial values.
        return reportArgumentValue("INVALID ORDER", echo, echo.itemColumn[rightItem] - 1);
    }
    const OrStop<std::int32_t> decimals = readWholeItem(echo, decimalsItem);
    if (decimals.stopped()) {
        return decimals.stop();
    }
    // The numbers are checked before the formula is looked at.
    const OrStop<ProgramFormula> formula = prepareFormula(arguments[formulaItem]);
    if (formula.stopped()) {
        return formula.stop();
    }
    return RootArguments{*formula, *left, *right, lowSixteenBits(*decimals)};
}

}  // namespace sixbyte::zerofind
