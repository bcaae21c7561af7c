#include "curve.h"

namespace sixbyte::curveplot {
namespace {

std::optional<Real6> valueOf(Real6Result result) {
    return result.ok() ? std::optional<Real6>(result.value) : std::nullopt;
}

}  // namespace

std::optional<std::vector<Real6>> stepPoints(Real6 a, Real6 b, std::int32_t n) {
    const Real6Result width = subtract(b, a);
    if (!width.ok()) {
        return std::nullopt;
    }
    const Real6Result h = divide(width.value, wholeToReal(n));
    if (!h.ok()) {
        return std::nullopt;
    }
    std::vector<Real6> points(static_cast<std::size_t>(n) + 1);
    points[0] = a;
    points[static_cast<std::size_t>(n)] = b;
    // Each odd point is computed afresh from a; its even neighbour is one step above it.
    for (std::int32_t k = 1; k <= n - 2; ++k) {
        std::optional<Real6> point;
        if (k % 2 == 1) {
            const Real6Result offset = multiply(wholeToReal(k), h.value);
            point = offset.ok() ? valueOf(add(offset.value, a)) : std::nullopt;
        } else {
            point = valueOf(add(points[static_cast<std::size_t>(k - 1)], h.value));
        }
        if (!point) {
            return std::nullopt;
        }
        points[static_cast<std::size_t>(k)] = *point;
    }
    if (n >= 2) {
        const std::optional<Real6> beforeLast = valueOf(subtract(b, h.value));
        if (!beforeLast) {
            return std::nullopt;
        }
        points[static_cast<std::size_t>(n - 1)] = *beforeLast;
    }
    return points;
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
