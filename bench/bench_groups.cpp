// How long many groups against one target take: 40 groups of 30 variables × 5 factors
// (simple structure, each group with its own noise, turned and mirrored at random), the
// consensus as target, 1000 row orders per group for the chance test after rotation; the
// whole comparison and the stage of the row orders alone, on 1 and on 2 threads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "solutions/group_comparison.h"
#include "solutions/parallel_work.h"
#include "solutions/rotation_permutation_test.h"

namespace {

namespace solutions = tandelo::solutions;

constexpr std::size_t kGroups = 40;
constexpr std::size_t kVariables = 30;
constexpr std::size_t kFactors = 5;
constexpr std::uint64_t kPermutations = 1000;

// Six variables a factor with loadings .5 to .8, cross-loadings near 0; each group adds noise
// and is turned by a random orthogonal matrix (Gram–Schmidt of normal columns).
std::vector<solutions::GroupInput> MakeGroups() {
  std::mt19937_64 random(1996);
  std::uniform_real_distribution<double> salient(0.5, 0.8);
  std::uniform_real_distribution<double> small(-0.15, 0.15);
  std::normal_distribution<double> normal;
  std::vector<double> common(kVariables * kFactors);
  for (std::size_t f = 0; f < kFactors; ++f) {
    for (std::size_t v = 0; v < kVariables; ++v) {
      common[f * kVariables + v] = v / (kVariables / kFactors) == f ? salient(random) : small(random);
    }
  }
  std::vector<solutions::GroupInput> groups;
  for (std::size_t g = 0; g < kGroups; ++g) {
    std::vector<double> turn(kFactors * kFactors);
    for (double& x : turn) x = normal(random);
    for (std::size_t c = 0; c < kFactors; ++c) {  // orthonormal columns
      double* column = &turn[c * kFactors];
      for (std::size_t p = 0; p < c; ++p) {
        const double* before = &turn[p * kFactors];
        double dot = 0.0;
        for (std::size_t i = 0; i < kFactors; ++i) dot += column[i] * before[i];
        for (std::size_t i = 0; i < kFactors; ++i) column[i] -= dot * before[i];
      }
      double norm = 0.0;
      for (std::size_t i = 0; i < kFactors; ++i) norm += column[i] * column[i];
      for (std::size_t i = 0; i < kFactors; ++i) column[i] /= std::sqrt(norm);
    }
    solutions::GroupInput group{"g" + std::to_string(g + 1), {}, 300};
    group.solution.source = group.label;
    group.solution.variableCount = kVariables;
    for (std::size_t f = 0; f < kFactors; ++f) group.solution.factorNames.push_back("F" + std::to_string(f + 1));
    group.solution.loadings.assign(kVariables * kFactors, 0.0);
    for (std::size_t v = 0; v < kVariables; ++v) {
      for (std::size_t f = 0; f < kFactors; ++f) {
        double sum = 0.0;
        for (std::size_t i = 0; i < kFactors; ++i) sum += (common[i * kVariables + v] + 0.08 * normal(random)) * turn[f * kFactors + i];
        group.solution.loadings[f * kVariables + v] = sum;
      }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// The whole job: consensus, each group rotated and compared, 1000 row orders a group.
void BM_FortyGroupsTowardTheirConsensus(benchmark::State& state) {
  const std::vector<solutions::GroupInput> groups = MakeGroups();
  solutions::GroupSettings settings;
  settings.permutations = kPermutations;
  settings.threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(solutions::CompareGroups(groups, settings));
}
BENCHMARK(BM_FortyGroupsTowardTheirConsensus)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Without the row orders: the consensus and the comparison of every group.
void BM_FortyGroupsWithoutRowOrders(benchmark::State& state) {
  const std::vector<solutions::GroupInput> groups = MakeGroups();
  for (auto _ : state) benchmark::DoNotOptimize(solutions::CompareGroups(groups, {.threads = 1}));
}
BENCHMARK(BM_FortyGroupsWithoutRowOrders)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stage of the row orders alone, its blocks spread over the threads as CompareGroups
// spreads them.
void BM_RowOrderStage(benchmark::State& state) {
  const solutions::GroupComparison comparison = solutions::CompareGroups(MakeGroups(), {.threads = 1});
  const solutions::LoadingsView target{comparison.target.loadings, kVariables, kFactors};
  std::vector<solutions::RotationPermutations> prepared;
  for (const solutions::GroupResult& group : comparison.groups) {
    std::vector<double> observed;
    for (const solutions::GroupFactor& factor : group.factors) observed.push_back(factor.indices.rc);
    prepared.emplace_back(target, solutions::LoadingsView{group.rotated, kVariables, kFactors}, observed,
                          *group.agreement.wholeCongruence);
  }
  const std::size_t blocks = solutions::BlockCount(kPermutations);
  std::vector<solutions::OrderCounts> counts(kGroups * blocks);
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    solutions::RunPieces(counts.size(), threads, [&](std::size_t piece) {
      counts[piece] = prepared[piece / blocks].RunBlock(kPermutations, 1, piece / blocks, piece % blocks);
    });
    benchmark::DoNotOptimize(counts.data());
  }
  state.counters["orders_per_second"] =
      benchmark::Counter(static_cast<double>(kGroups * kPermutations), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RowOrderStage)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
