// One rotation engine for every rotation of a factor solution: the gradient projection
// algorithm of Bernaards and Jennrich (2005), orthogonal (the rotated factors stay
// uncorrelated) or oblique (their columns of the transformation keep unit length, and the
// factors may correlate), run from several starts on every core, keeping the lowest
// criterion. Rotation criteria have local optima; the starts show whether the best one found
// is reached from many places or from one only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "solutions/comparison.h"
#include "solutions/loadings_view.h"
#include "solutions/progress.h"
#include "solutions/rotation_criterion.h"

namespace tandelo::solutions {

enum class RotationFamily { Orthogonal, Oblique };

inline constexpr double kDefaultRotationTolerance = 1e-10;
inline constexpr std::size_t kDefaultMaxIterations = 10000;
inline constexpr std::size_t kDefaultRandomStarts = 30;
// Starts whose criteria lie within this of the lowest reached the same solution.
inline constexpr double kSameCriterion = 1e-9;

struct RotationSettings {
  // A start has converged when the norm of the gradient projected onto the admissible
  // directions falls below this (GPArotation's default is 1e-5).
  double tolerance = kDefaultRotationTolerance;
  std::size_t maxIterations = kDefaultMaxIterations;  // steps per start
  std::size_t randomStarts = kDefaultRandomStarts;    // random orthogonal starts after the given ones
  std::uint64_t seed = kDefaultSeed;                  // of the random starts, whatever the threads
  unsigned threads = 0;                               // 0: every core
  // Kaiser normalisation: each variable's loadings scaled to unit length before rotating,
  // and back after.
  bool normalize = false;
};

// Where one start ended.
struct StartEnd {
  double criterion = 0.0;
  std::size_t iterations = 0;
  double gradientNorm = 0.0;
  bool converged = false;
};

struct Rotation {
  std::size_t variableCount = 0;
  std::size_t factorCount = 0;
  RotationFamily family = RotationFamily::Oblique;
  // The rotated loadings (the pattern), factor by factor like the input.
  std::vector<double> loadings;
  // T, factorCount × factorCount column by column: orthogonal, the loadings are
  // unrotated · T; oblique, unrotated · (Tᵀ)⁻¹, every column of T of unit length.
  std::vector<double> transformation;
  // Tᵀ · T: the factor correlations (the identity after an orthogonal rotation).
  std::vector<double> correlations;
  // Of the start kept (the first within kSameCriterion of the lowest): its criterion, its
  // iterations, its gradient's norm.
  double criterion = 0.0;
  std::size_t iterations = 0;
  double gradientNorm = 0.0;
  bool converged = false;
  std::size_t bestStart = 0;     // its place among the starts: the given ones first
  std::vector<StartEnd> starts;  // every start's end, in the order started

  // Starts whose criterion lies within kSameCriterion of the kept one's.
  std::size_t StartsReachingBest() const;
  // The lowest criterion of the starts that ended elsewhere; none when every start reached the best.
  std::optional<double> NextBestCriterion() const;
  std::size_t StartsNotConverged() const;
};

// Rotates `unrotated` (uncorrelated factors: see OrthogonalEquivalent for an oblique
// solution) to the lowest criterion reached from each start given (a transformation,
// factorCount² column by column: orthogonal for an orthogonal rotation, unit-length columns
// for an oblique one; the identity alone when none is given), then from settings.randomStarts random orthogonal ones drawn from
// settings.seed. Each start follows Bernaards and Jennrich's algorithm step for step as
// GPArotation does (GPForth, GPFoblq: the step doubled at each iteration, then halved until
// the criterion falls enough, at most ten times), until the gradient's norm falls below the
// tolerance or maxIterations steps are taken. Of the starts within kSameCriterion of the
// lowest criterion, the first is kept. The starts run on
// settings.threads threads, with the same figures for any count; progress reports starts
// done (Stage::RotationStarts) and may cancel. Throws SolutionError when the solution or the
// target is malformed or holds an infinity, differs in shape, when an oblique rotation has
// fewer variables than factors, when a target specifies no loading, or when a start is not
// of the family's kind.
Rotation RotateFromStarts(LoadingsView unrotated, const RotationCriterion& criterion, RotationFamily family,
                          std::span<const std::vector<double>> givenStarts, const RotationSettings& settings,
                          const ProgressCallback& progress = {});

// Promax as psych's Promax computes it: varimax with Kaiser normalisation (from the identity
// and the random starts of `settings`, whose own normalize is not consulted), then the
// varimax loadings raised to `power` keeping their signs as a target, reached obliquely in
// one least-squares step with unit-length columns. The criterion and the starts are the
// varimax step's.
Rotation RotatePromax(LoadingsView unrotated, double power, const RotationSettings& settings,
                      const ProgressCallback& progress = {});

}  // namespace tandelo::solutions
