// A rotation criterion's value at a pattern and its gradient with respect to the pattern, as
// the rotation engine needs them at every step. Private to the library's sources.
#pragma once

#include <Eigen/Core>

#include "solutions/rotation_criterion.h"

namespace tandelo::solutions {

class CriterionGradient {
 public:
  explicit CriterionGradient(const RotationCriterion& criterion, Eigen::Index variables, Eigen::Index factors);

  // The criterion at `pattern`; `gradient` receives d criterion / d pattern.
  double operator()(const Eigen::MatrixXd& pattern, Eigen::MatrixXd& gradient) const;

 private:
  RotationCriterion criterion_;
  Eigen::MatrixXd specified_;  // target: 1 where a loading is specified, else 0
  Eigen::MatrixXd target_;     // target: the loadings, 0 where unspecified
};

}  // namespace tandelo::solutions
