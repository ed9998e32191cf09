/*
 * Turns an oblique pattern into uncorrelated factors by checking shapes, factoring the
 * correlations and multiplying the pattern by the lower factor.
 */
#include "solutions/orthogonal_equivalent.h"

#include <Eigen/Cholesky>
#include <Eigen/Core>

#include "solutions/eigen_view.h"
#include "solutions/solution_checks.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {

namespace {
using Matrix = Eigen::MatrixXd;
}  // namespace

std::vector<double> OrthogonalEquivalent(LoadingsView pattern, const FactorCorrelations& phi) {
  CheckWellFormed(pattern, "the oblique solution");
  const std::size_t k = pattern.factorCount;
  // Must come before the Map below, which reads k * k values without knowing the vector's length.
  if (phi.FactorCount() != k || phi.values.size() != k * k) {
    throw SolutionError(SolutionFault::kUnequalFactorCounts,
                        "the factor correlations are for " + CountOf(phi.FactorCount(), "factor") +
                            ", the solution has " + CountOf(k, "factor"));
  }
  const Eigen::Index size = static_cast<Eigen::Index>(k);
  // Row by row or column by column alike: the matrix is symmetric.
  const Eigen::Map<const Matrix> correlations(phi.values.data(), size, size);
  const Eigen::LLT<Matrix> cholesky(correlations);
  // Finiteness is tested separately because a NaN need not make the factorization report failure.
  if (cholesky.info() != Eigen::Success || !correlations.allFinite()) {
    throw SolutionError(SolutionFault::kMalformed, "the factor correlations are not positive definite");
  }
  // With a correlation of 0.6, L has rows (1, 0) and (0.6, 0.8), so pattern row (0.5, 0.5) becomes
  // (0.8, 0.4); its communality stays 0.8.
  const Matrix orthogonal = AsMatrix(pattern) * Matrix(cholesky.matrixL());
  CheckComputed(orthogonal.allFinite());
  return {orthogonal.data(), orthogonal.data() + orthogonal.size()};
}

}  // namespace tandelo::solutions
