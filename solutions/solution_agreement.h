// How closely a solution agrees with a target over the same variables and factors, factor k
// against factor k (no matching): typically after RotateToward.
#pragma once

#include <optional>
#include <vector>

#include "solutions/loadings_view.h"

namespace tandelo::solutions {

struct SolutionAgreement {
  // rc of each factor pair by position, by the engine's rule: 0 when either factor is all zeros.
  std::vector<double> factorCongruence;
  // Each variable's row of loadings in the target against its row in the other solution;
  // empty (undefined) when either row is all zeros.
  std::vector<std::optional<double>> variableCongruence;
  // Σ a·b / √(Σ a² · Σ b²) over every loading; empty (undefined) when either solution is all zeros.
  std::optional<double> wholeCongruence;
  // √(Σ (a − b)² / (variables × factors)).
  double rootMeanSquareDifference = 0.0;
};

// Throws SolutionError when a solution is malformed or not finite, or the shapes differ.
// Congruences are kept as computed: a rounding error may take one a hair beyond -1 or 1.
SolutionAgreement AgreementOf(LoadingsView target, LoadingsView other);

}  // namespace tandelo::solutions
