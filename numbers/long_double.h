// Conversions between Real6 and the platform's long double, for the tests and benchmarks that
// compare with the platform's arithmetic or take their points from it. Private to the
// library: not installed, and nothing in the library or the programs uses them.
#pragma once

#include "real6.h"

namespace sixbyte {

// Exact conversion to the wider platform type (it holds the 40 bits of a significand and the
// whole exponent range), and rounding back (overflow when out of range; v must be finite).
long double toLongDouble(Real6 x);
Real6Result fromLongDouble(long double v);

}  // namespace sixbyte
