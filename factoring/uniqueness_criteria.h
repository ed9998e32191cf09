// The criteria psych's fa minimises over the uniquenesses ψ for minres and maximum
// likelihood, with their gradients and Hessians, and the loadings each makes of ψ (psych's
// fit.residuals with FAout.wls, and FAfn with FAout). Private to the library's sources.
#pragma once

#include <Eigen/Core>

namespace tandelo::factoring {

struct CriterionPoint {
  double value = 0.0;
  Eigen::VectorXd gradient;
  // The Hessian, or for minres the part of it that does not vanish with the diagonal
  // residuals (exact at an optimum inside the bounds, see MinresAt).
  Eigen::MatrixXd hessian;
};

// minres: the sum of the squared residuals below the diagonal of R - ΛΛᵀ, Λ the first k
// eigenvectors of R with 1 - ψ on its diagonal, scaled by the roots of their eigenvalues.
CriterionPoint MinresAt(const Eigen::MatrixXd& correlations, const Eigen::VectorXd& uniquenesses, Eigen::Index factors);
Eigen::MatrixXd MinresLoadings(const Eigen::MatrixXd& correlations, const Eigen::VectorXd& uniquenesses,
                               Eigen::Index factors);

// Maximum likelihood: the sum of e - log e - 1 over all but the k largest eigenvalues e of
// ψ^-½ R ψ^-½; Λ = ψ^½ V (E - 1)^½ of the k largest.
CriterionPoint MaximumLikelihoodAt(const Eigen::MatrixXd& correlations, const Eigen::VectorXd& uniquenesses,
                                   Eigen::Index factors);
Eigen::MatrixXd MaximumLikelihoodLoadings(const Eigen::MatrixXd& correlations, const Eigen::VectorXd& uniquenesses,
                                          Eigen::Index factors);

}  // namespace tandelo::factoring
