// How closely a solution agrees with a target over the same variables and factors, factor k
// against factor k (no matching): typically after RotateToward.
#pragma once

#include <optional>
#include <vector>

#include "solutions/loadings_view.h"

namespace tandelo::solutions {

struct SolutionAgreement {
  // rc of each factor pair by position; empty (undefined) when either factor is all zeros,
  // where the engine shows 0 with its all-zero message.
  std::vector<std::optional<double>> factorCongruence;
  // Each variable's row of loadings in the target against its row in the other solution;
  // empty (undefined) when either row is all zeros.
  std::vector<std::optional<double>> variableCongruence;
  // Σ a·b / √(Σ a² · Σ b²) over every loading; empty (undefined) when either solution is all zeros.
  std::optional<double> wholeCongruence;
  // √(Σ (a − b)² / (variables × factors)).
  double rootMeanSquareDifference = 0.0;
};

// A loading of the target that is NaN is unspecified (a partially specified target): every
// figure leaves it and the other solution's loading in its place out.
// Throws SolutionError when a solution is malformed or not finite, when the shapes differ, or
// when loadings are so large (near 1e308) that their differences overflow.
// Congruences are kept as computed: a rounding error may take one a hair beyond -1 or 1.
SolutionAgreement AgreementOf(LoadingsView target, LoadingsView other);

}  // namespace tandelo::solutions
