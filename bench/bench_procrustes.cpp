// How long the Procrustes rotation of one solution toward another takes, and the agreement
// figures after it, by variables × factors. A rotation needs at least as many variables as
// factors, so the 500-factor case has 500 variables: its decomposition is the same 500 × 500.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "solutions/procrustes_rotation.h"
#include "solutions/solution_agreement.h"

namespace {

using tandelo::solutions::LoadingsView;

struct SolutionPair {
  std::size_t variables;
  std::size_t factors;
  std::vector<double> target;
  std::vector<double> other;  // the target's factors shifted one place, with noise
};

SolutionPair MakePair(std::size_t variables, std::size_t factors) {
  std::mt19937_64 random(1966);
  std::uniform_real_distribution<double> loading(-0.9, 0.9);
  std::normal_distribution<double> noise(0.0, 0.05);
  SolutionPair pair{variables, factors, std::vector<double>(variables * factors), {}};
  for (double& a : pair.target) a = loading(random);
  pair.other.resize(pair.target.size());
  for (std::size_t f = 0; f < factors; ++f) {
    const std::size_t from = (f + 1) % factors;
    for (std::size_t v = 0; v < variables; ++v) {
      pair.other[f * variables + v] = pair.target[from * variables + v] + noise(random);
    }
  }
  return pair;
}

SolutionPair PairFor(const benchmark::State& state) {
  return MakePair(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
}

void BM_RotateToward(benchmark::State& state) {
  const SolutionPair pair = PairFor(state);
  const LoadingsView target{pair.target, pair.variables, pair.factors};
  const LoadingsView other{pair.other, pair.variables, pair.factors};
  for (auto _ : state) {
    benchmark::DoNotOptimize(tandelo::solutions::RotateToward(target, other));
  }
}
BENCHMARK(BM_RotateToward)->ArgNames({"variables", "factors"})->Args({99, 20})->Args({99, 99})
    ->Args({500, 500})->Unit(benchmark::kMicrosecond);

void BM_AgreementAfterRotation(benchmark::State& state) {
  const SolutionPair pair = PairFor(state);
  const LoadingsView target{pair.target, pair.variables, pair.factors};
  const auto rotation = tandelo::solutions::RotateToward(target, {pair.other, pair.variables, pair.factors});
  for (auto _ : state) {
    benchmark::DoNotOptimize(tandelo::solutions::AgreementOf(target, rotation.RotatedView()));
  }
}
BENCHMARK(BM_AgreementAfterRotation)->ArgNames({"variables", "factors"})->Args({99, 20})->Args({99, 99})
    ->Args({500, 500})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
