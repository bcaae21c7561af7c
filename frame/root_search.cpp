#include "root_search.h"

#include "formula_program.h"
#include "numtext.h"

namespace sixbyte {
namespace {

bool isNegligible(Real6 value) { return absolute(value) < rootValueTolerance(); }

}  // namespace

Real6 rootValueTolerance() {
    static const Real6 tolerance = powerOfTen(-15);
    return tolerance;
}

Real6 rootIntervalTolerance() {
    static const Real6 tolerance = powerOfTen(-10);
    return tolerance;
}

RootSearch bisectRoot(EvaluationContext& context, std::string_view formula, Real6 a, Real6 b) {
    const PreparedFormula prepared(formula);
    RootSearch search;
    // f at x into `value`; false, with the fault kept, when the evaluation fails.
    auto evaluated = [&](Real6 x, Real6& value) {
        FaultRecord fault;
        if (prepared.quickValue(context, x, value, fault)) {
            return true;
        }
        search.status = RootStatus::evaluationFault;
        search.fault = prepared.report(x, fault);
        return false;
    };
    auto arithmeticFault = [&](Real6Status status, FaultSite site) {
        search.status = RootStatus::arithmeticFault;
        search.arithmetic = status;
        search.site = site;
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
        search.iterations = 0;
        search.status = RootStatus::found;
        return search;
    }
    if (!oppositeSigns(fa, fb)) {
        search.status = RootStatus::sameSign;
        return search;
    }
    for (std::int16_t i = 1;; ++i) {
        const Real6Result sum = add(a, b);
        if (!sum.ok()) {
            return arithmeticFault(sum.status, FaultSite::realAdd);
        }
        const Real6 middle = divide(sum.value, wholeToReal(2)).value;  // halving cannot fail
        search.root = middle;
        Real6 fm;
        if (!evaluated(middle, fm)) {
            return search;
        }
        if (isNegligible(fm)) {
            search.iterations = i;
            search.status = RootStatus::found;
            return search;
        }
        // The width test sees the interval whose midpoint was just evaluated; fresh values
        // at its ends only decide whether to stop. f(a) is evaluated before f(b), one
        // statement each, so a formula that draws random values draws them in that order.
        const Real6Result width = subtract(a, b);
        if (!width.ok()) {
            return arithmeticFault(width.status, FaultSite::realAdd);
        }
        if (absolute(width.value) < rootIntervalTolerance()) {
            Real6 freshA;
            Real6 freshB;
            if (!evaluated(a, freshA) || !evaluated(b, freshB)) {
                return search;
            }
            if (oppositeSigns(freshA, freshB)) {
                search.iterations = i;
                search.status = RootStatus::found;
                return search;
            }
        }
        if (oppositeSigns(fm, fa)) {
            b = middle;
        } else {
            a = middle;
            fa = fm;
        }
        if (i == rootIterationLimit) {
            search.iterations = rootIterationLimit;
            search.status = RootStatus::noRootFound;
            return search;
        }
    }
}

}  // namespace sixbyte
