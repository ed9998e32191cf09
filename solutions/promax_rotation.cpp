// Promax as psych's Promax computes it (Hendrickson and White's method): varimax with Kaiser
// normalisation, then an oblique least-squares step toward the varimax loadings raised to a
// power with their signs kept.
#include <cmath>

#include <Eigen/Core>
#include <Eigen/LU>
#include <Eigen/QR>

#include "solutions/eigen_view.h"
#include "solutions/rotation_engine.h"
#include "solutions/solution_checks.h"

namespace tandelo::solutions {

Rotation RotatePromax(LoadingsView unrotated, double power, const RotationSettings& settings,
                      const ProgressCallback& progress) {
  using Matrix = Eigen::MatrixXd;
  RotationSettings varimaxSettings = settings;
  varimaxSettings.normalize = true;
  Rotation rotation = RotateFromStarts(unrotated, {.kind = CriterionKind::Varimax}, RotationFamily::Orthogonal, {},
                                       varimaxSettings, progress);
  const auto p = static_cast<Eigen::Index>(rotation.variableCount);
  const auto k = static_cast<Eigen::Index>(rotation.factorCount);
  const Matrix x = Eigen::Map<const Matrix>(rotation.loadings.data(), p, k);
  // The target: each loading's magnitude raised to the power, its sign kept.
  const Matrix target = x.unaryExpr([power](double v) { return v * std::pow(std::abs(v), power - 1.0); });
  // The least-squares U with x · U nearest the target, its columns scaled so that the
  // factors it makes have unit variance.
  Matrix u = x.householderQr().solve(target);
  const Eigen::VectorXd scales = (u.transpose() * u).inverse().diagonal().cwiseSqrt();
  u = u * scales.asDiagonal();
  const Matrix pattern = x * u;
  // The whole rotation from the unrotated loadings is the varimax rotation times U; in the
  // engine's terms T = (U_wholeᵀ)⁻¹ and Phi = Tᵀ · T.
  const Matrix whole = Eigen::Map<const Matrix>(rotation.transformation.data(), k, k) * u;
  const Matrix t = whole.transpose().inverse();
  const Matrix correlations = t.transpose() * t;
  CheckComputed(pattern.allFinite() && correlations.allFinite());
  rotation.family = RotationFamily::Oblique;
  rotation.loadings.assign(pattern.data(), pattern.data() + pattern.size());
  rotation.transformation.assign(t.data(), t.data() + t.size());
  rotation.correlations.assign(correlations.data(), correlations.data() + correlations.size());
  return rotation;
}

}  // namespace tandelo::solutions
