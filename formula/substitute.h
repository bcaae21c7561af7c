// The substitution of x into a formula, as evaluatePoint makes it, and the evaluation at a
// point without its report's text: private to the engine (and its tests); not installed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "formula.h"
#include "real6.h"

namespace sixbyte {

// Room for a short text, held in place without allocating.
struct ShortText {
    char chars[shortTextCapacity];
    std::size_t length = 0;
    std::string_view view() const { return {chars, length}; }
};

// Each replacement adds at least 16 characters and starts within the first 235, so a text
// gets at most 15 replacements.
constexpr std::size_t mostReplacements = 16;

// Where substitution wrote the number text of x: the 1-based columns of its first digit
// (after a sign), in increasing order.
struct XPlaces {
    std::array<std::uint8_t, mostReplacements> first{};
    std::size_t count = 0;
    std::span<const std::uint8_t> columns() const { return {first.data(), count}; }
};

// substituteX with the number text of x already made, or nothing; places, when given, learns
// where the number texts were written.
std::optional<std::string_view> substitute(std::string_view formula, std::string_view number,
                                           ShortText& room, XPlaces* places) noexcept;

// The formula with the number text of x (11 digits, exponential form, no blanks) in place of
// every capital X, written into room; a formula without X is given back as it is. Nothing
// when the text still held an X and was longer than 235 characters before a replacement.
std::optional<std::string_view> substituteX(std::string_view formula, Real6 x,
                                            ShortText& room) noexcept;

// evaluatePoint without the text of its report: the value, or the fault.
struct PointOutcome {
    Real6 value;
    FaultRecord fault;
};
PointOutcome evaluateAt(EvaluationContext& context, std::string_view formula, Real6 x) noexcept;

// The text that the report of a fault of that kind shows for the formula at x: the formula
// itself when the substituted text grew too long; the substituted text as given for an error
// in the expression; else the substituted text upper-cased.
std::string faultText(std::string_view formula, Real6 x, FaultKind kind) noexcept;

}  // namespace sixbyte
