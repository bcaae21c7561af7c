// areacalc's integration (simpsonSum) of the usage example with the largest interval count:
// 10001 evaluations of X+LN(X) from 1 to 2.7182818. The counter gives the time per evaluation.
#include <benchmark/benchmark.h>

#include "formula.h"
#include "methods.h"
#include "numtext.h"

namespace {

using namespace sixbyte;

void simpsonTenThousand(benchmark::State& state) {
    const Real6 lower = readReal("1").value;
    const Real6 upper = readReal("2.7182818").value;
    const std::int16_t intervals = 10000;
    for (auto _ : state) {
        EvaluationContext context;
        benchmark::DoNotOptimize(simpsonSum(context, "X+LN(X)", lower, upper, intervals));
    }
    state.counters["per_evaluation"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (intervals + 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(simpsonTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
