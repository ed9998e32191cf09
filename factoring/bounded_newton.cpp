#include "factoring/bounded_newton.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <Eigen/Cholesky>

namespace tandelo::factoring {

namespace {

using Eigen::Index;
using Eigen::MatrixXd;
using Eigen::VectorXd;

constexpr int kMostNewtonSteps = 200;
constexpr int kMostHalvings = 50;
// Stop once the gradient is this small: a few hundred times rounding in the criteria's terms.
constexpr double kGradientTolerance = 1e-13;
// Converged when it ends (at the tolerance, or where no step changes a uniqueness) this small.
constexpr double kConvergedGradient = 1e-9;

struct Bounds {
  double lower;
  double upper;

  // Held at a bound the gradient pushes against.
  bool Holds(double x, double gradient) const { return (x <= lower && gradient > 0) || (x >= upper && gradient < 0); }

  VectorXd Within(const VectorXd& x) const { return x.cwiseMax(lower).cwiseMin(upper); }

  // The largest magnitude of the gradient's components that are free to move.
  double FreeGradient(const VectorXd& x, const VectorXd& gradient) const {
    double largest = 0.0;
    for (Index i = 0; i < x.size(); ++i) {
      if (!Holds(x(i), gradient(i))) largest = std::max(largest, std::abs(gradient(i)));
    }
    return largest;
  }
};

// The Newton step of the free uniquenesses (0 for the held); a Hessian that is not positive
// definite there is given more of its diagonal's size until it is.
VectorXd NewtonStep(const Bounds& bounds, const VectorXd& x, const CriterionPoint& point) {
  std::vector<Index> free;
  for (Index i = 0; i < x.size(); ++i) {
    if (!bounds.Holds(x(i), point.gradient(i))) free.push_back(i);
  }
  const auto n = static_cast<Index>(free.size());
  const MatrixXd hessian = point.hessian(free, free);
  const VectorXd gradient = point.gradient(free);
  const double scale = std::max(hessian.diagonal().cwiseAbs().maxCoeff(), 1e-300);
  VectorXd step = VectorXd::Zero(x.size());
  for (double shift = 0.0; shift <= 1e10 * scale; shift = shift == 0.0 ? 1e-10 * scale : 10.0 * shift) {
    const Eigen::LLT<MatrixXd> cholesky(hessian + shift * MatrixXd::Identity(n, n));
    if (cholesky.info() != Eigen::Success) continue;
    const VectorXd freeStep = -cholesky.solve(gradient);
    if (!freeStep.allFinite()) continue;
    step(free) = freeStep;
    break;
  }
  return step;
}

}  // namespace

BoundedMinimum MinimiseWithinBounds(const UniquenessCriterion& criterion, VectorXd start, double lower, double upper) {
  const Bounds bounds{lower, upper};
  BoundedMinimum result;
  result.at = bounds.Within(start);
  result.point = criterion(result.at);
  double freeGradient = bounds.FreeGradient(result.at, result.point.gradient);
  while (freeGradient > kGradientTolerance && result.iterations < kMostNewtonSteps) {
    const VectorXd step = NewtonStep(bounds, result.at, result.point);
    // A trial is taken where the criterion does not rise, or where the free gradient
    // shrinks: near the optimum of a smoothed matrix's maximum likelihood criterion, which
    // takes the log of an eigenvalue near 1e-10, rounding hides the criterion's fall.
    bool taken = false;
    double length = 1.0;
    for (int halving = 0; halving < kMostHalvings && !taken; ++halving, length /= 2.0) {
      const VectorXd trial = bounds.Within(result.at + length * step);
      if (trial == result.at) break;
      CriterionPoint trialPoint = criterion(trial);
      const double trialGradient = bounds.FreeGradient(trial, trialPoint.gradient);
      if (trialPoint.value <= result.point.value || trialGradient < freeGradient) {
        result.at = trial;
        result.point = std::move(trialPoint);
        freeGradient = trialGradient;
        taken = true;
      }
    }
    if (!taken) break;
    ++result.iterations;
  }
  result.converged = freeGradient <= kConvergedGradient;
  return result;
}

}  // namespace tandelo::factoring
