/*
 * Computes the value of the chosen criterion at a matrix of rotated loadings, with its gradient
 * for those loadings, which the rotation engine turns into a gradient for its transformation. The
 * constructor prepares a target once, and evaluation only reads members, so the engine's starts
 * share one object. Varimax and quartimax carry a minus sign because the engine minimises.
 */
#include "solutions/rotation_criterion.h"

#include <algorithm>
#include <cmath>

#include "solutions/criterion_gradient.h"

namespace tandelo::solutions {

std::string_view CriterionName(const RotationCriterion& criterion) {
  switch (criterion.kind) {
    case CriterionKind::Target: {
      // One NaN is enough to change the name reported.
      const bool partial = std::any_of(criterion.target.begin(), criterion.target.end(),
                                       [](double x) { return std::isnan(x); });
      return partial ? "Partially specified target" : "Target";
    }
    case CriterionKind::Oblimin: return criterion.gamma == 0.0 ? "Oblimin Quartimin" : "Oblimin";
    case CriterionKind::Geomin: return "Geomin";
    case CriterionKind::Varimax: return "varimax";
    case CriterionKind::Quartimax: return "quartimax";
  }
  return "";
}

CriterionGradient::CriterionGradient(const RotationCriterion& criterion, Eigen::Index variables, Eigen::Index factors)
    : criterion_(criterion) {
  if (criterion.kind != CriterionKind::Target) return;
  // The map checks no size: the target must already hold variables × factors values.
  const Eigen::Map<const Eigen::MatrixXd> target(criterion.target.data(), variables, factors);
  specified_ = target.unaryExpr([](double x) { return std::isnan(x) ? 0.0 : 1.0; });
  // The mask alone would not do, since NaN times 0 is still NaN.
  target_ = target.unaryExpr([](double x) { return std::isnan(x) ? 0.0 : x; });
}

double CriterionGradient::operator()(const Eigen::MatrixXd& l, Eigen::MatrixXd& gradient) const {
  const Eigen::Index k = l.cols();
  switch (criterion_.kind) {
    case CriterionKind::Target: {
      const Eigen::MatrixXd residual = (l - target_).cwiseProduct(specified_);
      gradient = 2.0 * residual;
      return residual.squaredNorm();
    }
    case CriterionKind::Oblimin: {
      // X = (I - gamma/p · 1 1ᵀ) · L² · (1 1ᵀ - I): each loading's square summed over the
      // other factors, centred over the variables by gamma.
      const Eigen::MatrixXd squares = l.cwiseProduct(l);
      // Loadings 0.8 and 0.3 have squares 0.64 and 0.09, so their row here is 0.09 and 0.64.
      Eigen::MatrixXd others = (-squares).colwise() + squares.rowwise().sum();
      if (criterion_.gamma != 0.0) {
        // Held in its own vector, as the means must be taken before the subtraction changes them.
        const Eigen::RowVectorXd shift = criterion_.gamma * others.colwise().mean();
        others.rowwise() -= shift;
      }
      gradient = l.cwiseProduct(others);
      return squares.cwiseProduct(others).sum() / 4.0;
    }
    case CriterionKind::Geomin: {
      // A positive delta keeps the logarithm and the quotient below finite at a zero loading.
      const Eigen::MatrixXd shifted = l.cwiseProduct(l).array() + criterion_.delta;
      const double factors = static_cast<double>(k);
      // Each variable's geometric mean of its shifted squares.
      const Eigen::VectorXd means =
          (shifted.array().log().rowwise().sum() / factors).exp().matrix();
      gradient = ((2.0 / factors) * l.cwiseQuotient(shifted).array()).colwise() * means.array();
      return means.sum();
    }
    case CriterionKind::Varimax: {
      const Eigen::MatrixXd squares = l.cwiseProduct(l);
      const Eigen::MatrixXd centred = squares.rowwise() - squares.colwise().mean();
      // The column means' own derivative drops out because each centred column sums to zero.
      gradient = -l.cwiseProduct(centred);
      return -centred.squaredNorm() / 4.0;
    }
    case CriterionKind::Quartimax: {
      const Eigen::MatrixXd squares = l.cwiseProduct(l);
      gradient = -l.cwiseProduct(squares);
      return -squares.squaredNorm() / 4.0;
    }
  }
  return 0.0;
}

}  // namespace tandelo::solutions
