#include "solutions/oblique_target_rotation.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <Eigen/LU>

#include "solutions/eigen_view.h"
#include "solutions/solution_checks.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

// Step halvings tried at most in one iteration, as GPArotation does.
constexpr int kHalvings = 10;

void CheckTarget(LoadingsView target) {
  CheckFilled(target, "the target solution");
  const auto infinite = [](double x) { return std::isinf(x); };
  if (std::any_of(target.loadings.begin(), target.loadings.end(), infinite)) {
    throw SolutionError(SolutionFault::kNotFinite, "the target solution holds an infinite loading");
  }
  const auto specified = [](double x) { return !std::isnan(x); };
  if (std::none_of(target.loadings.begin(), target.loadings.end(), specified)) {
    throw SolutionError(SolutionFault::kAllZero, "the target specifies no loading: there is nothing to rotate toward");
  }
}

// The target criterion of a pattern: the sum of squared differences from the target over its
// specified loadings, and the criterion's gradient with respect to the pattern.
class TargetCriterion {
 public:
  TargetCriterion(LoadingsView target)
      : specified_(AsMatrix(target).unaryExpr([](double x) { return std::isnan(x) ? 0.0 : 1.0; })),
        target_(AsMatrix(target).unaryExpr([](double x) { return std::isnan(x) ? 0.0 : x; })) {}

  double Value(const Matrix& pattern) {
    residual_ = (pattern - target_).cwiseProduct(specified_);
    return residual_.squaredNorm();
  }
  // 2 · the residuals of the pattern last valued.
  Matrix Gradient() const { return 2.0 * residual_; }

 private:
  Matrix specified_;
  Matrix target_;
  Matrix residual_;
};

// The pattern, criterion and gradient (with respect to T) at one transformation T.
struct Point {
  Matrix transformation;
  Matrix pattern;
  double criterion = 0.0;
  Matrix gradient;
};

// The pattern B0 · (Tᵀ)⁻¹ at T and what the criterion makes of it; false when T is singular
// or the pattern overflows.
bool Evaluate(const Matrix& solution, Matrix transformation, TargetCriterion& criterion, Point& point) {
  const Eigen::PartialPivLU<Matrix> lu(transformation);
  const Matrix inverse = lu.inverse();
  if (!inverse.allFinite()) return false;
  point.pattern.noalias() = solution * inverse.transpose();
  point.criterion = criterion.Value(point.pattern);
  if (!std::isfinite(point.criterion)) return false;
  // d f / d T = -(Lᵀ · Gq · T⁻¹)ᵀ for L = B0 · (Tᵀ)⁻¹.
  point.gradient.noalias() = -(point.pattern.transpose() * criterion.Gradient() * inverse).transpose();
  point.transformation = std::move(transformation);
  return true;
}

}  // namespace

ObliqueTargetRotation RotateObliquelyToward(LoadingsView target, LoadingsView solution,
                                            const TargetRotationSettings& settings) {
  CheckWellFormed(solution, "the solution to rotate");
  CheckTarget(target);
  CheckSameShape(target, solution);
  if (solution.variableCount < solution.factorCount) {
    throw SolutionError(SolutionFault::kFewerVariablesThanFactors,
                        "the solutions have " + CountOf(solution.variableCount, "variable") + " and " +
                            CountOf(solution.factorCount, "factor") +
                            ": an oblique rotation needs at least as many variables as factors");
  }
  const Eigen::Index k = static_cast<Eigen::Index>(solution.factorCount);
  const Matrix b0 = AsMatrix(solution);
  TargetCriterion criterion(target);

  Point point;
  if (!Evaluate(b0, Matrix::Identity(k, k), criterion, point)) CheckComputed(false);
  ObliqueTargetRotation result;
  double step = 1.0;
  double gradientNorm = 0.0;
  std::size_t iteration = 0;
  for (;; ++iteration) {
    // The gradient projected onto the tangent space of matrices with unit-length columns.
    const Matrix& t = point.transformation;
    const Eigen::RowVectorXd along = t.cwiseProduct(point.gradient).colwise().sum();
    const Matrix projected = point.gradient - t * along.asDiagonal();
    gradientNorm = projected.norm();
    if (gradientNorm < settings.tolerance) {
      result.converged = true;
      break;
    }
    if (iteration == settings.maxIterations) break;
    step *= 2.0;
    Point trial;
    bool valid = false;
    for (int halving = 0; halving <= kHalvings; ++halving) {
      const Matrix x = t - step * projected;
      const Eigen::RowVectorXd lengths = x.colwise().norm();
      const Matrix unit = x * lengths.cwiseInverse().asDiagonal();
      valid = Evaluate(b0, unit, criterion, trial);
      if (valid && point.criterion - trial.criterion > 0.5 * gradientNorm * gradientNorm * step) break;
      step /= 2.0;
    }
    // As GPArotation, the last trial is taken even when the criterion fell too little; one
    // that cannot be computed ends the rotation.
    if (!valid) break;
    point = std::move(trial);
  }

  result.variableCount = solution.variableCount;
  result.factorCount = solution.factorCount;
  result.iterations = iteration;
  result.criterion = point.criterion;
  result.gradientNorm = gradientNorm;
  const Matrix& t = point.transformation;
  result.transformation.assign(t.data(), t.data() + t.size());
  result.rotated.assign(point.pattern.data(), point.pattern.data() + point.pattern.size());
  const Matrix correlations = t.transpose() * t;
  result.correlations.assign(correlations.data(), correlations.data() + correlations.size());
  return result;
}

std::vector<double> OrthogonalEquivalent(LoadingsView pattern, const FactorCorrelations& phi) {
  CheckWellFormed(pattern, "the oblique solution");
  const std::size_t k = pattern.factorCount;
  if (phi.FactorCount() != k || phi.values.size() != k * k) {
    throw SolutionError(SolutionFault::kUnequalFactorCounts,
                        "the factor correlations are for " + CountOf(phi.FactorCount(), "factor") +
                            ", the solution has " + CountOf(k, "factor"));
  }
  const Eigen::Index size = static_cast<Eigen::Index>(k);
  // Row by row or column by column alike: the matrix is symmetric.
  const Eigen::Map<const Matrix> correlations(phi.values.data(), size, size);
  const Eigen::LLT<Matrix> cholesky(correlations);
  if (cholesky.info() != Eigen::Success || !correlations.allFinite()) {
    throw SolutionError(SolutionFault::kMalformed, "the factor correlations are not positive definite");
  }
  const Matrix orthogonal = AsMatrix(pattern) * Matrix(cholesky.matrixL());
  CheckComputed(orthogonal.allFinite());
  return {orthogonal.data(), orthogonal.data() + orthogonal.size()};
}

}  // namespace tandelo::solutions
