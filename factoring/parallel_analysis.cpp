#include "factoring/parallel_analysis.h"

#include <cmath>
#include <string>
#include <vector>

#include "solutions/chance_baseline.h"
#include "solutions/input_error.h"
#include "solutions/parallel_work.h"
#include "solutions/rotation_permutation_test.h"

namespace tandelo::factoring {
namespace {

// The simulations' stream of seeds, apart from the other random streams drawn from one seed.
constexpr std::uint64_t kSimulationStream = 0x706172616c6c656cULL;

// The correlations of `cases` × `variables` standard normal deviates drawn from `random`, row
// by row into `correlations` (variables × variables). Each sum runs over the cases in their
// order, so the bits depend on the stream alone.
void RandomCorrelations(solutions::PortableRandom& random, std::size_t cases, std::size_t variables,
                        std::vector<double>& data, std::vector<double>& correlations) {
  const std::size_t count = cases * variables;
  data.resize(count + 1);  // room for the second deviate of the last pair
  for (std::size_t i = 0; i < count; i += 2) {
    const auto pair = random.NormalPair();
    data[i] = pair[0];
    data[i + 1] = pair[1];
  }
  std::vector<double> means(variables, 0.0);
  for (std::size_t c = 0; c < cases; ++c) {
    const double* row = &data[c * variables];
    for (std::size_t v = 0; v < variables; ++v) means[v] += row[v];
  }
  for (double& mean : means) mean /= static_cast<double>(cases);
  for (std::size_t c = 0; c < cases; ++c) {
    double* row = &data[c * variables];
    for (std::size_t v = 0; v < variables; ++v) row[v] -= means[v];
  }
  // The cross products, upper triangle: one rank-one update per case, four cases to a pass
  // over the triangle (each sum still adds its cases in their order).
  correlations.assign(variables * variables, 0.0);
  std::size_t c = 0;
  for (; c + 4 <= cases; c += 4) {
    const double* a = &data[c * variables];
    const double* b = a + variables;
    const double* d = b + variables;
    const double* e = d + variables;
    for (std::size_t i = 0; i < variables; ++i) {
      const double ai = a[i], bi = b[i], di = d[i], ei = e[i];
      double* target = &correlations[i * variables];
      for (std::size_t j = i; j < variables; ++j) target[j] = (((target[j] + ai * a[j]) + bi * b[j]) + di * d[j]) + ei * e[j];
    }
  }
  for (; c < cases; ++c) {
    const double* row = &data[c * variables];
    for (std::size_t i = 0; i < variables; ++i) {
      double* target = &correlations[i * variables];
      for (std::size_t j = i; j < variables; ++j) target[j] += row[i] * row[j];
    }
  }
  std::vector<double> scale(variables);
  for (std::size_t i = 0; i < variables; ++i) scale[i] = 1.0 / std::sqrt(correlations[i * variables + i]);
  for (std::size_t i = 0; i < variables; ++i) {
    correlations[i * variables + i] = 1.0;
    for (std::size_t j = i + 1; j < variables; ++j) {
      const double r = correlations[i * variables + j] * scale[i] * scale[j];
      correlations[i * variables + j] = r;
      correlations[j * variables + i] = r;
    }
  }
}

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
    RandomCorrelations(random, cases, variables, data, r);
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
