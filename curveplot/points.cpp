#include "curve.h"

namespace sixbyte::curveplot {
namespace {

std::optional<Real6> sum(Real6 a, Real6 b) {
    const CheckedReal6 result = addChecked(a, b);
    if (result.outcome == RangeOutcome::overflow) {
        return std::nullopt;
    }
    return result.value;
}

std::optional<Real6> product(Real6 a, Real6 b) {
    const CheckedReal6 result = multiplyChecked(a, b);
    if (result.outcome == RangeOutcome::overflow) {
        return std::nullopt;
    }
    return result.value;
}

}  // namespace

std::optional<std::vector<Real6>> stepPoints(Real6 a, Real6 b, std::int32_t n) {
    const std::optional<Real6> width = sum(b, negate(a));
    if (!width) {
        return std::nullopt;
    }
    const CheckedReal6 h = divideChecked(*width, wholeToReal(n));
    if (h.outcome == RangeOutcome::overflow) {
        return std::nullopt;
    }
    std::vector<Real6> points(static_cast<std::size_t>(n) + 1);
    points[0] = a;
    points[static_cast<std::size_t>(n)] = b;
    // Each odd point is computed afresh from a; its even neighbour is one step above it.
    for (std::int32_t k = 1; k <= n - 2; ++k) {
        std::optional<Real6> point;
        if (k % 2 == 1) {
            const std::optional<Real6> offset = product(wholeToReal(k), h.value);
            point = offset ? sum(*offset, a) : std::nullopt;
        } else {
            point = sum(points[static_cast<std::size_t>(k - 1)], h.value);
        }
        if (!point) {
            return std::nullopt;
        }
        points[static_cast<std::size_t>(k)] = *point;
    }
    if (n >= 2) {
        const std::optional<Real6> beforeLast = sum(b, negate(h.value));
        if (!beforeLast) {
            return std::nullopt;
        }
        points[static_cast<std::size_t>(n - 1)] = *beforeLast;
    }
    return points;
}

Real6 midpoint(Real6 a, Real6 b) {
    const Real6 two = wholeToReal(2);
    const CheckedReal6 total = addChecked(a, b);
    if (total.outcome == RangeOutcome::inRange) {
        return divide(total.value, two);
    }
    // Halves of two values that overflowed together have the same sign and cannot overflow.
    return add(divide(a, two), divide(b, two));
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
