#include "curve.h"
#include "numtext.h"
#include "step_points.h"
#include "text_forms.h"

namespace sixbyte::curveplot {
std::optional<std::vector<Real6>> stepPoints(Real6 a, Real6 b, std::int32_t n) {
    const StepValue h = stepWidth(a, b, n);
    if (!h.ok()) {
        return std::nullopt;
    }
    std::vector<Real6> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    Real6 before = a;
    for (std::int32_t k = 0; k <= n; ++k) {
        const StepValue point = stepPoint(a, b, h.result.value, n, k, before);
        if (!point.ok()) {
            return std::nullopt;
        }
        before = point.result.value;
        points.push_back(before);
    }
    return points;
}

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
