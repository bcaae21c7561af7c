#include "step_points.h"

namespace sixbyte {
namespace {

StepValue atSite(Real6Result result, FaultSite site) {
    return {result, result.ok() ? FaultSite::none : site};
}

}  // namespace

StepValue stepWidth(Real6 a, Real6 b, std::int32_t n) {
    const Real6Result width = subtract(b, a);
    if (!width.ok()) {
        return atSite(width, FaultSite::realAdd);
    }
    return atSite(divide(width.value, wholeToReal(n)), FaultSite::realDivide);
}

StepValue stepPoint(Real6 a, Real6 b, Real6 h, std::int32_t n, std::int32_t k, Real6 before) {
    if (k == 0) {
        return {{a}};
    }
    if (k == n) {
        return {{b}};
    }
    if (k == n - 1) {
        return atSite(subtract(b, h), FaultSite::realAdd);
    }
    if (k % 2 == 0) {
        return atSite(add(before, h), FaultSite::realAdd);
    }
    const Real6Result offset = multiply(wholeToReal(k), h);
    if (!offset.ok()) {
        return atSite(offset, FaultSite::realMultiply);
    }
    return atSite(add(offset.value, a), FaultSite::realAdd);
}

}  // namespace sixbyte
