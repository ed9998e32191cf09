// How long one press of Calculate takes in the engine, by number of variables and by how
// many "Data as read" blocks earlier presses have appended to the loading columns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/tandelo_engine.h"

namespace {

// A column of loadings as a user would paste it: one three-decimal loading per line.
std::string LoadingColumn(int variableCount, double phase) {
  std::string text;
  for (int k = 0; k < variableCount; ++k) {
    const double loading = 0.95 * std::sin(0.7 * k + phase);
    char buffer[16];
    const auto end = tandelo::WriteFixed(buffer, buffer + sizeof buffer, loading, 3).ptr;
    text.append(buffer, end).append("\r\n");
  }
  return text;
}

tandelo::CalculationRequest Request(int variableCount) {
  return {std::to_string(variableCount), "100", "100", ".30",
          LoadingColumn(variableCount, 0.0), LoadingColumn(variableCount, 0.2)};
}

const tandelo::ShowMessage kDismiss = [](std::string_view) {};

// The request after `presses` earlier presses of Calculate, each feeding its read-back
// into the loading columns as the window does.
tandelo::CalculationRequest RequestAfterPresses(int variableCount, int presses) {
  tandelo::CalculationRequest request = Request(variableCount);
  for (int press = 0; press < presses; ++press) {
    tandelo::CalculationResult result = tandelo::Calculate(request, kDismiss);
    request.InputFld1 = std::move(*result.InputFld1);
    request.InputFld2 = std::move(*result.InputFld2);
  }
  return request;
}

void BM_Calculate(benchmark::State& state) {
  const tandelo::CalculationRequest request = Request(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tandelo::Calculate(request, kDismiss));
  }
}
BENCHMARK(BM_Calculate)->ArgName("variables")->Arg(5)->Arg(13)->Arg(99);

void BM_CalculateAfterEarlierBlocks(benchmark::State& state) {
  const tandelo::CalculationRequest request = RequestAfterPresses(99, static_cast<int>(state.range(0)));
  state.counters["column_bytes"] = static_cast<double>(request.InputFld1.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(tandelo::Calculate(request, kDismiss));
  }
}
BENCHMARK(BM_CalculateAfterEarlierBlocks)->ArgName("blocks")->Arg(0)->Arg(10)->Arg(100);

// The floor for the case above: copying both column texts once, as the read-back must.
void BM_CopyColumnTexts(benchmark::State& state) {
  const tandelo::CalculationRequest request = RequestAfterPresses(99, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string copy1(request.InputFld1);
    std::string copy2(request.InputFld2);
    benchmark::DoNotOptimize(copy1.data());
    benchmark::DoNotOptimize(copy2.data());
  }
}
BENCHMARK(BM_CopyColumnTexts)->ArgName("blocks")->Arg(0)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
