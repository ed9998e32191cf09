// Horn's parallel analysis for the number of factors, as psych's fa.parallel does it for
// factors: the eigenvalues of the observed reduced correlation matrix against the mean of
// those of matrices of normal random data of the same size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "factoring/extraction.h"
#include "solutions/progress.h"

namespace tandelo::factoring {

struct ParallelSettings {
  std::size_t simulations = 20;  // psych's n.iter
  ExtractionMethod method = ExtractionMethod::Minres;  // psych's fm, for the data and the simulations
  std::uint64_t seed = 0;
  unsigned threads = 0;  // 0: every core
};

struct ParallelAnalysis {
  // psych's `values` of one factor extracted from the data, largest first (psych's fa's own
  // start: principal axes from the squared multiple correlations).
  std::vector<double> observed;
  // The same of each simulation's correlations (principal axes from communalities of one, as
  // fa.parallel asks for them), averaged over the simulations.
  std::vector<double> simulated;
  // psych's nfact: how many observed values, counted from the first, exceed their simulated
  // means (all of them where psych gives NA because none falls short).
  std::size_t suggestedFactors = 0;
  std::size_t simulations = 0;
  std::size_t cases = 0;
};

// Parallel analysis of `correlations` (variables × variables, row by row) from `cases` cases,
// as psych's fa.parallel(r, n.obs = cases, fa = "fa") for a correlation matrix: each
// simulation the correlations of cases × variables standard normal deviates. Each draws its
// own random stream from the seed and its number, so every thread count gives the same bits.
// Progress is reported under Stage::Simulations; Cancelled when it says stop. Throws
// solutions::InputError for no more cases than variables, no simulation, or what stops
// ExtractFactors (fewer than 2 variables, correlations of another size, a failed extraction).
ParallelAnalysis RunParallelAnalysis(std::span<const double> correlations, std::size_t variables, std::size_t cases,
                                     const ParallelSettings& settings,
                                     const solutions::ProgressCallback& progress = {});

}  // namespace tandelo::factoring
