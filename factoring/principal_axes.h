// Iterated principal axes as psych's fa runs them (fm = "pa"). Private to the library's
// sources.
#pragma once

#include <Eigen/Core>

namespace tandelo::factoring {

struct PrincipalAxes {
  Eigen::MatrixXd loadings;    // variables × factors, the last iteration's
  Eigen::VectorXd eigenvalues; // of the matrix those loadings came from, largest first
  int iterations = 0;
  bool converged = false;
  bool negativeEigenvalue = false;  // one of the k largest fell below 0: no loadings
};

// From the squared multiple correlations on the diagonal: each iteration takes the k largest
// eigenpairs of the reduced matrix, loadings V Λ^½, and puts their row sums of squares on the
// diagonal, until the sum of the communalities changes by no more than psych's min.err of
// .001, or psych's max.iter of 50 iterations have been run (not converged).
PrincipalAxes IteratePrincipalAxes(const Eigen::MatrixXd& correlations, const Eigen::VectorXd& startingCommunalities,
                                   Eigen::Index factors);

}  // namespace tandelo::factoring
