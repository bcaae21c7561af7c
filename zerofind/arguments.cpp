#include "echo.h"
#include "numtext.h"
#include "root.h"

namespace sixbyte::zerofind {
namespace {

// Items of the echo line.
enum RootItem : std::size_t { formulaItem, leftItem, rightItem, decimalsItem };

RootReading failed(RootReading reading) {
    reading.failed = true;
    return reading;
}

}  // namespace

RootReading readRootArguments(const Arguments& arguments) {
    RootReading reading;
    const std::string_view leftText = arguments[1];
    const std::string_view rightText = arguments[2];
    const std::string_view decimalsText = arguments.size() == 4 ? std::string_view(arguments[3]) : "5";
    const EchoLine echo = makeEchoLine({arguments[0], leftText, rightText, decimalsText});

    const ReadRealResult left = readTypedReal(leftText);
    if (left.faultPosition != 0) {
        reportArgumentSyntax(echo, echoColumn(echo, leftItem, left.faultPosition));
        return failed(reading);
    }
    const ReadRealResult right = readTypedReal(rightText);
    if (right.faultPosition != 0) {
        reportArgumentSyntax(echo, echoColumn(echo, rightItem, right.faultPosition));
        return failed(reading);
    }
    if (left.value > right.value) {
        // The caret stands on the blank between the two initial values.
        reportArgumentValue("INVALID ORDER", echo, echo.itemColumn[rightItem] - 1);
        return failed(reading);
    }
    const ReadWholeResult decimals = readWholeNumber(decimalsText);
    if (decimals.faultPosition != 0) {
        reportArgumentSyntax(echo, echoColumn(echo, decimalsItem, decimals.faultPosition));
        return failed(reading);
    }
    reading.root.left = left.value;
    reading.root.right = right.value;
    reading.root.decimals = lowSixteenBits(decimals.value);
    return reading;
}

}  // namespace sixbyte::zerofind
