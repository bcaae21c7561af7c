#include "console.h"
#include "formula_program.h"
#include "numtext.h"
#include "root.h"
#include "stop.h"

namespace sixbyte::zerofind {
namespace {

constexpr std::int16_t iterationLimit = 60;

// A point whose |f| is below this is taken as the root.
Real6 valueTolerance() {
    static const Real6 tolerance = powerOfTen(-15);
    return tolerance;
}

// An interval narrower than this ends the search.
Real6 intervalTolerance() {
    static const Real6 tolerance = powerOfTen(-10);
    return tolerance;
}

bool isNegligible(Real6 value) { return absolute(value) < valueTolerance(); }

}  // namespace

OrStop<RootSearch> searchRoot(EvaluationContext& context, std::string_view formula, Real6 a,
                              Real6 b) {
    RootSearch search;
    const OrStop<Real6> leftValue = valueAt(context, formula, a);
    if (leftValue.stopped()) {
        return leftValue.stop();
    }
    const OrStop<Real6> rightValue = valueAt(context, formula, b);
    if (rightValue.stopped()) {
        return rightValue.stop();
    }
    Real6 fa = *leftValue;
    const Real6 fb = *rightValue;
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
        RealSteps steps;
        const Real6 middle = steps.divide(steps.add(a, b), wholeToReal(2));
        if (steps.failed()) {
            return steps.stop();
        }
        search.root = middle;
        const OrStop<Real6> middleValue = valueAt(context, formula, middle);
        if (middleValue.stopped()) {
            return middleValue.stop();
        }
        const Real6 fm = *middleValue;
        if (isNegligible(fm)) {
            search.iterations = i;
            search.status = RootStatus::found;
            return search;
        }
        // The width test sees the interval whose midpoint was just evaluated; fresh values
        // at its ends only decide whether to stop. f(a) is evaluated before f(b), one
        // statement each, so a formula that draws random values draws them in that order.
        const Real6 width = steps.subtract(a, b);
        if (steps.failed()) {
            return steps.stop();
        }
        if (absolute(width) < intervalTolerance()) {
            const OrStop<Real6> freshA = valueAt(context, formula, a);
            if (freshA.stopped()) {
                return freshA.stop();
            }
            const OrStop<Real6> freshB = valueAt(context, formula, b);
            if (freshB.stopped()) {
                return freshB.stop();
            }
            if (oppositeSigns(*freshA, *freshB)) {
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
        if (i == iterationLimit) {
            search.iterations = iterationLimit;
            search.status = RootStatus::noRootFound;
            return search;
        }
    }
}

Stop writeRootReport(EvaluationContext& context, const RootArguments& root,
                     const RootSearch& search) {
    const std::int16_t width = resultWidth(root.decimals);
    endLine();
    switch (search.status) {
    case RootStatus::found: {
        writeText("X = ");
        writeReal(search.root, width, root.decimals);
        endLine();
        endLine();
        writeText("F(");
        writeReal(search.root, elevenDigitWidth, exponentialForm);
        writeText(") = ");
        const OrStop<Real6> value = valueAt(context, root.formula.evaluated, search.root);
        if (value.stopped()) {
            return value.stop();
        }
        writeReal(*value, elevenDigitWidth, exponentialForm);
        endLine();
        writeLine("NUMBER OF ITERATIONS = " + wholeNumberText(search.iterations, 0));
        break;
    }
    case RootStatus::sameSign:
        writeLine("THE INITIAL VALUES PRODUCE THE SAME SIGN");
        for (const Real6 end : {root.left, root.right}) {
            writeText(" F(");
            writeReal(end, width, root.decimals);
            writeText(") = ");
            const OrStop<Real6> value = valueAt(context, root.formula.evaluated, end);
            if (value.stopped()) {
                return value.stop();
            }
            writeReal(*value, width, root.decimals);
            endLine();
        }
        writeLine("In the bisection method the initial values must not be located on the same");
        writeLine("side of the root. And there should not be multiple roots between the initial");
        writeLine("values, since only one can then be found. It is advisable to draw the function");
        writeLine("first, e.g. with CRV.EXE, or tabulate it with CRV.EXE (both available in");
        writeLine("NUMKITxx.ZIP).");
        break;
    case RootStatus::noRootFound:
        writeLine("NO ROOT FOUND");
        writeLine("NUMBER OF ITERATIONS = " + wholeNumberText(search.iterations, 0));
        break;
    }
    return stopProgram();
}

}  // namespace sixbyte::zerofind
