// How long a bootstrap of the congruence takes: psych's bfi (the 2,436 complete cases) by
// gender, five factors by minres and oblimin, each group's replicates rotated obliquely toward
// the other group's solution and compared, as tandelo-calc compare --data ... --rotate
// oblique-target --bootstrap B runs it once the file is read and the groups are factored;
// 1,000 replicates of each group on 1 and on 2 threads.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "factoring/bootstrap.h"
#include "factoring/data_analyses.h"

namespace {

using namespace tandelo;

struct Groups {
  data::DataTable table;
  factoring::FactorAnalysisSettings analysis;
  std::vector<factoring::BootstrapSource> sources;
};

const Groups& BfiByGender() {
  static const Groups groups = [] {
    Groups made;
    std::ifstream file(std::string(TANDELO_FACTORING_DATA) + "/bfi_complete.csv", std::ios::binary);
    made.table = data::ReadDelimitedData(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), "bfi");
    made.analysis.factors = 5;
    const factoring::AnalysisPlan plan = factoring::PlanAnalysis(made.table, {.variables = "A1-O5", .groupBy = "gender"});
    made.sources = factoring::CasesSources(made.table, plan, factoring::FactorDataGroups(made.table, plan, made.analysis),
                                           made.analysis.missing);
    return made;
  }();
  return groups;
}

void BM_BootstrapBfiByGender(benchmark::State& state) {
  const Groups& groups = BfiByGender();
  const solutions::ComparisonMethod method{.rotation = solutions::RotationMethod::ObliqueTarget};
  const solutions::BootstrapSettings settings{.replicates = 1000, .threads = static_cast<unsigned>(state.range(0))};
  for (auto _ : state) {
    benchmark::DoNotOptimize(factoring::BootstrapComparison(
        std::span<const factoring::BootstrapSource, 2>(groups.sources.data(), 2), groups.analysis, method, {}, settings));
  }
}
BENCHMARK(BM_BootstrapBfiByGender)->ArgName("threads")->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
