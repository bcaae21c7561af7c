#include "areacalc.h"
#include "argument_items.h"

namespace sixbyte::areacalc {
namespace {

// Items of the echo line.
enum AreaItem : std::size_t { formulaItem, lowerItem, upperItem, intervalsItem, decimalsItem };

}  // namespace

OrStop<AreaArguments> readAreaArguments(const Arguments& arguments) {
    const std::string_view intervalsText =
        arguments.size() >= 4 ? std::string_view(arguments[3]) : "100";
    const std::string_view decimalsText =
        arguments.size() == 5 ? std::string_view(arguments[4]) : "5";
    const EchoLine echo = makeEchoLine(
        program.texts, {arguments[0], arguments[1], arguments[2], intervalsText, decimalsText});
    const int intervalsColumn = echo.itemColumn[intervalsItem];

    const OrStop<Real6> lower = readRealItem(echo, lowerItem);
    if (lower.stopped()) {
        return lower.stop();
    }
    const OrStop<Real6> upper = readRealItem(echo, upperItem);
    if (upper.stopped()) {
        return upper.stop();
    }
    if (*lower >= *upper) {
        // The caret stands on the blank between the two bounds.
        return reportArgumentValue("UPPER BOUND MUST BE GREATER THAN THE LOWER BOUND", echo,
                                   echo.itemColumn[upperItem] - 1);
    }
    const OrStop<std::int32_t> intervals = readWholeItem(echo, intervalsItem);
    if (intervals.stopped()) {
        return intervals.stop();
    }
    // The limits are tested on the full 32-bit value read.
    if (*intervals <= 0) {
        return reportArgumentValue("NON-POSITIVE NUMBER OF INTERVALS", echo, intervalsColumn);
    }
    if (*intervals > maxIntervals) {
        return reportArgumentValue("THE NUMBER OF INTERVALS IS TOO LARGE", echo, intervalsColumn);
    }
    if (*intervals % 2 != 0) {
        return reportArgumentValue("ODD NUMBER OF INTERVALS", echo, intervalsColumn);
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
    return AreaArguments{*formula, *lower, *upper, static_cast<std::int16_t>(*intervals),
                         lowSixteenBits(*decimals)};
}

}  // namespace sixbyte::areacalc
