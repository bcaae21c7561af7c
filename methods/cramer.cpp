#include "methods.h"
#include "numtext.h"

namespace sixbyte {
namespace {

// The Real6 nearest to 1E-10.
Real6 determinantThreshold() noexcept {
    static const Real6 threshold = powerOfTen(-10);
    return threshold;
}

}  // namespace

PairSolution solvePair(const LinearPair& pair) noexcept {
    // The operands and their order are fixed: they decide the rounding of every step, and
    // the first that overflows is the one reported.
    RealSteps steps;
    const Real6 p = steps.multiply(pair.a2, pair.b1);
    const Real6 q = steps.multiply(pair.a1, pair.b2);
    const Real6 determinant = steps.subtract(q, p);
    if (steps.failed()) {
        return {real6Zero, real6Zero, false, steps.fault()};
    }
    if (absolute(determinant) < determinantThreshold()) {
        return {real6Zero, real6Zero, true, {}};
    }
    const Real6 b1c2 = steps.multiply(pair.b1, pair.c2);
    const Real6 b2c1 = steps.multiply(pair.b2, pair.c1);
    const Real6 x1 = steps.divide(steps.subtract(b2c1, b1c2), determinant);
    const Real6 a2c1 = steps.multiply(pair.a2, pair.c1);
    const Real6 a1c2 = steps.multiply(pair.a1, pair.c2);
    const Real6 x2 = steps.divide(steps.subtract(a1c2, a2c1), determinant);
    if (steps.failed()) {
        return {real6Zero, real6Zero, false, steps.fault()};
    }
    return {x1, x2, false, {}};
}

}  // namespace sixbyte
