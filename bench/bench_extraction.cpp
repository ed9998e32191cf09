// How long the correlations of a group's raw data and the extraction of its factors take:
// psych's bfi items (25 variables, all 2,436 cases' correlations), five factors, by each
// method; the correlations of as many made-up cases with some values missing; and the whole
// factor analysis of bfi's two gender groups (minres, oblimin), as tandelo-calc efa runs it
// once the file is read.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/data_table.h"
#include "factoring/data_analyses.h"
#include "factoring/correlations.h"
#include "factoring/extraction.h"
#include "solutions/loading_matrix.h"

namespace {

using namespace tandelo;
using factoring::ExtractionMethod;

std::string DataFile(const std::string& name) {
  std::ifstream file(std::string(TANDELO_FACTORING_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The correlations as a 25 × 25 "loading matrix": symmetric, so its column-major order is
// the row-by-row order the extraction takes.
std::vector<double> BfiCorrelations() {
  return solutions::ParseLoadingMatrix(DataFile("bfi_correlations.csv"), "bfi").loadings;
}

constexpr ExtractionMethod kMethods[] = {ExtractionMethod::Minres, ExtractionMethod::MaximumLikelihood,
                                         ExtractionMethod::PrincipalAxis};
const char* const kMethodNames[] = {"minres", "ml", "pa"};

void BM_ExtractBfiFactors(benchmark::State& state) {
  const std::vector<double> r = BfiCorrelations();
  const ExtractionMethod method = kMethods[state.range(0)];
  state.SetLabel(kMethodNames[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(factoring::ExtractFactors(r, 25, 5, method, "bfi"));
}
BENCHMARK(BM_ExtractBfiFactors)->ArgName("method")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// 2,436 cases of 25 items scored 1 to 6, one value in 50 missing.
data::DataTable MadeUpItems() {
  std::mt19937_64 random(2436);
  std::uniform_int_distribution<int> score(1, 6);
  std::bernoulli_distribution missing(0.02);
  data::DataTable table;
  table.caseCount = 2436;
  for (int item = 0; item < 25; ++item) {
    data::DataColumn column{.name = "item" + std::to_string(item + 1)};
    for (std::size_t c = 0; c < table.caseCount; ++c) {
      column.values.push_back(missing(random) ? std::numeric_limits<double>::quiet_NaN() : score(random));
    }
    table.columns.push_back(std::move(column));
  }
  return table;
}

void BM_CorrelateItems(benchmark::State& state) {
  const data::DataTable table = MadeUpItems();
  std::vector<std::size_t> variables(25);
  std::vector<std::size_t> cases(table.caseCount);
  for (std::size_t i = 0; i < variables.size(); ++i) variables[i] = i;
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = i;
  const auto rule = state.range(0) == 0 ? factoring::MissingRule::Listwise : factoring::MissingRule::Pairwise;
  state.SetLabel(state.range(0) == 0 ? "listwise" : "pairwise");
  for (auto _ : state) benchmark::DoNotOptimize(factoring::Correlate(table, variables, cases, rule, "items"));
}
BENCHMARK(BM_CorrelateItems)->ArgName("rule")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Both groups, minres and oblimin, from the extracted factors and `starts` random starts.
void BM_FactorBfiByGender(benchmark::State& state) {
  const std::string text = DataFile("bfi_complete.csv");
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const data::DataTable table = data::ReadDataFile({bytes, text.size()}, "bfi_complete.csv");
  const factoring::AnalysisPlan plan =
      factoring::PlanAnalysis(table, {.variables = "A1-O5", .groupBy = "gender", .groups = {}});
  factoring::FactorAnalysisSettings settings;
  settings.factors = 5;
  settings.rotationSettings.randomStarts = static_cast<std::size_t>(state.range(0));
  settings.rotationSettings.threads = static_cast<unsigned>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(factoring::FactorGroups(table, plan, settings));
}
BENCHMARK(BM_FactorBfiByGender)->ArgNames({"starts", "threads"})->Args({0, 1})->Args({30, 1})->Args({30, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
