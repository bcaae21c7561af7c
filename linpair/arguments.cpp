#include <array>
#include <string>

#include "argument_items.h"
#include "linpair.h"
#include "numtext.h"

namespace sixbyte::linpair {
namespace {

constexpr std::size_t coefficientCount = 6;
constexpr std::size_t decimalsItem = coefficientCount;  // the seventh item, 0-based
constexpr std::string_view defaultDecimals = "5";

}  // namespace

OrStop<PairArguments> readPairArguments(const Arguments& arguments) {
    std::array<std::string, coefficientCount + 1> items;
    for (std::size_t k = 0; k < coefficientCount; ++k) {
        items[k] = completeLeadingPoint(arguments[k]);
    }
    items[decimalsItem] =
        arguments.size() > decimalsItem ? arguments[decimalsItem] : std::string(defaultDecimals);

    // The echo line shows the texts as they are read (completed, with the default decimals),
    // so the caret stands under the very character that reading refused.
    const EchoLine echo = makeEchoLine(
        program.texts, {items[0], items[1], items[2], items[3], items[4], items[5], items[6]});

    std::array<Real6, coefficientCount> coefficients;
    for (std::size_t k = 0; k < coefficientCount; ++k) {
        const OrStop<Real6> coefficient = readRealItem(echo, k);
        if (coefficient.stopped()) {
            return coefficient.stop();
        }
        coefficients[k] = *coefficient;
    }
    const OrStop<std::int32_t> decimals = readWholeItem(echo, decimalsItem);
    if (decimals.stopped()) {
        return decimals.stop();
    }
    return PairArguments{{coefficients[0], coefficients[1], coefficients[2], coefficients[3],
                          coefficients[4], coefficients[5]},
                         lowSixteenBits(*decimals)};
}

}  // namespace sixbyte::linpair
