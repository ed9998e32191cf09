// The squared multiple correlation of each variable with all the others, psych's smc: the
// starting communalities of every extraction method. Private to the library's sources.
#pragma once

#include <Eigen/Core>

namespace tandelo::factoring {

// 1 - 1 / diag(R⁺), with R⁺ psych's Pinv (the pseudo-inverse leaving out singular values
// below sqrt(machine epsilon) times the largest, which a smoothed matrix's smallest are);
// values above 1 set to 1 and below 0 set to 0, as psych sets them.
Eigen::VectorXd SquaredMultipleCorrelations(const Eigen::MatrixXd& correlations);

}  // namespace tandelo::factoring
