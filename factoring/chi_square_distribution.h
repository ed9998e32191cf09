// The chi-square distribution, central and noncentral, for the fit of a factor model: the p of
// its chi-square and the interval of its RMSEA. Built on the engine's portable logarithm and
// exponential only, so that every build gives the same bits.
#pragma once

#include <cstddef>

namespace tandelo::factoring {

// The regularised incomplete gamma functions P(a, y) and Q(a, y) = 1 - P(a, y), each to nearly
// full relative precision (Q without the loss of 1 - P where it is small).
struct GammaTails {
  double lower = 0.0;  // P(a, y)
  double upper = 1.0;  // Q(a, y)
};

// For a > 0 a multiple of 1/2 (the half degrees of freedom of a chi-square) and y >= 0.
GammaTails RegularizedGamma(double a, double y);

// P(X > x) for a central chi-square X with `degreesOfFreedom` (> 0) degrees of freedom, as R's
// pchisq(x, df, lower.tail = FALSE): to nearly full relative precision, however small.
double CentralChiSquareUpper(double x, std::size_t degreesOfFreedom);

// P(X <= x) for a noncentral chi-square X with `degreesOfFreedom` (> 0) degrees of freedom and
// noncentrality `noncentrality` (>= 0), as R's pchisq(x, df, ncp): the Poisson mixture of
// central chi-squares summed outward from the Poisson weights' mode, within about 1e-16 of the
// exact value (absolutely, not relative to a tiny result); beyond a noncentrality of 1e7, where
// R's sum no longer converges, Sankaran's normal approximation, within about 1e-12.
double NoncentralChiSquareLower(double x, std::size_t degreesOfFreedom, double noncentrality);

}  // namespace tandelo::factoring
