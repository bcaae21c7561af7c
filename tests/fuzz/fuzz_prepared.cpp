// The prepared evaluation against evaluatePoint: on generated formulas, at points of both signs
// and every magnitude, with a carried RND state, both must give the same value bits, the same
// fault (kind, cause, code, site, column, text) and the same RND state after it.
//
// Input: bytes 0 to 5 are the first x (real6FromBytes), byte 6 the starting RND seed's low
// byte, byte 7 how many characters of padding end the formula; every further byte picks one
// piece of the formula from a list that holds the grammar's corners: a sign before X, X^-X,
// function names without parentheses (SQRTSQRT16), PI with and without an argument, RND, a
// number next to X, values that fault at every site (a zero divisor, domains, overflow in
// each operation, FACT and RND out of range, deep nesting), the end mark (a carriage return)
// inside a text. Padding makes texts that only a negative x takes over the length limit, and
// texts beyond a short text. The points: x, -x, then x scaled by powers of ten down and up,
// each evaluated in turn by both paths with their own RND states.
#include <array>
#include <string>
#include <string_view>

#include "entry.h"
#include "formula.h"
#include "fuzz_support.h"
#include "numtext.h"

namespace sixbyte::fuzz {
namespace {

constexpr std::array<std::string_view, 66> pieces{
    "X",         "-X",
    "+X",        "X^-X",
    "X^X",       "+",
    "-",         "*",
    "/",         "^",
    "(",         ")",
    "1",         "2",
    "0",         ".5",
    "7",         "1E38",
    "1E-38",     "3E9",
    "SQRT",      "SIN",
    "COS",       "LN",
    "LOG",       "EP",
    "FACT",      "INT",
    "FRAC",      "DEG",
    "RAD",       "RND",
    "PI",        "ARCTAN",
    "ABS",       "SQRT(X)",
    "LN(X)",     "RND(X)",
    "RND(9)",    "SQRTSQRT16",
    "2X",        "X2",
    "X.5",       "XE",
    "1E",        "E",
    "PIX",       "PI(1/X)",
    "(X)",       "1/X",
    "1/(X-X)",   "X*1E38",
    "EP(X)",     "FACT(X)",
    "X^2",       "(-X)^0.5",
    "Q",         " ",
    "x",         "SIN(COS(LN(",
    "))",        "X+X+X+X+X+X+X+",
    "(((((((((", ")))))))))",
    "\r",        "X\r",
};

constexpr std::size_t headerBytes = 8;
constexpr std::size_t longestFormula = 300;  // beyond a short text: cut by the reading

std::string describe(const PointValue& point, std::uint32_t seed) {
    const EvaluationFault& f = point.fault;
    return "value " + std::to_string(point.value.exponent) + (point.value.negative ? "-" : "+") +
           std::to_string(point.value.significand) + " kind " + std::to_string(int(f.kind)) +
           " cause " + std::to_string(int(f.cause)) + " code " + std::to_string(f.code) + " site " +
           std::to_string(static_cast<std::uint32_t>(f.site)) + " column " +
           std::to_string(f.column) + " text " + f.text + " seed " + std::to_string(seed);
}

bool same(const PointValue& a, const PointValue& b) {
    return a.value.exponent == b.value.exponent && a.value.negative == b.value.negative &&
           a.value.significand == b.value.significand && a.fault.kind == b.fault.kind &&
           a.fault.cause == b.fault.cause && a.fault.code == b.fault.code &&
           a.fault.site == b.fault.site && a.fault.column == b.fault.column &&
           a.fault.text == b.fault.text;
}

}  // namespace
}  // namespace sixbyte::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sixbyte;
    using namespace sixbyte::fuzz;
    if (size < headerBytes) {
        return 0;
    }
    const Real6 x = real6FromBytes(data);
    std::string formula;
    for (std::size_t i = headerBytes; i < size; ++i) {
        formula += pieces[data[i] % pieces.size()];
    }
    formula.append(data[7] % 64, '1');
    if (formula.size() > longestFormula) {
        formula.resize(longestFormula);
    }
    formula = completeLeadingMinus(formula);

    const PreparedFormula prepared(formula);
    EvaluationContext byText;
    byText.randomSeed = data[6] * 0x01000193u;
    EvaluationContext byPrepared = byText;
    std::array<Real6, 8> points{x, negate(x)};
    for (std::size_t i = 2; i < points.size(); ++i) {
        const int power = i % 2 == 0 ? -static_cast<int>(4 * i) : static_cast<int>(4 * i);
        const Real6Result scaled = scaleByPowerOfTen(points[i % 2], power);
        points[i] = scaled.ok() ? scaled.value : points[i - 2];
    }
    for (const Real6 point : points) {
        const PointValue expected = evaluatePoint(byText, formula, point);
        // quickValue: the same value, or the same fault, and the same RND state after it.
        EvaluationContext byQuick = byPrepared;
        Real6 quick;
        FaultRecord record;
        const PointValue quickPoint = prepared.quickValue(byQuick, point, quick, record)
                                          ? PointValue{quick, {}}
                                          : PointValue{real6Zero, prepared.report(point, record)};
        if (!same(expected, quickPoint) || byQuick.randomSeed != byText.randomSeed) {
            require(false, "quickValue differs from evaluatePoint", formula);
        }
        const PointValue got = prepared.evaluate(byPrepared, point);
        if (!same(expected, got) || byText.randomSeed != byPrepared.randomSeed) {
            const std::string report = formula +
                                       " | text: " + describe(expected, byText.randomSeed) +
                                       " | prepared: " + describe(got, byPrepared.randomSeed);
            require(false, "prepared evaluation differs from evaluatePoint", report);
        }
    }
    return 0;
}
