// Eigen's view of a solution's loadings, without a copy: the factor-by-factor layout is
// Eigen's default column-major order. Private to the library's sources; headers that other
// layers include stay free of Eigen.
#pragma once

#include <cmath>

#include <Eigen/Core>

#include "solutions/loadings_view.h"

namespace tandelo::solutions {

using ConstLoadingsMap = Eigen::Map<const Eigen::MatrixXd>;

inline ConstLoadingsMap AsMatrix(LoadingsView solution) {
  return ConstLoadingsMap(solution.loadings.data(), static_cast<Eigen::Index>(solution.variableCount),
                          static_cast<Eigen::Index>(solution.factorCount));
}

// The loadings times the power of two that brings the largest magnitude into [1, 2): sums of
// products then neither overflow nor underflow, and for ordinary loadings no digit changes.
// All zeros stay as they are.
template <typename M>
auto ScaledToUnit(const Eigen::MatrixBase<M>& m) {
  const double largest = m.cwiseAbs().maxCoeff();
  const int exponent = largest == 0.0 ? 0 : -std::ilogb(largest);
  return m.unaryExpr([exponent](double x) { return std::ldexp(x, exponent); });
}

}  // namespace tandelo::solutions
