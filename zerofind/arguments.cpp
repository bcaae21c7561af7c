#include "echo.h"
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
    const std::string_view decimalsText = arguments.size() == 4 ? std::string_view(arguments[3]) : "5";
    const EchoLine echo = makeEchoLine({arguments[0], arguments[1], arguments[2], decimalsText});

    const std::optional<Real6> left = readRealItem(echo, leftItem);
    if (!left) {
        return failed(reading);
    }
    const std::optional<Real6> right = readRealItem(echo, rightItem);
    if (!right) {
        return failed(reading);
    }
    if (*left > *right) {
        // The caret stands on the blank between the two initial values.
        reportArgumentValue("INVALID ORDER", echo, echo.itemColumn[rightItem] - 1);
        return failed(reading);
    }
    const std::optional<std::int32_t> decimals = readWholeItem(echo, decimalsItem);
    if (!decimals) {
        return failed(reading);
    }
    reading.root.left = *left;
    reading.root.right = *right;
    reading.root.decimals = lowSixteenBits(*decimals);
    return reading;
}

}  // namespace sixbyte::zerofind
