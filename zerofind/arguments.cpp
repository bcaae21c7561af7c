#include "argument_items.h"
#include "root.h"

namespace sixbyte::zerofind {
namespace {

// Items of the echo line.
enum RootItem : std::size_t { formulaItem, leftItem, rightItem, decimalsItem };

}  // namespace

std::optional<RootArguments> readRootArguments(const Arguments& arguments) {
    const std::string_view decimalsText =
        arguments.size() == 4 ? std::string_view(arguments[3]) : "5";
    const EchoLine echo = makeEchoLine({arguments[0], arguments[1], arguments[2], decimalsText});

    const std::optional<Real6> left = readRealItem(echo, leftItem);
    if (!left) {
        return std::nullopt;
    }
    const std::optional<Real6> right = readRealItem(echo, rightItem);
    if (!right) {
        return std::nullopt;
    }
    if (*left > *right) {
        // The caret stands on the blank between the two initial values.
        reportArgumentValue("INVALID ORDER", echo, echo.itemColumn[rightItem] - 1);
        return std::nullopt;
    }
    const std::optional<std::int32_t> decimals = readWholeItem(echo, decimalsItem);
    if (!decimals) {
        return std::nullopt;
    }
    RootArguments root;
    root.left = *left;
    root.right = *right;
    root.decimals = lowSixteenBits(*decimals);
    return root;
}

}  // namespace sixbyte::zerofind
