// Two solutions compared with their factor correlations (Phi) when they are oblique: their
// pattern or their structure matrices, as read or after B is rotated toward A, orthogonally
// (Procrustes) or obliquely toward A's pattern, which may leave loadings unspecified. B's
// factor correlations follow its factors through the matching, reordering, reflection and
// rotation, so that a report can set them beside A's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "solutions/comparison.h"
#include "solutions/factor_correlations.h"
#include "solutions/orthogonal_equivalent.h"
#include "solutions/rotation_engine.h"
#include "solutions/progress.h"
#include "solutions/rotated_comparison.h"
#include "solutions/variable_alignment.h"

namespace tandelo::solutions {

// Which matrix of each solution the indices compare: the pattern (the loadings as read; the
// default) or the structure S = P · Phi, each variable's correlations with the factors.
enum class ComparedMatrix { Pattern, Structure };

enum class RotationMethod {
  None,           // factors matched one to one (largest sum of |rc|), B's reflected where rc < 0
  Procrustes,     // B rotated orthogonally toward A (CompareAfterRotation), factor k with factor k
  ObliqueTarget,  // B rotated obliquely toward A's pattern (RotateObliquelyToward), factor k with k
};

struct ComparisonMethod {
  ComparedMatrix matrix = ComparedMatrix::Pattern;
  RotationMethod rotation = RotationMethod::None;
  // For RotationMethod::ObliqueTarget: tolerance, iteration limit, random starts and their
  // seed, threads (normalize is not consulted: the target rotation never normalises).
  RotationSettings target;
  // For RotationMethod::ObliqueTarget: transformations of B's orthogonal equivalent in A's
  // factor order to start from in place of B in A's order and B's factors as read (as
  // TargetConvergence::transformation gives one), e.g. another sample's rotation toward the
  // same target; empty: those two.
  std::vector<std::vector<double>> targetStarts;
};

// Where the oblique rotation started from and how its best start ended.
enum class TargetStart { AOrder, BAsRead, Given, Random };

struct TargetConvergence {
  std::size_t iterations = 0;
  std::size_t maxIterations = 0;
  double criterion = 0.0;     // sum of squared differences from A over its specified loadings
  double gradientNorm = 0.0;  // of the projected gradient at the end
  double tolerance = 0.0;     // the gradient norm convergence asks for
  bool converged = false;
  // The starts: B in A's factor order (the identity after the matching), B as read (when that
  // differs), then the random ones.
  std::size_t starts = 0;
  std::size_t givenStarts = 0;
  std::uint64_t seed = 0;  // of the random starts
  TargetStart bestStart = TargetStart::AOrder;
  std::size_t startsReachingBest = 0;         // within kSameCriterion of the lowest criterion
  std::optional<double> nextBestCriterion;    // the lowest of the starts that ended elsewhere
  std::size_t startsNotConverged = 0;
  // The best start's T, factors × factors column by column: rotated B's pattern is B's
  // orthogonal equivalent in A's factor order times (Tᵀ)⁻¹.
  std::vector<double> transformation;
};

// What a comparison of oblique solutions adds to the comparison itself.
struct CorrelationFigures {
  ComparisonMethod settings;
  // Each solution's factor correlations as given, in its own factor order; empty when none
  // was given.
  std::optional<FactorCorrelations> phiA;
  std::optional<FactorCorrelations> phiB;
  // B's factor correlations as its factors were compared: without rotation, its matched
  // factors in the order of A's factors, reflected ones with their signs changed (empty
  // without phiB); after a Procrustes rotation Tᵀ · Phi · T (empty without phiB); after an
  // oblique rotation those of the rotated factors, always.
  std::optional<FactorCorrelations> phiBCompared;
  // After an oblique rotation: how it ended. (How B's factors were put in the order of A's
  // and reflected before it: RotatedComparison::origins.)
  std::optional<TargetConvergence> convergence;
  std::size_t unspecifiedInA = 0;  // loadings A leaves unspecified (a partially specified target)
  // After a rotation: rotated B's pattern in B's layout as read (its rows in the order read,
  // its names); empty otherwise.
  std::optional<LoadingMatrix> rotatedPattern;
};

struct TwoSolutionComparison : CorrelationFigures {
  // The comparison as made: of the matrices compared (patterns or structures) as read, or
  // after B was rotated (B() then holds rotated B's pattern or structure).
  std::variant<Comparison, RotatedComparison> made;

  const Comparison& Compared() const {
    const auto* rotated = Rotated();
    return rotated ? rotated->comparison : std::get<Comparison>(made);
  }
  const RotatedComparison* Rotated() const { return std::get_if<RotatedComparison>(&made); }
  // The chance test after rotation, or null when there was none.
  const PermutationTest* PermutationTested() const {
    const auto* rotated = Rotated();
    return rotated ? rotated->PermutationTested() : nullptr;
  }
  // Whether the reports need say anything of factor correlations or of the matrix compared:
  // a Phi was given, structures were compared, or B was rotated obliquely.
  bool Oblique() const {
    return phiA || phiB || settings.matrix == ComparedMatrix::Structure ||
           settings.rotation == RotationMethod::ObliqueTarget;
  }
};

// Compares A and B as `oblique` says. phiA and phiB, when given, must name their solution's
// factors (any order; InFactorOrder). A may leave loadings unspecified (NaN) only for an
// oblique rotation of patterns, and must then specify at least two loadings of each factor.
// Structures need both Phis, except B's after an oblique rotation, which gives rotated B its
// own. The oblique rotation first puts B's factors in the order of A's by the matching of the
// patterns (over A's specified loadings), reflecting where rc is negative, Phi with them;
// rotates B's orthogonal equivalent (OrthogonalEquivalent; B itself without Phi) from there,
// from B's factors as read and from oblique.target's random starts, keeping the lowest
// criterion; and does not converge without saying so: see convergence.
// Reports progress and is cancelled as CompareSolutions. Throws InputError, in words for the
// user, for every fault of the inputs; SolutionError for a cut-off outside 0 to .9999, and
// for loadings so large (near 1e308) that a rotation overflows.
TwoSolutionComparison CompareTwoSolutions(AlignedSolutions solutions, std::optional<FactorCorrelations> phiA,
                                          std::optional<FactorCorrelations> phiB, const ComparisonMethod& oblique,
                                          const CompareSettings& settings, const ProgressCallback& progress = {});

}  // namespace tandelo::solutions
