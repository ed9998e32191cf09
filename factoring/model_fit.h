// How well a factor model reproduces the correlations, in the figures psych's fa prints.
#pragma once

#include <cstddef>
#include <span>

namespace tandelo::factoring {

struct ModelFit {
  double chiSquare = 0.0;  // psych's STATISTIC, with Bartlett's correction of n
  double degreesOfFreedom = 0.0;
  double p = 0.0;       // NaN when there are no degrees of freedom
  double rmsea = 0.0;   // with its 90% interval; NaN without degrees of freedom
  double rmseaLow = 0.0;
  double rmseaHigh = 0.0;
  double tli = 0.0;
  double bic = 0.0;
  double rmsr = 0.0;    // root mean square of the off-diagonal residuals
  double objective = 0.0;  // the maximum likelihood discrepancy the chi-square rests on
};

// The fit of `factors` factors whose common part of the correlations is `reproduced` (the
// model's correlations with communalities on the diagonal, variables × variables) to the
// correlations `correlations` among `variables` variables from `cases` cases.
ModelFit FitOf(std::span<const double> correlations, std::span<const double> reproduced, std::size_t variables,
               std::size_t factors, std::size_t cases);

// The degrees of freedom of `factors` factors of `variables` variables:
// ((p - k)² - (p + k)) / 2.
double DegreesOfFreedom(std::size_t variables, std::size_t factors);

}  // namespace tandelo::factoring
