// Samples of normal random numbers and their correlations: uncorrelated ones for the
// simulations of a parallel analysis, and ones correlated as a given matrix for the
// parametric bootstrap of a correlation matrix.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "solutions/chance_baseline.h"

namespace tandelo::factoring {

// The correlations of `cases` draws of `variables` normal deviates from `random`, row by row
// into `correlations` (variables × variables); `data` is room for the draws. Without
// `cholesky` the deviates are standard normal and independent; with it (the lower Cholesky
// factor L of a correlation matrix R, variables × variables row by row) each draw z becomes
// L · z, a draw from the multivariate normal distribution with correlations R. Each sum runs
// over the cases in their order, so the bits depend on the stream alone.
void NormalSampleCorrelations(solutions::PortableRandom& random, std::size_t cases, std::size_t variables,
                              std::span<const double> cholesky, std::vector<double>& data,
                              std::vector<double>& correlations);

}  // namespace tandelo::factoring
