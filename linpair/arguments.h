// Reading LINPAIR's command line: six coefficients and the optional decimals.
#pragma once

#include <cstdint>
#include <optional>

#include "program.h"
#include "real6.h"

namespace sixbyte::linpair {

// The pair a1*x1 + b1*x2 = c1, a2*x1 + b2*x2 = c2 and the decimals D of the report
// (0 or more: fixed form with D decimals; below 0: exponential form).
struct PairArguments {
    Real6 a1, b1, c1;
    Real6 a2, b2, c2;
    std::int16_t decimals = 0;
};

// Reads arguments 1 to 6 as reals (a text that begins with "." gets a "0" in front) and
// argument 7, or "5" when there are only six, as a whole number whose low 16 bits are the
// decimals. The first faulty text is reported by an empty line, the echo line of all seven
// texts as read and a caret under the character where reading stopped; nothing is given.
// Needs 6 or 7 arguments.
std::optional<PairArguments> readPairArguments(const Arguments& arguments);

}  // namespace sixbyte::linpair
