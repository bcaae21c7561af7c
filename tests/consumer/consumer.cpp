// Evaluates a formula at a few points through the installed headers, by evaluatePoint and by
// a PreparedFormula (evaluate and quickValue), and prints each value or its fault; then runs
// a bisection, a Simpson sum and a root isolation of the methods, without any console;
// install_check.sh compares the lines.
#include <sixbyte/formula.h>
#include <sixbyte/methods.h>
#include <sixbyte/numtext.h>
#include <sixbyte/root_isolation.h>

#include <cstdio>
#include <utility>

// A project built with exceptions relies on the interface throwing none.
namespace noexceptCheck {
using namespace sixbyte;
constexpr Real6 a{};
EvaluationContext context;
static_assert(noexcept(add(a, a)) && noexcept(divide(a, a)) && noexcept(naturalLog(a)));
static_assert(noexcept(readReal("1")) && noexcept(realText(a, 17, -1)));
static_assert(noexcept(evaluatePoint(context, "X", a)) && noexcept(enterFormula("X")));
static_assert(noexcept(solvePair(LinearPair{})) && noexcept(oppositeSigns(a, a)));
static_assert(noexcept(std::declval<const PreparedFormula&>().quickValue(
    context, a, std::declval<Real6&>(), std::declval<FaultRecord&>())));
}  // namespace noexceptCheck

int main() {
    using namespace sixbyte;
    EvaluationContext context;
    const EnteredFormula entered = enterFormula("-x^2+ln(x)");
    if (!entered.passed() || entered.shown != "-X^2+LN(X)") {
        std::printf("the formula was not entered\n");
        return 1;
    }
    const std::string& formula = entered.evaluated;
    const PreparedFormula prepared(formula);
    for (const char* point : {"1", "2.5", "0"}) {
        const PointValue result = evaluatePoint(context, formula, readReal(point).value);
        const PointValue again = prepared.evaluate(context, readReal(point).value);
        if (again.value.exponent != result.value.exponent ||
            again.value.significand != result.value.significand ||
            again.fault.text != result.fault.text) {
            std::printf("%s: the prepared formula differs\n", point);
        }
        Real6 quick;
        FaultRecord fault;
        if (prepared.quickValue(context, readReal(point).value, quick, fault) != result.ok() ||
            (result.ok() && (quick.exponent != result.value.exponent ||
                             quick.significand != result.value.significand))) {
            std::printf("%s: the quick value differs\n", point);
        }
        if (result.ok()) {
            std::printf("%s %s\n", point, realText(result.value, 17, -1).c_str());
        } else {
            std::printf("%s fault %d column %d in %s\n", point, static_cast<int>(result.fault.kind),
                        result.fault.column, result.fault.text.c_str());
        }
    }
    // The methods print nothing: each gives its outcome and its first fault.
    const RootSearch root = bisectRoot(context, "X*X-2", readReal("0").value, readReal("2").value);
    std::printf("bisection %d %s after %d\n", static_cast<int>(root.status),
                realText(root.root, 0, 8).c_str(), root.iterations);
    const SimpsonSum area =
        simpsonSum(context, "X*X*X", readReal("0").value, readReal("2").value, 4);
    std::printf("simpson %s fault %d\n", realText(area.value, 17, -1).c_str(),
                static_cast<int>(area.fault.failed()));
    const SimpsonSum pole = simpsonSum(context, "1/X", readReal("0").value, readReal("1").value, 2);
    std::printf("simpson fault %d in %s\n", static_cast<int>(pole.fault.evaluation.kind),
                pole.fault.evaluation.text.c_str());
    // The roots of x*x - 2 proven: each bracket holds one, the first -sqrt 2, the second sqrt 2.
    const RootIsolation isolation =
        isolateRoots(PreparedFormula("X*X-2"), readReal("-2").value, readReal("2").value);
    int unique = 0;
    for (const RootBracket& bracket : isolation.brackets) {
        unique += bracket.status == BracketStatus::unique ? 1 : 0;
    }
    const Real6 sqrt2 = readReal("1.41421356237").value;
    const bool held = isolation.brackets.size() == 2 && isolation.brackets[1].low <= sqrt2 &&
                      sqrt2 <= isolation.brackets[1].high &&
                      isolation.brackets[0].low <= negate(sqrt2) &&
                      negate(sqrt2) <= isolation.brackets[0].high;
    std::printf("isolation %d unique %d rest %d held %d\n", static_cast<int>(isolation.status),
                unique, static_cast<int>(isolation.restRootFree), static_cast<int>(held));
    return 0;
}
