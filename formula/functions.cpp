// The fifteen functions of one argument. A name is matched at current, the argument is the
// primary right after it (no sign, no operator: SIN(X)^2 is (sin x)^2, SQRTSQRT16 is 2),
// then the argument is tested where the function has a domain. Nothing checks what follows
// a name, so ABSOLUTE(2) is ABS with the empty primary at O, and LOG10(5) is log 10 followed
// by a "(" that is left over.
#include <array>
#include <cmath>
#include <cstdint>

#include "formula.h"
#include "parser.h"
#include "stop.h"

namespace sixbyte {
namespace {

enum class Function : std::uint8_t { abs, sqrt, sin, cos, ln, log, ep, fact, integer, frac, deg, rad, rnd, pi, arctan };

struct FunctionName {
    std::string_view name;
    Function function;
};

// In the order the names are tried; the first that matches is taken.
constexpr std::array<FunctionName, 15> functionNames{{
    {"ABS", Function::abs},
    {"SQRT", Function::sqrt},
    {"SIN", Function::sin},
    {"COS", Function::cos},
    {"LN", Function::ln},
    {"LOG", Function::log},
    {"EP", Function::ep},
    {"FACT", Function::fact},
    {"INT", Function::integer},
    {"FRAC", Function::frac},
    {"DEG", Function::deg},
    {"RAD", Function::rad},
    {"RND", Function::rnd},
    {"PI", Function::pi},
    {"ARCTAN", Function::arctan},
}};

// n! overflows a Real6 from here on (33! is about 8.68E36, 34! about 2.95E38).
constexpr std::int32_t firstFactorialOutOfRange = 34;

// The RND generator: a 32-bit seed, 0 at program start, stepped before every draw.
constexpr std::uint32_t randomMultiplier = 134775813;
std::uint32_t randomSeed = 0;

// The next value in [0, 1): the stepped seed / 2^32, exact in a Real6.
Real6 nextRandom() {
    randomSeed = randomSeed * randomMultiplier + 1;  // mod 2^32
    return fromLongDouble(std::ldexp(static_cast<long double>(randomSeed), -32));
}

// A whole number from 0 to trunc(v) (from trunc(v) + 2 to 0 when trunc(v) is below -1).
Real6 randomWhole(Real6 argument) {
    const Real6 draw = nextRandom();
    const std::int32_t top = truncateToWhole(argument);
    // top + 1 in 64 bits, so that top = 2147483647 gives 2^31 and the values reach top.
    const Real6 count = fromLongDouble(static_cast<long double>(std::int64_t{top} + 1));
    return wholeToReal(truncateToWhole(multiply(draw, count)));
}

// n! with n = trunc(v), multiplied from the bottom up; 1 for n of 0 or below.
Real6 factorial(const ParserState& state, Real6 argument, int faultColumn) {
    const std::int32_t n = truncateToWhole(argument);
    if (n >= firstFactorialOutOfRange) {
        valueFault(state, faultColumn);
    }
    Real6 product = wholeToReal(1);
    for (std::int32_t k = 1; k <= n; ++k) {
        product = multiply(product, wholeToReal(k));
    }
    return product;
}

// The value of the function for its argument; a value outside the domain is a value fault.
Real6 apply(const ParserState& state, Function function, Real6 argument) {
    static const Real6 ln10 = naturalLog(wholeToReal(10));
    static const Real6 halfCircle = wholeToReal(180);
    const int faultColumn = state.position - 3;
    switch (function) {
    case Function::abs:
        return absolute(argument);
    case Function::sqrt:
        if (argument < real6Zero) {
            valueFault(state, faultColumn);
        }
        return squareRoot(argument);
    case Function::sin:
        return sine(argument);
    case Function::cos:
        return cosine(argument);
    case Function::ln:
    case Function::log:
        if (argument <= real6Zero) {
            valueFault(state, faultColumn);
        }
        return function == Function::ln ? naturalLog(argument) : divide(naturalLog(argument), ln10);
    case Function::ep:
        if (absolute(argument) >= largestLogarithm()) {
            valueFault(state, faultColumn);
        }
        return exponential(argument);
    case Function::fact:
        return factorial(state, argument, faultColumn);
    case Function::integer:
        return integerPart(argument);
    case Function::frac:
        return subtract(argument, integerPart(argument));
    case Function::deg:
        return divide(multiply(halfCircle, argument), piReal());
    case Function::rad:
        return divide(multiply(piReal(), argument), halfCircle);
    case Function::rnd:
        return randomWhole(argument);
    case Function::pi:
        return piReal();
    case Function::arctan:
        return arctangent(argument);
    }
    return argument;
}

// The first name of the table that stands at current, or nullptr.
const FunctionName* matchName(const ParserState& state) {
    const std::string_view rest = state.text.substr(static_cast<std::size_t>(state.position - 1));
    for (const FunctionName& entry : functionNames) {
        if (rest.starts_with(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// A function call with its name already matched: moves past the name, reads the argument
// and applies the function.
Real6 callMatched(ParserState& state, const FunctionName& entry) {
    state.position += static_cast<int>(entry.name.size()) - 1;
    nextChar(state);
    if (entry.function == Function::pi) {
        parseOptionalPrimary(state);  // read and discarded; often the empty primary
        return piReal();
    }
    const Real6 argument = parsePrimary(state);
    return apply(state, entry.function, argument);
}

}  // namespace

std::optional<Real6> callFunction(ParserState& state) {
    const NestingGuard lookup(state, lookupCost);
    if (state.position <= static_cast<int>(state.text.size())) {
        if (const FunctionName* entry = matchName(state)) {
            return callMatched(state, *entry);
        }
    }
    return std::nullopt;
}

void resetRandomGenerator() { randomSeed = 0; }

}  // namespace sixbyte
