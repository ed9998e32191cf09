// Orthogonal Procrustes rotation: turns one factor solution as close as it can come to a
// target solution over the same variables, so that factors are compared after the
// arbitrary rotation of an exploratory solution has been taken out.
#pragma once

#include <cstddef>
#include <vector>

#include "solutions/loadings_view.h"

namespace tandelo::solutions {

struct ProcrustesRotation {
  std::size_t variableCount = 0;
  std::size_t factorCount = 0;
  // The orthogonal factorCount × factorCount matrix T, column by column; rotated = solution · T.
  // Its determinant may be -1: a reflection is allowed.
  std::vector<double> rotation;
  // The rotated solution, factor by factor like the input. Kept exactly as computed: a loading
  // may come out a rounding error beyond -1 or 1.
  std::vector<double> rotated;

  LoadingsView RotatedView() const { return {rotated, variableCount, factorCount}; }
};

// The orthogonal T that minimises the sum of squared differences between solution · T and
// target: T = U · Vᵀ from the singular value decomposition solutionᵀ · target = U · Σ · Vᵀ.
// When solutionᵀ · target is all zeros no rotation brings the two closer, and T is the identity.
// Throws SolutionError when a solution is malformed or not finite, when the variable or factor
// counts differ, when there are fewer variables than factors (T would not be determined), when
// either solution is all zeros (any T would do), or when loadings are so large (near 1e308)
// that the rotated ones overflow.
ProcrustesRotation RotateToward(LoadingsView target, LoadingsView solution);

}  // namespace tandelo::solutions
