#include "factoring/parallel_analysis.h"

#include <cmath>
#include <string>
#include <vector>

#include "factoring/normal_samples.h"
#include "solutions/chance_baseline.h"
#include "solutions/input_error.h"
#include "solutions/parallel_work.h"
#include "solutions/rotation_permutation_test.h"

namespace tandelo::factoring {
namespace {

// The simulations' stream of seeds, apart from the other random streams drawn from one seed.
constexpr std::uint64_t kSimulationStream = 0x706172616c6c656cULL;

// psych's "values" of one factor extracted by `method`: the eigenvalues of the correlations
// with its communalities on the diagonal.
std::vector<double> FactorEigenvalues(std::span<const double> correlations, std::size_t variables,
                                      ExtractionMethod method, CommunalityStart start, const std::string& where) {
  return ExtractFactors(correlations, variables, 1, method, where, start).eigenvalues;
}

}  // namespace

ParallelAnalysis RunParallelAnalysis(std::span<const double> correlations, std::size_t variables, std::size_t cases,
                                     const ParallelSettings& settings, const solutions::ProgressCallback& progress) {
  const std::string where = "the parallel analysis";
  if (cases <= variables) {
    throw solutions::InputError(where, "a parallel analysis needs more cases (" + std::to_string(cases) +
                                           ") than variables (" + std::to_string(variables) + ")");
  }
  if (settings.simulations == 0) throw solutions::InputError(where, "a parallel analysis needs at least one simulation");

  ParallelAnalysis result;
  result.simulations = settings.simulations;
  result.cases = cases;
  // psych's fa.parallel extracts the data's factor with fa's own default start (squared
  // multiple correlations) and the simulations' with SMC = FALSE (ones); only principal axes
  // start from them.
  result.observed = FactorEigenvalues(correlations, variables, settings.method, CommunalityStart::SquaredMultiple,
                                      "the correlations");

  std::vector<std::vector<double>> simulated(settings.simulations);
  const auto simulate = [&](std::size_t number) {
    solutions::PortableRandom random(solutions::BlockSeed(settings.seed, kSimulationStream, number));
    std::vector<double> data;
    std::vector<double> r;
    NormalSampleCorrelations(random, cases, variables, {}, data, r);
    simulated[number] = FactorEigenvalues(r, variables, settings.method, CommunalityStart::Ones,
                                          "simulation " + std::to_string(number + 1));
  };
  const auto report = [&](std::size_t done) {
    return !progress || progress({solutions::Stage::Simulations, done, settings.simulations});
  };
  solutions::RunPieces(settings.simulations, settings.threads, simulate, report);

  result.simulated.assign(variables, 0.0);
  for (const auto& values : simulated) {
    for (std::size_t f = 0; f < variables; ++f) result.simulated[f] += values[f];
  }
  for (double& mean : result.simulated) mean /= static_cast<double>(settings.simulations);
  while (result.suggestedFactors < variables &&
         result.observed[result.suggestedFactors] > result.simulated[result.suggestedFactors]) {
    ++result.suggestedFactors;
  }
  return result;
}

}  // namespace tandelo::factoring
