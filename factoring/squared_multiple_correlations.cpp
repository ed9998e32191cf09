#include "factoring/squared_multiple_correlations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/Eigenvalues>

namespace tandelo::factoring {

Eigen::VectorXd SquaredMultipleCorrelations(const Eigen::MatrixXd& correlations) {
  // A symmetric matrix's singular values are its eigenvalues' magnitudes, so its
  // pseudo-inverse is the sum of v vᵀ / λ over the eigenvalues psych keeps.
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(correlations);
  const Eigen::VectorXd& values = eigen.eigenvalues();
  const Eigen::MatrixXd& vectors = eigen.eigenvectors();
  const double largest = values.cwiseAbs().maxCoeff();
  const double kept = std::sqrt(std::numeric_limits<double>::epsilon()) * largest;
  Eigen::VectorXd inverseDiagonal = Eigen::VectorXd::Zero(values.size());
  for (Eigen::Index j = 0; j < values.size(); ++j) {
    if (std::abs(values(j)) > kept) inverseDiagonal += vectors.col(j).cwiseAbs2() / values(j);
  }
  Eigen::VectorXd smc(values.size());
  for (Eigen::Index i = 0; i < smc.size(); ++i) smc(i) = std::clamp(1.0 - 1.0 / inverseDiagonal(i), 0.0, 1.0);
  return smc;
}

}  // namespace tandelo::factoring
