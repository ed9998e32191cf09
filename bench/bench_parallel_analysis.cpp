// How long a parallel analysis takes: psych's bfi (2,436 complete cases of its 25 items), 100
// simulations of normal data of that size, each factored by minres, on 1 and 2 threads.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "factoring/parallel_analysis.h"

namespace {

using namespace tandelo::factoring;

// The correlations R wrote: a header of names, then 25 rows of a name and 25 numbers.
std::vector<double> BfiCorrelations() {
  std::ifstream file(std::string(TANDELO_FACTORING_DATA) + "/bfi_correlations.csv");
  std::vector<double> values;
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    std::istringstream cells(line);
    std::string name;
    std::getline(cells, name, ',');
    for (std::string cell; std::getline(cells, cell, ',');) {
      double value = 0.0;
      std::from_chars(cell.data(), cell.data() + cell.size(), value);
      values.push_back(value);
    }
  }
  return values;
}

void BM_ParallelAnalysisOfBfi(benchmark::State& state) {
  const std::vector<double> correlations = BfiCorrelations();
  ParallelSettings settings;
  settings.simulations = 100;
  settings.seed = 20240601;
  settings.threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunParallelAnalysis(correlations, 25, 2436, settings));
  }
}

}  // namespace

BENCHMARK(BM_ParallelAnalysisOfBfi)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
