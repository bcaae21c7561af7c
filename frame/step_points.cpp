/*
 * Derives the step width and tags a failure with the site of the failed operation.
 */
#include "step_points.h"

namespace sixbyte {

StepValue stepWidth(Real6 a, Real6 b, std::int32_t n) {
    const Real6Result width = subtract(b, a);
    if (!width.ok()) {
        // Subtraction faults are reported at the addition site.
        return stepValueAt(width, FaultSite::realAdd);
    }
    return stepValueAt(divide(width.value, wholeToReal(n)), FaultSite::realDivide);
}

}  // namespace sixbyte
