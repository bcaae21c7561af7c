// The steps of entering a formula as typed, which enterFormula takes in order: internal to
// the engine and its tests; a library user calls enterFormula (formula.h).
#pragma once

#include <string>
#include <string_view>

#include "formula.h"

namespace sixbyte {

struct PairCheck {
    bool fault = false;
    int faultPosition = 0;    // 1-based column in the typed text; 0 without a fault
    bool unbalanced = false;  // the counts of "(" and ")" differ (only without a fault)
};

// Looks at the length (1 to 252), at every pair of neighbouring characters and at the
// parenthesis counts; does not parse.
PairCheck checkCharacterPairs(std::string_view text) noexcept;

// "a" to "z" become capitals; every other character stays.
std::string toUpperCase(std::string_view text) noexcept;
inline char toUpperChar(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// "0" in front of a text that starts with "-", so that a leading sign is a subtraction.
std::string completeLeadingMinus(std::string_view text) noexcept;

}  // namespace sixbyte
