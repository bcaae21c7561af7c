// The formula engine: checks a formula as typed, prepares it, and evaluates it at a point x.
//
// The programs use it in a fixed order: checkFormula on the typed text; toUpperCase (the
// program prints that form); completeLeadingMinus; then evaluateAt once per point. The
// engine keeps no parsed form: every evaluateAt writes x into the formula as text and parses
// that text anew, computing while it parses.
//
// Faults are reported where they are found, as a message line, the text and a caret line
// under its 1-based column:
//     INVALID EXPRESSION                            checkFormula, the typed text
//     UNMATCHED PARENTHESIS                         checkFormula, the typed text, no caret line
//     INVALID VALUE, OR FLOATING UNDER OR OVERFLOW  evaluation, the substituted text
//     ERROR IN THE EXPRESSION                       evaluateAt, the substituted text
// All but the last end the program inside the engine (exit code 0); after the last the
// caller ends it. Overflow (205), invalid operations (207) and nesting too deep (202) end
// it through the runtime-error stop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "real6.h"

namespace sixbyte {

// Texts are short texts: at most this many characters.
inline constexpr std::size_t shortTextCapacity = 255;

// --- Checks of the formula as typed -------------------------------------------------------

struct PairCheck {
    bool fault = false;
    int faultPosition = 0;  // 1-based column in the typed text; 0 without a fault
    bool unbalanced = false;         // the counts of "(" and ")" differ (only without a fault)
};

// Looks at the length (1 to 252), at every pair of neighbouring characters and at the
// parenthesis counts; does not parse and prints nothing.
PairCheck checkCharacterPairs(std::string_view text);

// Runs checkCharacterPairs and, on a fault, prints its report and ends the program with
// exit code 0. Returns false (no fault) whenever it returns.
bool checkFormula(std::string_view text);

// The message line, then the text and the caret line under the column.
void reportFormulaFault(std::string_view text, int column, std::string_view message);
// "INVALID VALUE, OR FLOATING UNDER OR OVERFLOW", the text and the caret line; the caller
// ends the program.
void reportValueFault(std::string_view text, int column);

// --- Preparation and evaluation -------------------------------------------------------------

// "a" to "z" become capitals; every other character stays.
std::string toUpperCase(std::string_view text);
// "0" in front of a text that starts with "-", so that a leading sign is a subtraction.
std::string completeLeadingMinus(std::string_view text);

// Writes the number text of x (11 digits, exponential form, no blanks) in place of every
// capital X. Ends the program with "EXPRESSION TOO LONG OR COMPLICATED FOR PARSING" when the
// text still holds an X and is longer than 235 characters.
std::string substituteX(std::string_view formula, Real6 x);

struct TextEvaluation {
    Real6 value;                    // zero when failed
    bool failed = false;            // some character was not consumed
    std::int16_t errorPosition = 0; // the first character not consumed, 1-based
};

// Evaluates a text of numbers, operators, parentheses and function names (upper-cased on a
// private copy of at most shortTextCapacity characters). Value faults end the program.
TextEvaluation evaluateText(std::string_view text);

struct Evaluation {
    Real6 value;          // zero when failed
    bool failed = false;  // the failure has been reported; the caller ends the program
};

// f(x) for the upper-cased, completed formula.
Evaluation evaluateAt(std::string_view formula, Real6 x);

// f(x) for a program that ends at a failed evaluation: the failure has been reported and
// the program ends with exit code 0.
Real6 valueAt(std::string_view formula, Real6 x);

// Starts the RND generator again from seed 0, as at program start (for tests).
void resetRandomGenerator();

}  // namespace sixbyte
