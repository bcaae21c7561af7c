// The proof section: the brackets of isolateRoots, printed outward and apart, in the
// program's words.
#include "proof.h"

#include <algorithm>
#include <optional>

#include "interval.h"
#include "interval_machine.h"
#include "numtext.h"
#include "text_forms.h"

namespace sixbyte::curveplot {
namespace {

constexpr int fewestDigits = 1;
constexpr int usualDigits = 11;
constexpr int mostDigits = 13;
// Magnitudes from 10^smallestFixed to below 10^firstExponential are written in the fixed form.
constexpr int smallestFixed = -6;
constexpr int firstExponential = 12;

// A number digits * 10^ten * 2^two with its sign, compared exactly: a Real6 is its significand
// times a power of two, a printed bound its digits times a power of ten.
struct Exact {
    bool negative = false;
    std::uint64_t digits = 0;
    int ten = 0;
    int two = 0;
};

Exact exactOf(Real6 x) {
    if (isZero(x)) {
        return {};
    }
    return {x.negative != 0, x.significand, 0,
            static_cast<int>(x.exponent) - real6Bias - (real6SignificandBits - 1)};
}

Exact exactOf(const ProofBound& bound) {
    return {bound.negative && bound.digits != 0, bound.digits, bound.power, 0};
}

// A whole number in 32-bit words, least significant first.
using Whole = std::vector<std::uint32_t>;

void multiplySmall(Whole& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : n) {
        const std::uint64_t product = std::uint64_t{word} * factor + carry;
        word = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        n.push_back(static_cast<std::uint32_t>(carry));
    }
}

// digits * 10^ten * 2^two for ten, two >= 0.
Whole wholeOf(std::uint64_t digits, int ten, int two) {
    Whole n{static_cast<std::uint32_t>(digits), static_cast<std::uint32_t>(digits >> 32)};
    for (; ten >= 9; ten -= 9) {
        multiplySmall(n, 1000000000);
    }
    for (; ten > 0; --ten) {
        multiplySmall(n, 10);
    }
    n.insert(n.begin(), static_cast<std::size_t>(two / 32), 0);  // whole words first
    for (two %= 32; two > 0; two -= std::min(two, 16)) {
        multiplySmall(n, std::uint32_t{1} << std::min(two, 16));
    }
    while (!n.empty() && n.back() == 0) {
        n.pop_back();
    }
    return n;
}

int compareWhole(const Whole& a, const Whole& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

// -1, 0 or 1 as a is below, equal to or above b.
int compareExact(const Exact& a, const Exact& b) {
    const bool aZero = a.digits == 0;
    const bool bZero = b.digits == 0;
    if (aZero || bZero || a.negative != b.negative) {
        const int aSign = aZero ? 0 : a.negative ? -1 : 1;
        const int bSign = bZero ? 0 : b.negative ? -1 : 1;
        return aSign < bSign ? -1 : aSign > bSign ? 1 : 0;
    }
    // Negative powers move to the other side as factors.
    const Whole left = wholeOf(a.digits, std::max(a.ten, 0) + std::max(-b.ten, 0),
                               std::max(a.two, 0) + std::max(-b.two, 0));
    const Whole right = wholeOf(b.digits, std::max(b.ten, 0) + std::max(-a.ten, 0),
                                std::max(b.two, 0) + std::max(-a.two, 0));
    const int order = compareWhole(left, right);
    return a.negative ? -order : order;
}

// The number a text of boundText writes ("-0.093", "1E+30", "7"), as digits and a power.
ProofBound boundOfText(std::string_view text) {
    ProofBound bound;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        bound.negative = true;
        ++i;
    }
    bool point = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        bound.digits = bound.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        bound.power -= point ? 1 : 0;
    }
    if (i < text.size()) {
        const bool minus = i + 1 < text.size() && text[i + 1] == '-';
        int exponent = 0;
        for (std::size_t j = i + 2; j < text.size(); ++j) {
            exponent = exponent * 10 + (text[j] - '0');
        }
        bound.power += minus ? -exponent : exponent;
    }
    return bound;
}

