// Eigenvalues and eigenvectors of a symmetric matrix, largest first, as R's eigen gives
// them. Private to the library's sources.
#pragma once

#include <Eigen/Core>
#include <Eigen/Eigenvalues>

namespace tandelo::factoring {

struct Spectrum {
  Eigen::VectorXd values;   // decreasing
  Eigen::MatrixXd vectors;  // column j belongs to values(j)
};

// Of the lower triangle of `symmetric`.
inline Spectrum DescendingSpectrum(const Eigen::MatrixXd& symmetric) {
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(symmetric);
  return {eigen.eigenvalues().reverse(), eigen.eigenvectors().rowwise().reverse()};
}

inline Eigen::VectorXd DescendingEigenvalues(const Eigen::MatrixXd& symmetric) {
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(symmetric, Eigen::EigenvaluesOnly);
  return eigen.eigenvalues().reverse();
}

}  // namespace tandelo::factoring
