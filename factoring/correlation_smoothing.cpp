#include <cmath>
#include <limits>

#include <Eigen/Core>

#include "factoring/correlations.h"
#include "factoring/spectrum.h"

namespace tandelo::factoring {

namespace {

using ConstMatrixMap = Eigen::Map<const Eigen::MatrixXd>;

// psych's cor.smooth smooths a matrix whose smallest eigenvalue is below machine epsilon,
// and raises the eigenvalues below its eig.tol of 1e-12 to 100 times that.
constexpr double kSmoothedBelow = std::numeric_limits<double>::epsilon();
constexpr double kEigenvalueTolerance = 1e-12;

Eigen::MatrixXd AsMatrix(const CorrelationMatrix& r) {
  const auto p = static_cast<Eigen::Index>(r.size);
  return ConstMatrixMap(r.values.data(), p, p);  // symmetric: row by row is column by column
}

}  // namespace

bool PositiveDefinite(const CorrelationMatrix& r) {
  return r.size == 0 || DescendingEigenvalues(AsMatrix(r)).minCoeff() >= kSmoothedBelow;
}

void SmoothCorrelations(CorrelationMatrix& r) {
  if (r.size == 0) return;
  Spectrum spectrum = DescendingSpectrum(AsMatrix(r));
  if (spectrum.values.minCoeff() >= kSmoothedBelow) return;
  Eigen::VectorXd& values = spectrum.values;
  values = values.unaryExpr([](double v) { return v < kEigenvalueTolerance ? 100.0 * kEigenvalueTolerance : v; });
  values *= static_cast<double>(r.size) / values.sum();
  Eigen::MatrixXd rebuilt = spectrum.vectors * values.asDiagonal() * spectrum.vectors.transpose();
  // Back to a unit diagonal, as R's cov2cor does.
  const Eigen::VectorXd scale = rebuilt.diagonal().cwiseInverse().cwiseSqrt();
  rebuilt = scale.asDiagonal() * rebuilt * scale.asDiagonal();
  rebuilt.diagonal().setOnes();
  for (std::size_t i = 0; i < r.size; ++i) {
    for (std::size_t j = 0; j < r.size; ++j) {
      r.values[i * r.size + j] = rebuilt(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j));
    }
  }
  r.smoothed = true;
}

}  // namespace tandelo::factoring
