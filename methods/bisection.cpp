#include "methods.h"
#include "numtext.h"
#include "point_value.h"

namespace sixbyte {
namespace {

bool isNegligible(Real6 value) { return absolute(value) < rootValueTolerance(); }

}  // namespace

Real6 rootValueTolerance() noexcept {
    static const Real6 tolerance = powerOfTen(-15);
    return tolerance;
}

Real6 rootIntervalTolerance() noexcept {
    static const Real6 tolerance = powerOfTen(-10);
    return tolerance;
}

RootSearch bisectRoot(EvaluationContext& context, std::string_view formula, Real6 a, Real6 b) {
    const PreparedFormula prepared(formula);
    return bisectRoot(context, prepared, a, b);
}

RootSearch bisectRoot(EvaluationContext& context, const PreparedFormula& prepared, Real6 a,
                      Real6 b) {
    RootSearch search;
    // f at x into `value`; false, with the fault kept, when the evaluation fails.
    auto evaluated = [&](Real6 x, Real6& value) {
        if (methodsDetail::pointValue(context, prepared, x, value, search.fault.evaluation)) {
            return true;
        }
        search.status = RootStatus::fault;
        return false;
    };
    // The search's own step: its value, or false with the fault kept.
    auto stepped = [&](RealStep step, Real6& value) {
        if (!step.ok()) {
            search.status = RootStatus::fault;
            search.fault.step = step.fault;
            return false;
        }
        value = step.value;
        return true;
    };
    auto ended = [&](RootStatus status, std::int16_t iterations) {
        search.status = status;
        search.iterations = iterations;
        return search;
    };
    Real6 fa;
    Real6 fb;
    if (!evaluated(a, fa) || !evaluated(b, fb)) {
        return search;
    }
    if (isNegligible(fa)) {
        search.root = a;
    }
    if (isNegligible(fb)) {
        search.root = b;  // when both ends qualify, the right end wins
    }
    if (isNegligible(fa) || isNegligible(fb)) {
        return ended(RootStatus::found, 0);
    }
    if (!oppositeSigns(fa, fb)) {
        return ended(RootStatus::sameSign, 0);
    }
    for (std::int16_t i = 1;; ++i) {
        Real6 sum;
        if (!stepped(realStep(add(a, b), FaultSite::realAdd), sum)) {
            return search;
        }
        const Real6 middle = divide(sum, wholeToReal(2)).value;  // halving cannot fail
        search.root = middle;
        Real6 fm;
        if (!evaluated(middle, fm)) {
            return search;
        }
        if (isNegligible(fm)) {
            return ended(RootStatus::found, i);
        }
        // The width test sees the interval whose midpoint was just evaluated; fresh values
        // at its ends only decide whether to stop. f(a) is evaluated before f(b), one
        // statement each, so a formula that draws random values draws them in that order.
        Real6 width;
        if (!stepped(realStep(subtract(a, b), FaultSite::realAdd), width)) {
            return search;
        }
        if (absolute(width) < rootIntervalTolerance()) {
            Real6 freshA;
            Real6 freshB;
            if (!evaluated(a, freshA) || !evaluated(b, freshB)) {
                return search;
            }
            if (oppositeSigns(freshA, freshB)) {
                return ended(RootStatus::found, i);
            }
        }
        if (oppositeSigns(fm, fa)) {
            b = middle;
        } else {
            a = middle;
            fa = fm;
        }
        if (i == rootIterationLimit) {
            return ended(RootStatus::noRootFound, rootIterationLimit);
        }
    }
}

}  // namespace sixbyte
