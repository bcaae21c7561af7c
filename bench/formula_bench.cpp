// One evaluation at a point, over a spread of points like that of an integration: by
// evaluatePoint (one substitution and one reading of the text per point) and by a
// PreparedFormula, as the programs evaluate.
#include <benchmark/benchmark.h>

#include <string>

#include "entry.h"
#include "formula.h"
#include "long_double.h"
#include "real6.h"

namespace {

using namespace sixbyte;

template <class Evaluate>
void evaluateOverPoints(benchmark::State& state, Evaluate evaluate) {
    const Real6 step = fromLongDouble(0.001L).value;
    const Real6 first = fromLongDouble(0.5L).value;
    EvaluationContext context;
    Real6 x = first;
    int point = 0;
    for (auto _ : state) {
        const PointValue result = evaluate(context, x);
        benchmark::DoNotOptimize(result);
        x = add(x, step).value;
        if (++point == 10000) {  // stay within 0.5 to 10.5
            point = 0;
            x = first;
        }
    }
}

void byText(benchmark::State& state, const std::string& typed) {
    const std::string formula = completeLeadingMinus(toUpperCase(typed));
    evaluateOverPoints(state, [&](EvaluationContext& context, Real6 x) {
        return evaluatePoint(context, formula, x);
    });
}

void prepared(benchmark::State& state, const std::string& typed) {
    const PreparedFormula formula(completeLeadingMinus(toUpperCase(typed)));
    evaluateOverPoints(
        state, [&](EvaluationContext& context, Real6 x) { return formula.evaluate(context, x); });
}

void quadratic(benchmark::State& state) { byText(state, "x^2-7*x+5"); }
void linearPlusLog(benchmark::State& state) { byText(state, "x+ln(x)"); }
void preparedQuadratic(benchmark::State& state) { prepared(state, "x^2-7*x+5"); }
void preparedLinearPlusLog(benchmark::State& state) { prepared(state, "x+ln(x)"); }
void preparedSquareRoot(benchmark::State& state) { prepared(state, "sqrt(x)"); }
void preparedSine(benchmark::State& state) { prepared(state, "sin(x)"); }

BENCHMARK(quadratic);
BENCHMARK(linearPlusLog);
BENCHMARK(preparedQuadratic);
BENCHMARK(preparedLinearPlusLog);
BENCHMARK(preparedSquareRoot);
BENCHMARK(preparedSine);

}  // namespace
