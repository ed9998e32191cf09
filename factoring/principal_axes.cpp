/*
 * Refines communalities by repeatedly decomposing one matrix in which only the diagonal changes:
 * each pass's loadings supply the next diagonal, until the change is small, the iteration cap is
 * reached or a needed eigenvalue is negative.
 */
#include "factoring/principal_axes.h"

#include <cmath>

#include "factoring/spectrum.h"

namespace tandelo::factoring {

namespace {

constexpr double kLeastChange = 0.001;  // psych's min.err
constexpr int kMostAxesIterations = 50;  // psych's max.iter

}  // namespace

PrincipalAxes IteratePrincipalAxes(const Eigen::MatrixXd& correlations, const Eigen::VectorXd& startingCommunalities,
                                   Eigen::Index factors) {
  PrincipalAxes axes;
  Eigen::MatrixXd reduced = correlations;
  reduced.diagonal() = startingCommunalities;
  double communality = startingCommunalities.sum();
  double change = communality;
  while (change > kLeastChange) {
    const Spectrum spectrum = DescendingSpectrum(reduced);
    ++axes.iterations;
    axes.eigenvalues = spectrum.values;
    // The values descend, so testing the last one needed covers those before it, ahead of a square
    // root that would give NaN.
    if (spectrum.values(factors - 1) < 0.0) {
      axes.negativeEigenvalue = true;
      return axes;
    }
    axes.loadings = spectrum.vectors.leftCols(factors) * spectrum.values.head(factors).cwiseSqrt().asDiagonal();
    const Eigen::VectorXd communalities = axes.loadings.rowwise().squaredNorm();
    const double next = communalities.sum();
    reduced.diagonal() = communalities;
    change = std::abs(communality - next);
    communality = next;
    if (axes.iterations >= kMostAxesIterations) break;
  }
  // Judged by the change alone, so a 50th pass that meets the limit still counts as converged.
  axes.converged = change <= kLeastChange;
  return axes;
}

}  // namespace tandelo::factoring
