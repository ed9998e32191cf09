#include "solutions/solution_agreement.h"

#include <cmath>
#include <cstddef>

#include <Eigen/Core>

#include "engine/congruence.h"
#include "solutions/eigen_view.h"
#include "solutions/solution_checks.h"

namespace tandelo::solutions {
namespace {

// The cosine of two equally long sets of loadings. Each is first divided by its largest
// magnitude, which leaves the cosine as it is but keeps tiny loadings from vanishing when
// squared.
template <typename X, typename Y>
std::optional<double> Cosine(const Eigen::MatrixBase<X>& a, const Eigen::MatrixBase<Y>& b) {
  const double scaleA = a.cwiseAbs().maxCoeff();
  const double scaleB = b.cwiseAbs().maxCoeff();
  if (scaleA == 0.0 || scaleB == 0.0) return std::nullopt;
  const auto scaledA = a.array() / scaleA;
  const auto scaledB = b.array() / scaleB;
  return (scaledA * scaledB).sum() / std::sqrt(scaledA.square().sum() * scaledB.square().sum());
}

}  // namespace

SolutionAgreement AgreementOf(LoadingsView target, LoadingsView other) {
  CheckWellFormed(target, "the target solution");
  CheckWellFormed(other, "the other solution");
  CheckSameShape(target, other);
  const ConstLoadingsMap a = AsMatrix(target);
  const ConstLoadingsMap b = AsMatrix(other);
  const std::size_t n = target.variableCount;

  SolutionAgreement agreement;
  agreement.factorCongruence.reserve(target.factorCount);
  for (std::size_t f = 0; f < target.factorCount; ++f) {
    const auto column = [&](LoadingsView s) { return s.loadings.subspan(f * n, n); };
    agreement.factorCongruence.push_back(CoefficientOf(SumsOf(column(target), column(other))));
  }
  agreement.variableCongruence.reserve(n);
  for (Eigen::Index i = 0; i < a.rows(); ++i) {
    agreement.variableCongruence.push_back(Cosine(a.row(i), b.row(i)));
  }
  agreement.wholeCongruence = Cosine(a, b);
  agreement.rootMeanSquareDifference = (a - b).stableNorm() / std::sqrt(static_cast<double>(a.size()));
  return agreement;
}

}  // namespace tandelo::solutions
