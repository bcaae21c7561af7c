// Number texts of curveplot: the decimals that bounds and points are written with, read back
// and compared exactly with Real6 values. Every text of a number that the last section prints
// in a zerofind command is written and read here.
#pragma once

#include <cstdint>
#include <string>

#include "interval.h"
#include "real6.h"

namespace sixbyte::curveplot {

// digits * 10^power with its sign. Written in the fixed form for magnitudes from 1E-6 to below
// 1E12, else with an exponent ("1.5E-20"), every digit kept (the digits a text gathers decide
// the Real6 it reads as); exponentForm
// asks for the exponent whatever the magnitude (a whole number whose zeros, written out,
// would read as another Real6).
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int power = 0;
    bool exponentForm = false;
};

std::string decimalText(const Decimal& decimal);

// The Real6 that zerofind reads for the text of the decimal.
Real6 readDecimal(const Decimal& decimal);

// The decimal's exact value as an interval of Real6 numbers.
Interval decimalValue(const Decimal& decimal);

// -1, 0 or 1 as the decimal is below, at or above x, decided exactly.
int compareDecimal(const Decimal& decimal, Real6 x);

// x rounded to count significant digits (1 to 13) down or up: the nearest such decimal proven
// to lie on that side of x, without trailing zeros.
Decimal roundedDecimal(Real6 x, int count, bool up);

// The shortest decimal of at most 17 significant digits whose text reads back as exactly x. A
// few Real6 values (about 1 in 200) are the value of no text at all; for them, the shortest
// that reads as a neighbour of x whose 11-digit number text, the text put in place of X, is
// that of x.
Decimal shortestDecimal(Real6 x);

// The text of shortestDecimal(x).
std::string boundText(Real6 x);

// Whether neighbouring numbers near x lie more than zerofind's 1E-10 apart: its search cannot
// narrow a root there to its precision.
bool widelySpaced(Real6 x);

}  // namespace sixbyte::curveplot
