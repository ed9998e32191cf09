// Newton's method for a smooth criterion of the uniquenesses held within bounds, as psych's
// optim is held (projected Newton steps: uniquenesses at a bound that the gradient pushes
// against stay there, the others take the Newton step on their own, and the step is cut
// back until it helps). Private to the library's sources.
#pragma once

#include <functional>

#include <Eigen/Core>

#include "factoring/uniqueness_criteria.h"

namespace tandelo::factoring {

struct BoundedMinimum {
  Eigen::VectorXd at;
  CriterionPoint point;
  int iterations = 0;
  bool converged = false;  // the gradient, bounds aside, vanished to rounding
};

using UniquenessCriterion = std::function<CriterionPoint(const Eigen::VectorXd&)>;

// From `start` (brought within the bounds).
BoundedMinimum MinimiseWithinBounds(const UniquenessCriterion& criterion, Eigen::VectorXd start, double lower,
                                    double upper);

}  // namespace tandelo::factoring
