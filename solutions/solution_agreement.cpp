#include "solutions/solution_agreement.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Core>

#include "solutions/eigen_view.h"
#include "solutions/solution_checks.h"

namespace tandelo::solutions {
namespace {

// The cosine of two equally long sets of loadings, each scaled first so that tiny or huge
// loadings keep their direction; empty when either is all zeros.
template <typename X, typename Y>
std::optional<double> Cosine(const Eigen::MatrixBase<X>& a, const Eigen::MatrixBase<Y>& b) {
  const auto scaledA = ScaledToUnit(a);
  const auto scaledB = ScaledToUnit(b);
  const double squaresA = scaledA.squaredNorm();
  const double squaresB = scaledB.squaredNorm();
  if (squaresA == 0.0 || squaresB == 0.0) return std::nullopt;
  return scaledA.cwiseProduct(scaledB).sum() / std::sqrt(squaresA * squaresB);
}

}  // namespace

SolutionAgreement AgreementOf(LoadingsView target, LoadingsView other) {
  CheckFilled(target, "the target solution");
  CheckWellFormed(other, "the other solution");
  CheckSameShape(target, other);
  const auto infinite = [](double x) { return std::isinf(x); };
  CheckComputed(std::none_of(target.loadings.begin(), target.loadings.end(), infinite));
  // Where the target leaves a loading unspecified (NaN), both sides count as 0: the pair adds
  // nothing to any sum, and the mean square difference is over the specified loadings alone.
  const ConstLoadingsMap target0 = AsMatrix(target);
  const Eigen::ArrayXXd specified = target0.array().isNaN().select(0.0, Eigen::ArrayXXd::Ones(target0.rows(), target0.cols()));
  const Eigen::MatrixXd a = target0.array().isNaN().select(0.0, target0.array()).matrix();
  const Eigen::MatrixXd b = (AsMatrix(other).array() * specified).matrix();
  const double specifiedCount = specified.sum();

  SolutionAgreement agreement;
  agreement.factorCongruence.reserve(target.factorCount);
  for (Eigen::Index f = 0; f < a.cols(); ++f) {
    agreement.factorCongruence.push_back(Cosine(a.col(f), b.col(f)));
  }
  agreement.variableCongruence.reserve(target.variableCount);
  for (Eigen::Index i = 0; i < a.rows(); ++i) {
    agreement.variableCongruence.push_back(Cosine(a.row(i), b.row(i)));
  }
  agreement.wholeCongruence = Cosine(a, b);
  agreement.rootMeanSquareDifference = (a - b).stableNorm() / std::sqrt(specifiedCount);
  CheckComputed(std::isfinite(agreement.rootMeanSquareDifference));
  return agreement;
}

}  // namespace tandelo::solutions
