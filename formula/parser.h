// Inside the formula engine: the parser state shared by the grammar and the function
// library, and the pieces they call in each other.
#pragma once

#include <optional>
#include <string_view>

#include "real6.h"

namespace sixbyte {

// The end mark: current holds it once position has passed the end of the text.
inline constexpr char endMark = '\r';

// Nesting is bounded by a fixed budget that stands for the evaluator's fixed stack, so the
// limits are the same on every machine and the real stack is never what runs out. An open
// function-name lookup is costly, a parenthesis level cheap: three lookups and twelve more
// parenthesis levels fit (135), a fourth lookup never does (160), and parentheses alone
// nest up to 150 deep.
inline constexpr int nestingBudget = 150;
inline constexpr int lookupCost = 40;
inline constexpr int parenthesisCost = 1;

struct ParserState {
    std::string_view text;  // the upper-cased private copy
    int position = 0;       // 1-based index of current; 0 before the first nextChar
    char current = endMark;
    int nestingUsed = 0;
};

inline char toUpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

void nextChar(ParserState& state);

// Takes one unit of nesting; ends the program with the stack-overflow stop (202), taking
// nothing, when the budget would be exceeded. closeNesting gives it back.
void openNesting(ParserState& state, int cost);
inline void closeNesting(ParserState& state, int cost) { state.nestingUsed -= cost; }

// Holds one unit of nesting for its lifetime, so that the level is given back also when the
// evaluation unwinds past it (the empty primary, a stop).
class NestingGuard {
public:
    NestingGuard(ParserState& state, int cost) : state_(state), cost_(cost) { openNesting(state, cost); }
    ~NestingGuard() { closeNesting(state_, cost_); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    ParserState& state_;
    int cost_;
};

// primary = number | "(" sum ")" | function call; fails the evaluation at once on the empty
// primary (no function name at current).
Real6 parsePrimary(ParserState& state);
// The same, giving nothing for the empty primary (the discarded argument of PI).
std::optional<Real6> parseOptionalPrimary(ParserState& state);

// function call = name primary; nothing (and nothing consumed) when no name matches.
// Opens one name lookup for as long as it runs.
std::optional<Real6> callFunction(ParserState& state);

// Reports a value fault with the caret in the column and ends the program (exit code 0).
[[noreturn]] void valueFault(const ParserState& state, int column);

// ln(10^37), the bound on the logarithm of a power and on the argument of EP.
Real6 largestLogarithm();

}  // namespace sixbyte
