// The consensus of many factor solutions of the same variables: the orthogonal generalized
// Procrustes solution, every solution rotated toward the mean of them all, over and over
// until the mean stops moving. It serves as the target when no one group is the reference.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "solutions/loadings_view.h"
#include "solutions/progress.h"

namespace tandelo::solutions {

struct ConsensusSettings {
  // The iterations stop once the fit improves by less than this.
  double tolerance = 1e-10;
  std::size_t maxIterations = 500;
};

struct Consensus {
  std::size_t variableCount = 0;
  std::size_t factorCount = 0;
  // The mean of the rotated solutions, factor by factor.
  std::vector<double> loadings;
  // Rotations of the last iteration, one per solution (column by column, factors × factors).
  std::vector<std::vector<double>> rotations;
  std::size_t iterations = 0;  // rotations of every solution toward the mean, the first included
  // The share of the solutions' sum of squares the consensus accounts for:
  // groups · Σ consensus² / Σ Σ solution², from 0 to 1 (1: all solutions rotate into one).
  double fit = 0.0;
  // Σ over the solutions of Σ (rotated - consensus)²; the iterations make it smaller.
  double residual = 0.0;
  bool converged = false;  // false: maxIterations reached first
};

// Starts from every solution rotated toward the first, then repeats: each solution rotated
// (orthogonal Procrustes, RotateToward) toward the mean of the rotated solutions, and the mean
// taken again, until the fit improves by less than the tolerance (Gower, 1975; ten Berge,
// 1977). A consensus is determined only up to a rotation of its own: it is turned, last, as
// close as it can come to the first solution, whose factors it thereby follows. It does not
// change when any other solution is rotated or reflected, and turns with the first.
// `progress` hears Stage::Consensus after each iteration (done of at most maxIterations) and
// throws Cancelled when it returns false. Throws SolutionError for fewer than 2 solutions,
// shapes that differ, fewer variables than factors, a solution of all zeros or loadings that
// are not finite.
Consensus GeneralizedProcrustes(std::span<const LoadingsView> solutions, const ConsensusSettings& settings = {},
                                const ProgressCallback& progress = {});

}  // namespace tandelo::solutions
