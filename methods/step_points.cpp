/*
 * Divides [a, b] into n equal Real6 steps and lists the n + 1 step points, returning no list when
 * the subtraction, the division or any point fails.
 */
#include "methods.h"

namespace sixbyte {

RealStep stepWidth(Real6 a, Real6 b, std::int32_t n) noexcept {
    const RealStep width = realStep(subtract(b, a), FaultSite::realAdd);
    if (!width.ok()) {
        return width;
    }
    return realStep(divide(width.value, wholeToReal(n)), FaultSite::realDivide);
}

std::optional<std::vector<Real6>> stepPoints(Real6 a, Real6 b, std::int32_t n) {
    const RealStep h = stepWidth(a, b, n);
    if (!h.ok()) {
        return std::nullopt;
    }
    std::vector<Real6> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    Real6 before = a;
    for (std::int32_t k = 0; k <= n; ++k) {
        // Each point is given the one before it (a itself for k = 0), so the points must be formed
        // in order of k.
        const RealStep point = stepPoint(a, b, h.value, n, k, before);
        if (!point.ok()) {
            return std::nullopt;
        }
        before = point.value;
        points.push_back(before);
    }
    return points;
}

}  // namespace sixbyte
