// How well a factor model reproduces the correlations, in the figures psych's fa prints.
#pragma once

#include <cstddef>
#include <span>

namespace tandelo::factoring {

// Figures a model without degrees of freedom (zero or fewer) has none of are NaN: p, the RMSEA
// and its interval, TLI and BIC (psych prints none of them either, bar a TLI of -infinity).
struct ModelFit {
  // psych's STATISTIC: the discrepancy times n - 1 - (2p + 5) / 6 - 2k / 3 (Bartlett's
  // correction of n), 0 when that is negative.
  double chiSquare = 0.0;
  double degreesOfFreedom = 0.0;
  double p = 0.0;       // of the chi-square on those degrees of freedom
  double rmsea = 0.0;   // with its 90% interval, solved with the noncentral chi-square as psych
  double rmseaLow = 0.0;   // does; NaN where psych's search finds no bound
  double rmseaHigh = 0.0;
  double tli = 0.0;     // Tucker-Lewis, against the model of no factor
  double bic = 0.0;     // chi-square - df log n (before negative chi-squares are set to 0)
  double rmsr = 0.0;    // root mean square of the off-diagonal residuals
  double objective = 0.0;  // the maximum likelihood discrepancy the chi-square rests on
};

// The fit of `factors` factors whose common part of the correlations is `reproduced` (the
// model's correlations, loadings × factor correlations × loadings', variables × variables, row
// by row; its diagonal is not used) to the correlations `correlations` among `variables`
// variables from `cases` cases, as psych's fa.stats: the discrepancy of the correlations from
// the model with their own diagonal, each smoothed first as psych's cor.smooth does when not
// positive definite. With `pairCases` (pairwise correlations: the cases behind each, psych's
// np.obs) the root mean square residual weights each residual by its pair's cases over their
// harmonic mean, as psych's fa.stats does. Throws std::invalid_argument for fewer than two
// variables or cases, or matrices of another size.
ModelFit FitOf(std::span<const double> correlations, std::span<const double> reproduced, std::size_t variables,
               std::size_t factors, std::size_t cases, std::span<const double> pairCases = {});

// The degrees of freedom of `factors` factors of `variables` variables:
// ((p - k)² - (p + k)) / 2, negative when there are too many factors.
double DegreesOfFreedom(std::size_t variables, std::size_t factors);

}  // namespace tandelo::factoring
