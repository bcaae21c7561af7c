// The proof's brackets printed outward and apart, and the verdict on a root's command.
#include "proof.h"

#include <algorithm>
#include <optional>

#include "methods.h"
#include "numtext.h"

namespace sixbyte::curveplot {
namespace {

constexpr int fewestDigits = 1;
constexpr int mostDigits = 13;

// zerofind's search stops where |f| is below 1E-15: 10^valueStop.
constexpr int valueStop = -15;
// The largest power of ten a scaled command multiplies f by: 1E38 is the largest constant.
constexpr int mostScale = 38;

// Where a bracket's printed ends may go: the inner span they must hold, the limits they must
// keep within (strictly, where a neighbouring bracket lies beyond), and for an exact root the
// side that is the point itself.
struct Room {
    Real6 inner;  // the low end: at or below this; the high end: at or above
    Real6 limit;
    bool strict = false;
};

// The decimal with the fewest digits on the outer side of room.inner, within room.limit;
// up: the high end.
std::optional<Decimal> fewestOutward(const Room& room, bool up) {
    for (int count = fewestDigits; count <= mostDigits; ++count) {
        const Decimal end = roundedDecimal(room.inner, count, up);
        const int order = compareDecimal(end, room.limit);
        if (up ? (order < 0 || (order == 0 && !room.strict))
               : (order > 0 || (order == 0 && !room.strict))) {
            return end;
        }
    }
    return std::nullopt;
}

// The decimal with the fewest digits strictly beyond the exact point p, within room.limit:
// an end of an exact root's command. room.inner is p; the limit rounded towards it.
std::optional<Decimal> fewestBeyond(const Room& room, bool up) {
    for (int count = fewestDigits; count <= mostDigits; ++count) {
        const Decimal end = roundedDecimal(room.limit, count, !up);
        const int beyond = compareDecimal(end, room.inner);
        const int within = compareDecimal(end, room.limit);
        if (up ? beyond > 0 && (within < 0 || (within == 0 && !room.strict))
               : beyond < 0 && (within > 0 || (within == 0 && !room.strict))) {
            return end;
        }
    }
    return std::nullopt;
}

// (a + b) / 2 as the plot's points take it.
Real6 between(Real6 a, Real6 b) { return midpoint(a, b); }

// The printed ends of one bracket, within the rooms on either side.
PrintedBracket printedOne(const RootBracket& bracket, const Room& low, const Room& high) {
    const PrintedBracket fallback{roundedDecimal(low.inner, mostDigits, false),
                                  roundedDecimal(high.inner, mostDigits, true)};
    if (bracket.exact) {
        const Decimal point = shortestDecimal(bracket.rootLow);
        if (compareDecimal(point, bracket.rootLow) != 0) {
            return fallback;
        }
        // Around the point where there is room on both sides (the search halves its way to
        // it); else from the point to the side with room.
        const std::optional<Decimal> below = fewestBeyond(low, false);
        const std::optional<Decimal> above = fewestBeyond(high, true);
        return {below.value_or(point), above.value_or(point)};
    }
    return {fewestOutward(low, false).value_or(fallback.first),
            fewestOutward(high, true).value_or(fallback.second)};
}

}  // namespace

PrintedBrackets printedBrackets(const RootIsolation& isolation, Real6 from, Real6 to) {
    PrintedBrackets printed;
    const std::vector<RootBracket>& brackets = isolation.brackets;
    const Real6Result range = subtract(to, from);
    const Real6 gridStep =
        range.ok() ? multiply(range.value, makeReal6(false, real6Bias - 12, real6HiddenBit)).value
                   : to;
    for (std::size_t i = 0; i < brackets.size(); ++i) {
        const RootBracket& bracket = brackets[i];
        const bool root = bracket.status == BracketStatus::unique;
        const bool first = i == 0;
        const bool last = i + 1 == brackets.size();
        // Each end may grow into half of the root-free gap beside it, or to the range's end,
        // by at most a grid step (2^-12 of the range) beyond a root's narrowed bracket, or the
        // bracket's width beyond any other: the fewest digits do not blur where it is.
        const Real6 innerLow = root ? bracket.rootLow : bracket.low;
        const Real6 innerHigh = root ? bracket.rootHigh : bracket.high;
        const Real6Result width = subtract(bracket.high, bracket.low);
        const Real6 growth = !root && width.ok() && width.value > gridStep ? width.value : gridStep;
        const Real6Result lowest = subtract(innerLow, growth);
        const Real6Result highest = add(innerHigh, growth);
        Room low{innerLow, first ? from : between(brackets[i - 1].high, bracket.low), !first};
        Room high{innerHigh, last ? to : between(bracket.high, brackets[i + 1].low), !last};
        if (lowest.ok() && low.limit < lowest.value) {
            low = {innerLow, lowest.value, false};
        }
        if (highest.ok() && highest.value < high.limit) {
            high = {innerHigh, highest.value, false};
        }
        PrintedBracket chosen = printedOne(bracket, low, high);
        // A bracket not decided at the range's end: the range's end as it was typed.
        if (!root && first && bracket.low == from) {
            chosen.first = shortestDecimal(from);
        }
        if (!root && last && bracket.high == to) {
            chosen.second = shortestDecimal(to);
        }
        printed.push_back(chosen);
    }
    return printed;
}

std::string_view undecidedText(UndecidedReason reason) {
    switch (reason) {
    case UndecidedReason::none:
    case UndecidedReason::touching:
        break;
    case UndecidedReason::pole:
        return "A POLE: NO BOUND ON |F(X)|";
    case UndecidedReason::jump:
        return "A JUMP OF INT, FRAC OR FACT";
    case UndecidedReason::division:
        return "A DIVISOR REACHES 0 WITH ITS DIVIDEND";
    case UndecidedReason::noValue:
        return "F(X) HAS NO VALUE AT SOME POINTS";
    case UndecidedReason::overflow:
        return "F(X) MAY LEAVE THE RANGE OF NUMBERS";
    case UndecidedReason::rangeEnd:
        return "F(X) IS NEAR 0 AT AN END OF THE RANGE";
    case UndecidedReason::unread:
        return "X OF THIS SIGN IS NOT READ AS ONE FUNCTION";
    case UndecidedReason::budget:
        return "THE PROOF'S WORK RAN OUT";
    }
    return "F(X) REACHES 0 WITHOUT A PROVEN SIGN CHANGE (A TOUCHING ROOT, OR ROOTS CLOSER "
           "THAN NEIGHBOURING NUMBERS)";
}

std::string shellWord(std::string_view formula) {
    std::string word = "'";
    for (const char c : formula) {
        if (c == '\'') {
            word += "'\\''";
        } else {
            word += c;
        }
    }
    word += '\'';
    return word;
}

RootCommand rootCommand(const RootBracket& bracket, const PrintedBracket& printed,
                        std::string_view shown, const RunCommand& runCommand) {
    static const Real6 precision = rootIntervalTolerance();
    const Real6 low = readDecimal(printed.first);
    const Real6 high = readDecimal(printed.second);
    // The root's bracket widened by zerofind's 1E-10: where its search may end.
    const Real6Result nearLow = subtract(bracket.rootLow, precision);
    const Real6Result nearHigh = add(bracket.rootHigh, precision);
    const auto words = [&](int scale) {
        const std::string formula =
            scale == 0 ? std::string(shown)
                       : "1E" + std::to_string(scale) + "*(" + std::string(shown) + ")";
        return "zerofind " + shellWord(formula) + " " + decimalText(printed.first) + " " +
               decimalText(printed.second);
    };
    const auto ends = [&](const CommandRun& run) {
        const Real6 root = run.search.root;
        return run.search.status == RootStatus::found && low <= root && root <= high &&
               (!nearLow.ok() || nearLow.value <= root) &&
               (!nearHigh.ok() || root <= nearHigh.value);
    };
    const CommandRun run = runCommand(0, low, high);
    if (ends(run)) {
        return {CommandVerdict::finds, words(0)};
    }
    if (run.search.status == RootStatus::noRootFound && widelySpaced(bracket.rootHigh)) {
        return {CommandVerdict::spacing, {}};
    }
    if (run.search.status != RootStatus::found) {
        return {CommandVerdict::fault, {}};
    }
    const Sample& at = run.atRoot;
    if (!at.defined() || !(absolute(at.value) < powerOfTen(valueStop))) {
        return {CommandVerdict::elsewhere, {}};
    }
    // Stopped by its value test: f times the power of ten that brings the larger of |f| at
    // the bounds to 1 or more (f at the bounds as the search that stopped saw them).
    if (!run.atLow.defined() || !run.atHigh.defined()) {
        return {CommandVerdict::tiny, {}};
    }
    const Real6 larger = std::max(absolute(run.atLow.value), absolute(run.atHigh.value));
    int scale = 0;
    while (scale < mostScale && !isZero(larger) && larger < powerOfTen(-scale)) {
        ++scale;
    }
    if (scale > 0 && larger >= powerOfTen(-scale) && ends(runCommand(scale, low, high))) {
        return {CommandVerdict::scaled, words(scale)};
    }
    return {CommandVerdict::tiny, {}};
}

std::string_view verdictText(CommandVerdict verdict) {
    switch (verdict) {
    case CommandVerdict::finds:
    case CommandVerdict::scaled:
        break;
    case CommandVerdict::tiny:
        return "|F(X)| STAYS BELOW 1E-15 NEAR THE ROOT";
    case CommandVerdict::spacing:
        return "NEIGHBOURING NUMBERS HERE LIE MORE THAN 1E-10 APART";
    case CommandVerdict::elsewhere:
        return "ITS SEARCH WOULD END AWAY FROM THE ROOT";
    case CommandVerdict::fault:
        return "ITS SEARCH WOULD END WITHOUT A ROOT";
    }
    return "";
}

}  // namespace sixbyte::curveplot
