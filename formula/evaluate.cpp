// The definition of a formula's value at a point: x goes into the formula as its number text,
// and the text is read by the one reader (reader.cpp), each step run as it is met.
#include <algorithm>
#include <array>
#include <cassert>

#include "entry.h"
#include "formula.h"
#include "reader.h"
#include "reading.h"
#include "substitute.h"
#include "text_forms.h"

namespace sixbyte {
namespace {

using reading::longestTextBeforeReplacement;

}  // namespace

std::optional<std::string_view> substitute(std::string_view formula, std::string_view number,
                                           ShortText& room, XPlaces* places) noexcept {
    const std::size_t signLength = !number.empty() && number.front() == '-' ? 1 : 0;
    if (formula.size() > longestTextBeforeReplacement) {
        // Too long for any replacement; without an X it stays as it is.
        return formula.find('X') == std::string_view::npos ? std::optional(formula) : std::nullopt;
    }
    // The number text holds no X, so the first X of the text is always the next X of the
    // formula, and the replacements can be made in one pass; only the lengths reached
    // before each replacement are tested. A formula without X is copied as it is.
    std::size_t length = 0;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (formula[i] != 'X') {
            room.chars[length++] = formula[i];
            continue;
        }
        if (length + (formula.size() - i) > longestTextBeforeReplacement) {
            return std::nullopt;
        }
        if (places != nullptr) {
            assert(places->count < mostReplacements);
            places->first[places->count++] = static_cast<std::uint8_t>(length + 1 + signLength);
        }
        std::copy(number.begin(), number.end(), room.chars + length);
        length += number.size();
    }
    // The last replacement started at 235 characters at most, so the rest fitted.
    room.length = length;
    return room.view();
}

namespace {

bool isLowerCase(char c) { return c >= 'a' && c <= 'z'; }

// The reading of a text, told where the number text of x stands in it. A text with lower-case
// letters is read from an upper-cased copy of at most a short text's capacity.
reader::Outcome readText(EvaluationContext& context, std::string_view text,
                         const RealTextForm* xForm, reader::XColumns xColumns, bool upperCase) {
    if (upperCase) {
        return reader::readAndRun(context, text, xColumns, xForm);
    }
    std::array<char, shortTextCapacity> copy;
    const std::size_t length = std::min(text.size(), copy.size());
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), copy.begin(),
                   toUpperChar);
    return reader::readAndRun(context, std::string_view(copy.data(), length), xColumns, xForm);
}

// A leftover character and the empty primary show the text as given; the faults found while
// computing show the reader's upper-cased copy.
std::string shownText(std::string_view text, FaultKind kind) {
    std::string shown(kind == FaultKind::expressionError
                          ? text
                          : text.substr(0, std::min(text.size(), shortTextCapacity)));
    if (kind != FaultKind::expressionError) {
        for (char& c : shown) {
            c = toUpperChar(c);
        }
    }
    return shown;
}

}  // namespace

// --- The door of the engine -----------------------------------------------------------------

std::string toUpperCase(std::string_view text) noexcept {
    std::string upper(text);
    for (char& c : upper) {
        c = toUpperChar(c);
    }
    return upper;
}

std::string completeLeadingMinus(std::string_view text) noexcept {
    std::string completed;
    if (!text.empty() && text.front() == '-') {
        completed.push_back('0');
    }
    completed.append(text);
    return completed;
}

std::optional<std::string_view> substituteX(std::string_view formula, Real6 x,
                                            ShortText& room) noexcept {
    return substitute(formula, realTextForm(x, elevenDigitWidth, exponentialForm).compact(), room,
                      nullptr);
}

PointValue evaluateText(EvaluationContext& context, std::string_view text) noexcept {
    const reader::Outcome outcome =
        readText(context, text, nullptr, {}, std::none_of(text.begin(), text.end(), isLowerCase));
    if (outcome.fault.kind == FaultKind::none) {
        return {outcome.value, {}};
    }
    return {real6Zero, machine::withText(outcome.fault, shownText(text, outcome.fault.kind))};
}

PointOutcome evaluateAt(EvaluationContext& context, std::string_view formula, Real6 x) noexcept {
    const RealTextForm number = realTextForm(x, elevenDigitWidth, exponentialForm);
    ShortText room;
    XPlaces places;
    const std::optional<std::string_view> substituted =
        substitute(formula, number.compact(), room, &places);
    if (!substituted) {
        return {real6Zero, {FaultKind::tooLong, FaultCause::tooLong, 0, FaultSite::none, 0}};
    }
    // The number text holds no lower-case letter.
    const reader::Outcome outcome =
        readText(context, *substituted, &number, places.columns(),
                 std::none_of(formula.begin(), formula.end(), isLowerCase));
    return {outcome.value, outcome.fault};
}

std::string faultText(std::string_view formula, Real6 x, FaultKind kind) noexcept {
    ShortText room;
    const std::optional<std::string_view> substituted = substituteX(formula, x, room);
    if (!substituted || kind == FaultKind::tooLong) {
        return std::string(formula);
    }
    return shownText(*substituted, kind);
}

PointValue evaluatePoint(EvaluationContext& context, std::string_view formula, Real6 x) noexcept {
    const PointOutcome outcome = evaluateAt(context, formula, x);
    if (outcome.fault.kind == FaultKind::none) {
        return {outcome.value, {}};
    }
    return {real6Zero, machine::withText(outcome.fault, faultText(formula, x, outcome.fault.kind))};
}

}  // namespace sixbyte
