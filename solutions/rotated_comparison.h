// Two solutions compared after B has been rotated toward A (orthogonal Procrustes): factor k
// of A against factor k of rotated B with the three indices and the verdict, the rc of every
// pair, and the agreement of the whole solutions, of each variable and the root mean square
// difference.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solutions/comparison.h"
#include "solutions/loading_matrix.h"
#include "solutions/progress.h"
#include "solutions/rotation_permutation_test.h"
#include "solutions/solution_agreement.h"
#include "solutions/variable_alignment.h"

namespace tandelo::solutions {

// Rotated loadings beyond -1 to 1. A rotation keeps each variable's sum of squares, so a
// loading lands there by rounding on a variable with a loading of ±1, or because the
// variable's squares add up to more than 1 (as loadings of an oblique pattern may). The
// indices take them by the engine's rules; reports say so.
struct LoadingsBeyondOne {
  std::size_t count = 0;
  double largest = 0.0;  // the largest magnitude among them; 0 when there is none
};

// The loadings beyond -1 to 1; a NaN (a loading left unspecified) is never one of them.
LoadingsBeyondOne CountBeyondOne(std::span<const double> loadings);

// The factor of B as read that a factor of rotated B was made from, and whether it was taken
// times -1 on the way.
struct FactorOrigin {
  std::size_t factor = 0;
  bool reflected = false;
};

struct RotatedComparison {
  // A against B rotated toward A. B() holds the rotated loadings (rows in A's variable order,
  // each factor named after its origin), exactly as computed; Matched() pairs factor k with
  // factor k (Pairing::SameOrder), none reflected: the rotation has taken care of signs and
  // order.
  Comparison comparison;
  // Where factor k of rotated B came from: the factor of B the oblique rotation started it
  // from (B's factors matched to A's and reflected first), or the factor of B that weighs most
  // in it after the orthogonal rotation (the signed permutation nearest T). Rotated B's
  // factors bear these factors' names.
  std::vector<FactorOrigin> origins;
  // The orthogonal factors × factors matrix T, column by column: rotated B = B · T. Its
  // determinant may be -1 (a reflection).
  std::vector<double> rotation;
  // Per factor, per variable (A's order) and whole congruence, and the root mean square
  // difference, of A against rotated B.
  SolutionAgreement agreement;
  LoadingsBeyondOne beyondOne;
  // AlignedSolutions::bRowsAsRead of the input.
  std::vector<std::size_t> bRowsAsRead;
  // The chance test after rotation, when AddPermutationTest ran.
  std::optional<PermutationTest> permutationTest;

  std::size_t FactorCount() const { return comparison.A().FactorCount(); }
  // permutationTest, or null without one.
  const PermutationTest* PermutationTested() const { return permutationTest ? &*permutationTest : nullptr; }
  double Rotation(std::size_t row, std::size_t column) const { return rotation[column * FactorCount() + row]; }
  // What names each variable in a report: A's names, else B's, else its number from 1.
  std::vector<std::string> VariableLabels() const;
  // Rotated B in B's own layout: its variables in the order read, with its names (if it had
  // them) and its factor names.
  LoadingMatrix RotatedAsRead() const;
};

// Rotates B toward A (RotateToward), then compares A with rotated B factor by factor
// (CompareSolutions with settings.pairing taken as Pairing::SameOrder; the rc of every pair
// is there too). Reports progress and is cancelled like CompareSolutions: `progress` hears
// Stage::Pairs with 0 done before the rotation, and throws Cancelled when it returns false.
// Throws InputError with its kind, in words for the user and naming the files, when the two
// solutions have different numbers of factors, fewer variables than factors, or when every
// loading of one of them is 0; SolutionError for a cut-off outside 0 to .9999, and for
// loadings so large (near 1e308) that the rotation overflows.
RotatedComparison CompareAfterRotation(AlignedSolutions solutions, const CompareSettings& settings,
                                       const ProgressCallback& progress = {});

// The faults a user can meet with two files that read well when B is to be rotated toward A:
// different numbers of factors, fewer variables than factors, or every loading of one of them
// 0; told in an InputError with its kind and the files' names. `rotation` names the rotation
// in the message, e.g. "a Procrustes rotation".
void CheckRotatable(const AlignedSolutions& solutions, std::string_view rotation);

// The comparison after a rotation made elsewhere: solutions.b holds B already rotated toward
// A (its factors named after `origins`), and rotated B = B · `rotation`. A's loadings may be NaN where A is a target that leaves
// them unspecified; its agreement figures and pairs leave them out. Throws SolutionError for
// loadings so large that the figures overflow.
RotatedComparison CompareRotated(AlignedSolutions solutions, std::vector<double> rotation,
                                 std::vector<FactorOrigin> origins, const CompareSettings& settings,
                                 const ProgressCallback& progress = {});

// A matrix about B's variables in A's order (as AlignedSolutions::b holds them) put back in
// the order B was read in, with B's names: `rowsAsRead` is AlignedSolutions::bRowsAsRead.
LoadingMatrix InOrderAsRead(const LoadingMatrix& matrix, const std::vector<std::size_t>& rowsAsRead);

}  // namespace tandelo::solutions
