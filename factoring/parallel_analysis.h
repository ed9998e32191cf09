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
  ExtractionMethod method = ExtractionMethod::Minres;
  std::uint64_t seed = 0;
  unsigned threads = 0;  // 0: every core
};

struct ParallelAnalysis {
  std::vector<double> observed;   // the factor eigenvalues of the data, largest first
  std::vector<double> simulated;  // their means over the simulations
  std::size_t suggestedFactors = 0;  // observed above simulated, counted from the first
  std::size_t simulations = 0;
  std::size_t cases = 0;
};

// Parallel analysis of `correlations` (variables × variables, row by row) from `cases` cases.
// Each simulation draws its own random stream from the seed and its number, so every thread
// count gives the same figures. Progress is reported under Stage::Simulations; Cancelled when
// it says stop.
ParallelAnalysis RunParallelAnalysis(std::span<const double> correlations, std::size_t variables, std::size_t cases,
                                     const ParallelSettings& settings,
                                     const solutions::ProgressCallback& progress = {});

}  // namespace tandelo::factoring
