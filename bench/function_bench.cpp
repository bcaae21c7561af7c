// One call of an elementary function, over a spread of arguments: the square root over
// significands of two octaves, the logarithm over the same, and the sine over the small
// arguments from 2^-21 to 2^-17 and over ordinary ones; and the value of x's number text.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "numtext.h"
#include "real6.h"
#include "text_forms.h"

namespace {

using namespace sixbyte;

constexpr std::size_t argumentCount = 1024;

// Arguments with the given biased exponents (cycled) and significands spread by a fixed
// linear congruential sequence.
std::array<Real6, argumentCount> arguments(int firstExponent, int exponentCount) {
    std::array<Real6, argumentCount> values{};
    std::uint64_t seed = 12345;
    for (std::size_t i = 0; i < argumentCount; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::uint64_t significand = real6HiddenBit | ((seed >> 24) & (real6HiddenBit - 1));
        const int exponent =
            firstExponent + static_cast<int>(i % static_cast<std::size_t>(exponentCount));
        values[i] = makeReal6(false, exponent, significand);
    }
    return values;
}

void run(benchmark::State& state, Real6Result (*function)(Real6),
         const std::array<Real6, argumentCount>& values) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(values[i]));
        i = (i + 1) % argumentCount;
    }
}

void squareRootCall(benchmark::State& state) { run(state, squareRoot, arguments(real6Bias, 2)); }
void naturalLogCall(benchmark::State& state) { run(state, naturalLog, arguments(real6Bias, 2)); }
void sineSmallCall(benchmark::State& state) {  // |x| in [2^-21, 2^-17)
    run(state, sine, arguments(real6Bias - 21, 4));
}
void sineCall(benchmark::State& state) {  // x in [0.25, 2)
    run(state, sine, arguments(real6Bias - 2, 3));
}

// The value of x's 11-digit number text, as the formula engine reads it at every point.
void elevenDigitValueCall(benchmark::State& state) {
    run(state, elevenDigitValue, arguments(real6Bias - 1, 4));
}

BENCHMARK(squareRootCall);
BENCHMARK(naturalLogCall);
BENCHMARK(sineSmallCall);
BENCHMARK(sineCall);
BENCHMARK(elevenDigitValueCall);

}  // namespace
