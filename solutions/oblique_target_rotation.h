// Oblique rotation toward a target: one factor solution transformed, its factors allowed to
// correlate, as close as it can come in least squares to a target over the same variables,
// by the gradient projection algorithm with the target criterion. The target may leave
// loadings unspecified (a partially specified target).
#pragma once

#include <cstddef>
#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/loadings_view.h"

namespace tandelo::solutions {

struct TargetRotationSettings {
  // The rotation has converged when the norm of the gradient projected onto the admissible
  // directions falls below this; with the iteration limit, as GPArotation's defaults.
  double tolerance = 1e-5;
  std::size_t maxIterations = 1000;
};

struct ObliqueTargetRotation {
  std::size_t variableCount = 0;
  std::size_t factorCount = 0;
  // T, factorCount × factorCount column by column, every column of unit length: the rotated
  // pattern is solution · (Tᵀ)⁻¹ and its factor correlations are Tᵀ · T.
  std::vector<double> transformation;
  // The rotated pattern, factor by factor like the input, exactly as computed.
  std::vector<double> rotated;
  // Tᵀ · T, factorCount × factorCount: its diagonal is 1 up to rounding.
  std::vector<double> correlations;
  std::size_t iterations = 0;  // steps taken from the identity
  double criterion = 0.0;      // sum of squared differences from the target over its specified loadings
  double gradientNorm = 0.0;   // the projected gradient's norm at the end
  bool converged = false;      // gradientNorm fell below the tolerance within maxIterations
};

// Rotates an orthogonal solution (uncorrelated factors; see OrthogonalEquivalent for an
// oblique one) obliquely toward `target`, whose loadings that are NaN are unspecified: their
// differences count for nothing. Starts from the identity and follows Bernaards and
// Jennrich's gradient projection algorithm step for step (step size doubled at each
// iteration, then halved until the criterion falls enough, at most ten times), so that the
// figures agree with GPArotation's targetQ and pstQ. Stops at convergence or after
// settings.maxIterations steps (converged false); a step whose transformation is singular is
// not taken, which ends the rotation unconverged.
// Throws SolutionError when a solution is malformed, holds an infinity (or, for the
// solution, a NaN), when the variable or factor counts differ, when there are fewer variables
// than factors, or when the target specifies no loading.
ObliqueTargetRotation RotateObliquelyToward(LoadingsView target, LoadingsView solution,
                                            const TargetRotationSettings& settings = {});

// The orthogonal solution that an oblique one (pattern P, factor correlations Phi) stands
// for: P · L, with L the lower triangular Cholesky factor of Phi (L · Lᵀ = Phi). It implies
// the same correlations among the variables. Throws SolutionError when Phi does not fit the
// pattern's factors or is not positive definite.
std::vector<double> OrthogonalEquivalent(LoadingsView pattern, const FactorCorrelations& phi);

}  // namespace tandelo::solutions
