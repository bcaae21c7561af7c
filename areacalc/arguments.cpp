/*
 * Reads and checks areacalc's number arguments, then its decimals and formula, into an
 * AreaArguments. Missing intervals and decimals become the texts "100" and "5" before the echo
 * line is built, so carets can point at those defaults too. Each check returns the stop of its
 * first fault, and the arguments after it are not read.
 */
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
    // One column serves all three interval checks below.
    const int intervalsColumn = echo.itemColumn[intervalsItem];

    const OrStop<RealPair> bounds = readRealPair(echo, lowerItem);
    if (bounds.stopped()) {
        return bounds.stop();
    }
    // Equal bounds are refused as well as reversed ones.
    if (bounds->first >= bounds->second) {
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
    // Simpson's rule works on pairs of intervals: 101 is refused, 100 passes.
    if (*intervals % 2 != 0) {
        return reportArgumentValue("ODD NUMBER OF INTERVALS", echo, intervalsColumn);
    }
    const OrStop<FormulaReading> rest =
        readDecimalsAndFormula(echo, decimalsItem, arguments[formulaItem]);
    if (rest.stopped()) {
        return rest.stop();
    }
    // The narrowing cast keeps the value, since the checks above leave 2 to 10000.
    return AreaArguments{rest->formula, bounds->first, bounds->second,
                         static_cast<std::int16_t>(*intervals), rest->decimals};
}

}  // namespace sixbyte::areacalc
