// The limits of the reading of a formula text: the reader's (reader.cpp) and those of the
// substitutions of x (evaluate.cpp at a point, prepared.cpp for a sign's sample). Internal to
// the formula engine; the function library the reader's machine uses
// is functions.h.
#pragma once

#include <cstddef>

namespace sixbyte::reading {

// The end mark: current holds it once position has passed the end of the text.
inline constexpr char endMark = '\r';

// A text that still holds an X may be at most this long before each replacement, so the
// longest substituted text is 235 - 1 + 17 = 251 characters.
inline constexpr std::size_t longestTextBeforeReplacement = 235;

// Nesting is bounded by a fixed budget that stands for the evaluator's fixed stack, so the
// limits are the same on every machine and the real stack is never what runs out. An open
// function-name lookup is costly, a parenthesis level cheap: three lookups and twelve more
// parenthesis levels fit (135), a fourth lookup never does (160), and parentheses alone
// nest up to 150 deep.
inline constexpr int nestingBudget = 150;
inline constexpr int lookupCost = 40;
inline constexpr int parenthesisCost = 1;

}  // namespace sixbyte::reading
