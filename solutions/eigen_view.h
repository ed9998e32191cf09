// Eigen's view of a solution's loadings, without a copy: the factor-by-factor layout is
// Eigen's default column-major order. Private to the library's sources; headers that other
// layers include stay free of Eigen.
#pragma once

#include <algorithm>
#include <cmath>

#include <Eigen/Core>

#include "solutions/loadings_view.h"

namespace tandelo::solutions {

using ConstLoadingsMap = Eigen::Map<const Eigen::MatrixXd>;

inline ConstLoadingsMap AsMatrix(LoadingsView solution) {
  return ConstLoadingsMap(solution.loadings.data(), static_cast<Eigen::Index>(solution.variableCount),
                          static_cast<Eigen::Index>(solution.factorCount));
}

// The loadings times the power of two that brings the largest magnitude into [1, 2), so that
// sums of their products neither overflow nor underflow, and ordinary loadings keep every digit.
// Subnormal ones are raised only as far as 2^1023 reaches, which is plenty. All zeros stay.
// Evaluated, not lazy: inside a matrix product Eigen would pull the scales of both sides out
// and multiply them into one factor, which can overflow.
template <typename M>
typename M::PlainObject ScaledToUnit(const Eigen::MatrixBase<M>& m) {
  const double largest = m.cwiseAbs().maxCoeff();
  const int exponent = largest == 0.0 ? 0 : std::min(-std::ilogb(largest), 1023);
  return m * std::ldexp(1.0, exponent);
}

}  // namespace tandelo::solutions
