// evaluatePoint as the programs call it: one substitution and one parse per point, over a
// spread of points like that of an integration.
#include <benchmark/benchmark.h>

#include <string>

#include "formula.h"
#include "long_double.h"
#include "real6.h"

namespace {

using namespace sixbyte;

void evaluateOverPoints(benchmark::State& state, const std::string& typed) {
    const std::string formula = completeLeadingMinus(toUpperCase(typed));
    const Real6 step = fromLongDouble(0.001L).value;
    const Real6 first = fromLongDouble(0.5L).value;
    EvaluationContext context;
    Real6 x = first;
    int point = 0;
    for (auto _ : state) {
        const PointValue result = evaluatePoint(context, formula, x);
        benchmark::DoNotOptimize(result);
        x = add(x, step).value;
        if (++point == 10000) {  // stay within 0.5 to 10.5
            point = 0;
            x = first;
        }
    }
}

void quadratic(benchmark::State& state) { evaluateOverPoints(state, "x^2-7*x+5"); }
void linearPlusLog(benchmark::State& state) { evaluateOverPoints(state, "x+ln(x)"); }

BENCHMARK(quadratic);
BENCHMARK(linearPlusLog);

}  // namespace
