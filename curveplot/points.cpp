#include "curveplot.h"
#include "numtext.h"
#include "text_forms.h"

namespace sixbyte::curveplot {

bool sameSubstitution(Real6 a, Real6 b) {
    return realTextForm(a, elevenDigitWidth, exponentialForm).text() ==
           realTextForm(b, elevenDigitWidth, exponentialForm).text();
}

Real6 midpoint(Real6 a, Real6 b) {
    // Halving neither overflows nor divides by zero; halves of two values that overflowed
    // together have the same sign and cannot overflow either.
    const Real6 two = wholeToReal(2);
    const Real6Result total = add(a, b);
    if (total.ok()) {
        return divide(total.value, two).value;
    }
    return add(divide(a, two).value, divide(b, two).value).value;
}

std::string_view faultWord(PointFault fault) {
    switch (fault) {
    case PointFault::divisionByZero:
        return "DIVISION BY ZERO";
    case PointFault::undefined:
        return "UNDEFINED";
    case PointFault::overflow:
        return "OVERFLOW";
    case PointFault::none:
        break;
    }
    return "";
}

}  // namespace sixbyte::curveplot