template <class A, class B>
int compareNumbers(const A& a, const B& b) {
    return compareExact(exactOf(a), exactOf(b));
}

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
    // On the asked side of the magnitude, compared exactly.
    const auto holds = [&](std::uint64_t candidate) {
        const int order = compareNumbers(ProofBound{false, candidate, power}, magnitude);
        return up ? order >= 0 : order <= 0;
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
    return strip.status == IsolationStatus::proven && strip.restRootFree && strip.brackets.empty();
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

int compareBound(const ProofBound& bound, Real6 x) { return compareNumbers(bound, x); }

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
        text += '.';
        text.append(shown, 1);
    }
    return text + (exponent < 0 ? "E-" : "E+") +
           std::to_string(exponent < 0 ? -exponent : exponent);
}

PrintedBrackets printedBrackets(const RootIsolation& isolation, const PreparedFormula& formula,
                                Real6 from, Real6 to) {
    PrintedBrackets printed;
    const std::vector<RootBracket>& brackets = isolation.brackets;
    // The range's ends as the shortest texts that read as them.
    const ProofBound fromText = boundOfText(boundText(from));
    const ProofBound toText = boundOfText(boundText(to));
    const Real6Result range = subtract(to, from);
    const Real6 gridStep =
        range.ok() ? multiply(range.value, makeReal6(false, real6Bias - 12, real6HiddenBit)).value
                   : to;
    for (std::size_t i = 0; i < brackets.size(); ++i) {
        const RootBracket& bracket = brackets[i];
        const bool unique = bracket.status == BracketStatus::unique;
        const bool first = i == 0;
        const bool last = i + 1 == brackets.size();
        // Each end may grow into half of the root-free gap beside it. The first bracket's low
        // end (the last's high end) may also be the range's end as its text writes it, over a
        // strip between that and the Real6 end proven free of roots.
        // An end moves out by at most the bracket's width or a grid step (2^-12 of the range),
        // so that the fewest digits do not blur where the bracket is.
        const Real6Result width = subtract(bracket.high, bracket.low);
        const Real6 growth = width.ok() && width.value > gridStep ? width.value : gridStep;
        const Real6Result lowest = subtract(bracket.low, growth);
        const Real6Result highest = add(bracket.high, growth);
        Real6 leftLimit = first ? from : midpoint(brackets[i - 1].high, bracket.low);
        Real6 rightLimit = last ? to : midpoint(bracket.high, brackets[i + 1].low);
        leftLimit = lowest.ok() && leftLimit < lowest.value ? lowest.value : leftLimit;
        rightLimit = highest.ok() && highest.value < rightLimit ? highest.value : rightLimit;
        const auto stripFree = [&](const ProofBound& written, Real6 end) {
            const Interval value = boundInterval(written);
            return !unique ||
                   (value.bounded && provenRootFree(formula, value.low < end ? value.low : end,
                                                    value.high < end ? end : value.high));
        };
        const auto lowFits = [&](const ProofBound& low) {
            return compareNumbers(low, bracket.low) <= 0 &&
                   (first ? compareNumbers(low, leftLimit) >= 0
                          : compareNumbers(low, leftLimit) > 0);
        };
        const auto highFits = [&](const ProofBound& high) {
            return compareNumbers(high, bracket.high) >= 0 &&
                   (last ? compareNumbers(high, rightLimit) <= 0
                         : compareNumbers(high, rightLimit) < 0);
        };
        std::pair<ProofBound, ProofBound> chosen{rounded(bracket.low, mostDigits, false),
                                                 rounded(bracket.high, mostDigits, true)};
        if (first && bracket.low == from && stripFree(fromText, from)) {
            chosen.first = fromText;
        } else {
            for (int count = fewestDigits; count <= mostDigits; ++count) {
                const ProofBound low = rounded(bracket.low, count, false);
                if (lowFits(low)) {
                    chosen.first = low;
                    break;
                }
            }
        }
        if (last && bracket.high == to && stripFree(toText, to)) {
            chosen.second = toText;
        } else {
            for (int count = fewestDigits; count <= mostDigits; ++count) {
                const ProofBound high = rounded(bracket.high, count, true);
                if (highFits(high)) {
                    chosen.second = high;
                    break;
                }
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
    case UndecidedReason::rangeEnd:
        return "F(X) IS 0 OR NEAR 0 AT AN END OF THE RANGE";
    case UndecidedReason::unread:
        return "X OF THIS SIGN IS NOT READ AS ONE FUNCTION";
    case UndecidedReason::budget:
        return "THE PROOF'S WORK RAN OUT";
    }
    return "F(X) REACHES 0 WITHOUT A PROVEN SIGN CHANGE (A TOUCHING ROOT, OR ROOTS CLOSER "
           "THAN NEIGHBOURING NUMBERS)";
}

std::vector<SearchLine> proofLines(const RootIsolation& isolation, const PrintedBrackets& printed,
                                   std::string_view shown, Real6 from, Real6 to,
                                   const RunCommand& runCommand) {
    std::vector<SearchLine> lines;
    if (isolation.status == IsolationStatus::random) {
        lines.push_back({"NO PROOF OVER THE REAL NUMBERS: F(X) DRAWS RANDOM NUMBERS (RND)"});
        return lines;
    }
    const std::size_t proven = static_cast<std::size_t>(
        std::count_if(isolation.brackets.begin(), isolation.brackets.end(),
                      [](const RootBracket& b) { return b.status == BracketStatus::unique; }));
    lines.push_back(
        {"PROOF OVER THE REAL NUMBERS: " + plural(proven, "ROOT", "ROOTS") + " PROVEN"});
    for (std::size_t i = 0; i < isolation.brackets.size(); ++i) {
        const RootBracket& bracket = isolation.brackets[i];
        const std::string low = proofBoundText(printed[i].first);
        const std::string high = proofBoundText(printed[i].second);
        std::string span = "BETWEEN X = ";
        span.append(low).append(" AND ").append(high);
        if (bracket.status != BracketStatus::unique) {
            lines.push_back(
                {"NOT DECIDED " + span + ": " + std::string(undecidedText(bracket.reason))});
            continue;
        }
        // The command is printed when its own six-byte search, run now, ends inside.
        const Real6 a = readReal(low).value;
        const Real6 b = readReal(high).value;
        const CommandRun run = runCommand(a, b);
        const bool finds =
            run.search.status == RootStatus::found && run.search.root >= a && run.search.root <= b;
        if (finds) {
            std::string command = "zerofind " + shellWord(shown);
            command.append(" ").append(low).append(" ").append(high);
            lines.push_back({"EXACTLY ONE ROOT " + span, command});
            continue;
        }
        // Why not, in the search lines' words: the halvings cannot reach zerofind's 1E-10
        // where the numbers lie further apart, or the search ends elsewhere.
        static const Real6 tolerance = rootIntervalTolerance();
        const Real6 unit =
            subtract(nextUp(absolute(bracket.high)).value, absolute(bracket.high)).value;
        const NoCommand why = run.search.status == RootStatus::noRootFound && unit > tolerance
                                  ? NoCommand::spacing
                              : run.search.status == RootStatus::found ? NoCommand::tooFar
                                                                       : NoCommand::fault;
        lines.push_back({"EXACTLY ONE ROOT " + span + ": NO ZEROFIND COMMAND (" +
                         std::string(noCommandReason(why)) + ")"});
    }
    if (isolation.largeAngle) {
        lines.push_back(
            {"SIN AND COS OF ANGLES FROM 2 PI ON: THE PROOF SPEAKS OF THE REAL "
             "FUNCTIONS, THE TABLE AND THE SEARCH OF THE SIX-BYTE ONES"});
    }
    if (isolation.restRootFree) {
        // The ends as the texts that read back as the range's own numbers.
        lines.push_back({"NO OTHER ROOT FROM X = " + boundText(from) + " TO " + boundText(to)});
    }
    return lines;
}

}  // namespace sixbyte::curveplot
