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

namespace {

// One search: the formula, its evaluation state and the report it fills.
struct Bisection {
    EvaluationContext& context;
    const PreparedFormula& prepared;
    RootSearch search;

    // f at x into value; false, with the fault kept, when the evaluation fails.
    bool evaluated(Real6 x, Real6& value) {
        if (methodsDetail::pointValue(context, prepared, x, value, search.fault.evaluation)) {
            return true;
        }
        search.status = RootStatus::fault;
        return false;
    }
    // The search's own step: its value, or false with the fault kept.
    bool stepped(RealStep step, Real6& value) {
        if (!step.ok()) {
            search.status = RootStatus::fault;
            search.fault.step = step.fault;
            return false;
        }
        value = step.value;
        return true;
    }
    RootSearch ended(RootStatus status, std::int16_t iterations) {
        search.status = status;
        search.iterations = iterations;
        return search;
    }
    // Whether the interval [a, b] around the midpoint just evaluated is narrow enough and f
    // still changes sign over it; a failed evaluation also ends the search (stop true). f(a)
    // is evaluated before f(b), one statement each, so a formula that draws random values
    // draws them in that order.
    bool narrowEnough(Real6 a, Real6 b, bool& stop) {
        Real6 width;
        if (!stepped(realStep(subtract(a, b), FaultSite::realAdd), width)) {
            stop = true;
            return false;
        }
        if (!(absolute(width) < rootIntervalTolerance())) {
            return false;
        }
        Real6 freshA;
        Real6 freshB;
        if (!evaluated(a, freshA) || !evaluated(b, freshB)) {
            stop = true;
            return false;
        }
        return oppositeSigns(freshA, freshB);
    }
    RootSearch halve(Real6 a, Real6 b, Real6 fa);
};

// Halves [a, b] (f(a) = fa, of the other sign than f(b)) until a midpoint's value is
// negligible, the interval narrow enough or the iterations used up.
RootSearch Bisection::halve(Real6 a, Real6 b, Real6 fa) {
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
        // The width test sees the interval whose midpoint was just evaluated.
        bool stop = false;
        if (narrowEnough(a, b, stop)) {
            return ended(RootStatus::found, i);
        }
        if (stop) {
            return search;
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

}  // namespace

RootSearch bisectRoot(EvaluationContext& context, const PreparedFormula& prepared, Real6 a,
                      Real6 b) {
    Bisection bisection{context, prepared, {}};
    Real6 fa;
    Real6 fb;
    if (!bisection.evaluated(a, fa) || !bisection.evaluated(b, fb)) {
        return bisection.search;
    }
    if (isNegligible(fa)) {
        bisection.search.root = a;
    }
    if (isNegligible(fb)) {
        bisection.search.root = b;  // when both ends qualify, the right end wins
    }
    if (isNegligible(fa) || isNegligible(fb)) {
        return bisection.ended(RootStatus::found, 0);
    }
    if (!oppositeSigns(fa, fb)) {
        return bisection.ended(RootStatus::sameSign, 0);
    }
    return bisection.halve(a, b, fa);
}

}  // namespace sixbyte
