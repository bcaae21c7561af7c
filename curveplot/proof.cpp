// The proof section: the brackets of isolateRoots, printed outward and apart, in the
// program's words.
#include "proof.h"

#include <algorithm>
#include <optional>

#include "interval.h"
#include "numtext.h"

namespace sixbyte::curveplot {
namespace {

constexpr int fewestDigits = 1;
constexpr int usualDigits = 11;
constexpr int mostDigits = 13;
// Magnitudes from 10^smallestFixed to below 10^firstExponential are written in the fixed form.
constexpr int smallestFixed = -6;
constexpr int firstExponential = 12;

Interval boundInterval(const ProofBound& bound) {
    const Interval magnitude = decimalInterval(bound.digits, bound.power);
    return bound.negative ? intervalNegate(magnitude) : magnitude;
}

// |x| rounded to count significant digits, away from zero (up) or toward it: the nearest such
// decimal proven to lie on that side of |x|.
ProofBound roundedMagnitude(Real6 magnitude, int count, bool up) {
    if (isZero(magnitude)) {
        return {};
    }
    // The 11 digits of the exponential form, within half a unit of their last place.
    const RealTextForm form = realTextForm(magnitude, elevenDigitWidth, exponentialForm);
    const int power = form.shownPower + usualDigits - count;
    std::uint64_t digits = form.shownDigits;
    for (int i = count; i < usualDigits; ++i) {
        digits /= 10;
    }
    for (int i = usualDigits; i < count; ++i) {
        digits *= 10;
    }
    // Proven on the asked side of the magnitude.
    const auto holds = [&](std::uint64_t candidate) {
        const Interval value = decimalInterval(candidate, power);
        return value.bounded && (up ? value.low >= magnitude : value.high <= magnitude);
    };
    constexpr int mostSteps = 400;
    if (up) {
        for (int i = 0; i < mostSteps && !holds(digits); ++i) {
            ++digits;
        }
        for (int i = 0; i < mostSteps && digits > 0 && holds(digits - 1); ++i) {
            --digits;
        }
    } else {
        for (int i = 0; i < mostSteps && digits > 0 && !holds(digits); ++i) {
            --digits;
        }
        for (int i = 0; i < mostSteps && holds(digits + 1); ++i) {
            ++digits;
        }
    }
    return {false, digits, power};
}

// x rounded to count digits, down or up.
ProofBound rounded(Real6 x, int count, bool up) {
    const bool negative = x.negative != 0 && !isZero(x);
    ProofBound bound = roundedMagnitude(absolute(x), count, negative ? !up : up);
    bound.negative = negative && bound.digits != 0;
    return bound;
}

// Whether no root lies in [low, high] (outside the range that was isolated).
bool provenRootFree(const PreparedFormula& formula, Real6 low, Real6 high) {
    if (!(low < high)) {
        return true;
    }
    const RootIsolation strip = isolateRoots(formula, low, high);
    return strip.status == IsolationStatus::proven && strip.restRootFree &&
           strip.brackets.empty();
}

Real6 middle(Real6 a, Real6 b) {
    const Real6Result sum = add(a, b);
    if (sum.ok()) {
        return divide(sum.value, wholeToReal(2)).value;
    }
    return add(divide(a, wholeToReal(2)).value, divide(b, wholeToReal(2)).value).value;
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string proofBoundText(const ProofBound& bound) {
    std::uint64_t digits = bound.digits;
    int power = bound.power;
    if (digits == 0) {
        return "0";
    }
    while (digits % 10 == 0) {
        digits /= 10;
        ++power;
    }
    const std::string shown = std::to_string(digits);
    const int exponent = static_cast<int>(shown.size()) - 1 + power;
    std::string text = bound.negative ? "-" : "";
    if (exponent >= smallestFixed && exponent < firstExponential) {
        if (power >= 0) {
            return text + shown + std::string(static_cast<std::size_t>(power), '0');
        }
        const auto fraction = static_cast<std::size_t>(-power);
        std::string fixed = shown;
        if (fixed.size() <= fraction) {
            fixed.insert(0, fraction + 1 - fixed.size(), '0');
        }
        fixed.insert(fixed.size() - fraction, 1, '.');
        return text + fixed;
    }
    text += shown.substr(0, 1);
    if (shown.size() > 1) {
        text += "." + shown.substr(1);
    }
    return text + (exponent < 0 ? "E-" : "E+") + std::to_string(exponent < 0 ? -exponent : exponent);
}

std::vector<std::pair<ProofBound, ProofBound>> printedBrackets(const RootIsolation& isolation,
                                                                const PreparedFormula& formula,
                                                                Real6 from, Real6 to) {
    std::vector<std::pair<ProofBound, ProofBound>> printed;
    const std::vector<RootBracket>& brackets = isolation.brackets;
    for (std::size_t i = 0; i < brackets.size(); ++i) {
        const RootBracket& bracket = brackets[i];
        const bool unique = bracket.status == BracketStatus::unique;
        // Each bracket may grow into half of the root-free gap on either side.
        const std::optional<Real6> leftLimit =
            i > 0 ? std::optional<Real6>(middle(brackets[i - 1].high, bracket.low)) : std::nullopt;
        const std::optional<Real6> rightLimit =
            i + 1 < brackets.size() ? std::optional<Real6>(middle(bracket.high, brackets[i + 1].low))
                                    : std::nullopt;
        std::pair<ProofBound, ProofBound> chosen{rounded(bracket.low, mostDigits, false),
                                                 rounded(bracket.high, mostDigits, true)};
        for (int count = fewestDigits; count <= mostDigits; ++count) {
            const ProofBound low = rounded(bracket.low, count, false);
            const ProofBound high = rounded(bracket.high, count, true);
            const Interval a = boundInterval(low);
            const Interval b = boundInterval(high);
            if (!a.bounded || !b.bounded) {
                continue;
            }
            const bool leftFits =
                leftLimit ? a.low > *leftLimit
                          : a.low >= from || !unique || provenRootFree(formula, a.low, from);
            const bool rightFits =
                rightLimit ? b.high < *rightLimit
                           : b.high <= to || !unique || provenRootFree(formula, to, b.high);
            if (leftFits && rightFits) {
                chosen = {low, high};
                break;
            }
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
    case UndecidedReason::unread:
        return "X OF THIS SIGN IS NOT READ AS ONE FUNCTION";
    case UndecidedReason::budget:
        return "THE PROOF'S WORK RAN OUT";
    }
    return "F(X) REACHES 0 WITHOUT A PROVEN SIGN CHANGE (A TOUCHING ROOT, OR ROOTS CLOSER "
           "THAN NEIGHBOURING NUMBERS)";
}

std::vector<SearchLine> proofLines(const PreparedFormula& formula, std::string_view shown,
                                   Real6 from, Real6 to, const RunCommand& runCommand) {
    std::vector<SearchLine> lines;
    const RootIsolation isolation = isolateRoots(formula, from, to);
    if (isolation.status == IsolationStatus::random) {
        lines.push_back({"NO PROOF OVER THE REAL NUMBERS: F(X) DRAWS RANDOM NUMBERS (RND)"});
        return lines;
    }
    const std::size_t proven = static_cast<std::size_t>(
        std::count_if(isolation.brackets.begin(), isolation.brackets.end(),
                      [](const RootBracket& b) { return b.status == BracketStatus::unique; }));
    lines.push_back({"PROOF OVER THE REAL NUMBERS: " + plural(proven, "ROOT", "ROOTS") + " PROVEN"});
    const auto printed = printedBrackets(isolation, formula, from, to);
    for (std::size_t i = 0; i < isolation.brackets.size(); ++i) {
        const RootBracket& bracket = isolation.brackets[i];
        const std::string low = proofBoundText(printed[i].first);
        const std::string high = proofBoundText(printed[i].second);
        const std::string span = "BETWEEN X = " + low + " AND " + high;
        if (bracket.status != BracketStatus::unique) {
            lines.push_back({"NOT DECIDED " + span + ": " + std::string(undecidedText(bracket.reason))});
            continue;
        }
        // The command is printed when its own six-byte search, run now, ends inside.
        const Real6 a = readReal(low).value;
        const Real6 b = readReal(high).value;
        const CommandRun run = runCommand(a, b);
        const bool finds = run.search.status == RootStatus::found && run.search.root >= a &&
                           run.search.root <= b;
        if (finds) {
            lines.push_back({"EXACTLY ONE ROOT " + span,
                             "zerofind " + shellWord(shown) + " " + low + " " + high});
        } else {
            lines.push_back({"EXACTLY ONE ROOT " + span +
                             " (NO ZEROFIND COMMAND: ITS SIX-BYTE SEARCH ENDS ELSEWHERE)"});
        }
    }
    if (isolation.restRootFree) {
        // The ends as the texts that read back as the range's own numbers.
        lines.push_back({"NO OTHER ROOT FROM X = " + boundText(from) + " TO " + boundText(to)});
    }
    return lines;
}

}  // namespace sixbyte::curveplot
