// Eigen's view of a solution's loadings, without a copy: the factor-by-factor layout is
// Eigen's default column-major order. Private to the library's sources; headers that other
// layers include stay free of Eigen.
#pragma once

#include <Eigen/Core>

#include "solutions/loadings_view.h"

namespace tandelo::solutions {

using ConstLoadingsMap = Eigen::Map<const Eigen::MatrixXd>;

inline ConstLoadingsMap AsMatrix(LoadingsView solution) {
  return ConstLoadingsMap(solution.loadings.data(), static_cast<Eigen::Index>(solution.variableCount),
                          static_cast<Eigen::Index>(solution.factorCount));
}

}  // namespace tandelo::solutions
