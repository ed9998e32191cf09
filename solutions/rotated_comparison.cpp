/*
 * Compares solution A with solution B after B has been turned toward A. CompareAfterRotation first
 * refuses input that cannot be rotated, then overwrites B's loadings with the rotated ones, finds
 * which factor of B each rotated factor mostly came from, and renames the factors to match.
 * CompareRotated takes over from there and also serves rotations made elsewhere: it computes the
 * overall agreement, then the factor-by-factor comparison. B's rows stay in A's variable order
 * throughout; the saved row order lets RotatedAsRead undo that at the end.
 */
#include "solutions/rotated_comparison.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "solutions/hungarian.h"
#include "solutions/input_error.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/solution_checks.h"

namespace tandelo::solutions {

LoadingsBeyondOne CountBeyondOne(std::span<const double> loadings) {
  LoadingsBeyondOne beyond;
  for (const double loading : loadings) {
    // The negated test also skips NaN, for which every comparison is false. A loading of exactly 1
    // or -1 is not counted; -1.02 is, with magnitude 1.02.
    if (!(std::fabs(loading) > 1.0)) continue;
    ++beyond.count;
    beyond.largest = std::max(beyond.largest, std::fabs(loading));
  }
  return beyond;
}

void CheckRotatable(const AlignedSolutions& solutions, std::string_view rotation) {
  const LoadingMatrix& a = solutions.a;
  const LoadingMatrix& b = solutions.b;
  const std::optional<RotationFault> fault = FindRotationFault(ViewOf(a), ViewOf(b));
  if (!fault) return;
  // Each branch throws, so no case falls through into the next.
  switch (fault->kind) {
    case SolutionFault::kAllZero:
      if (fault->side == Side::Target) {
        throw InputError(fault->kind, a.source, "every loading is 0, so there is nothing to rotate toward");
      }
      throw InputError(fault->kind, b.source, "every loading is 0, so there is nothing to rotate");
    case SolutionFault::kFewerVariablesThanFactors:
      throw InputError(fault->kind, "",
                       "the two files hold " + CountOf(a.variableCount, "variable") + " and " +
                           CountOf(a.FactorCount(), "factor") + "; " + std::string(rotation) +
                           " needs at least as many variables as factors");
    case SolutionFault::kUnequalVariableCounts:  // aligned solutions never differ here
      throw InputError(fault->kind, "",
                       "the two files hold different numbers of variables: " + a.source + " " +
                           std::to_string(a.variableCount) + ", " + b.source + " " + std::to_string(b.variableCount));
    case SolutionFault::kUnequalFactorCounts:
    // Sharing this label with the last case means that a fault of another kind still ends in an
    // exception instead of passing as rotatable.
    default:  // FindRotationFault gives no other kind
      throw InputError(fault->kind, "",
                       "the two files hold different numbers of factors: " + a.source + " " +
                           std::to_string(a.FactorCount()) + ", " + b.source + " " + std::to_string(b.FactorCount()) +
                           "; " + std::string(rotation) + " needs the same number");
  }
}

std::vector<std::string> RotatedComparison::VariableLabels() const { return comparison.VariableLabels(); }

LoadingMatrix InOrderAsRead(const LoadingMatrix& matrix, const std::vector<std::size_t>& rowsAsRead) {
  LoadingMatrix asRead = matrix;
  // An empty order returns the copy with its rows unchanged.
  if (rowsAsRead.empty()) return asRead;
  const std::size_t n = asRead.variableCount;
  for (std::size_t read = 0; read < n; ++read) {
    // With rowsAsRead = {2, 0, 1}, the first row of the result comes from row 2 of the matrix. The
    // source is always `matrix`, never the copy being overwritten.
    const std::size_t row = rowsAsRead[read];
    if (asRead.HasVariableNames()) asRead.variableNames[read] = matrix.variableNames[row];
    for (std::size_t f = 0; f < asRead.FactorCount(); ++f) {
      // Loadings lie factor by factor: with n = 10, factor 2 of row 3 is at index 23.
      asRead.loadings[f * n + read] = matrix.Loading(row, f);
    }
  }
  return asRead;
}

LoadingMatrix RotatedComparison::RotatedAsRead() const { return InOrderAsRead(comparison.B(), bRowsAsRead); }

namespace {

// For each column of the orthogonal T (k × k, column by column) the row that weighs most in
// it, each row taken once (the signed permutation nearest T), and its sign.
std::vector<FactorOrigin> NearestSignedPermutation(std::span<const double> rotation, std::size_t k) {
  // Column c of T is row c of the weights: its entries T(j, c) for the factors j of B.
  const std::vector<std::ptrdiff_t> rows = MaximumWeightAssignment(rotation, k, k, Weigh::ByMagnitude);
  std::vector<FactorOrigin> origins;
  for (std::size_t c = 0; c < k; ++c) {
    const auto j = static_cast<std::size_t>(rows[c]);
    // For k = 2 and T stored as {0.1, -0.99, 0.99, 0.1}, column 0 takes row 1 with a negative
    // entry, so it is reflected; column 1 takes row 0 and is not.
    origins.push_back({j, rotation[c * k + j] < 0.0});
  }
  return origins;
}

}  // namespace

RotatedComparison CompareAfterRotation(AlignedSolutions solutions, const CompareSettings& settings,
                                       const ProgressCallback& progress) {
  CheckRotatable(solutions, "a Procrustes rotation");
  const std::size_t k = solutions.a.FactorCount();
  if (progress && !progress(Progress{Stage::Pairs, 0, k * k})) throw Cancelled();

  // Past the check above only loadings far outside -1 to 1 can fail here (kTooLarge), and
  // files that read well never do.
  ProcrustesRotation rotation = RotateToward(ViewOf(solutions.a), ViewOf(solutions.b));
  // Only the rotated loadings are moved out here; the matrix T in the same result is still read
  // below.
  solutions.b.loadings = std::move(rotation.rotated);
  std::vector<FactorOrigin> origins = NearestSignedPermutation(rotation.rotation, k);
  // The names are copied first because the loop overwrites them: with two factors swapped, the
  // second would otherwise get its own name back.
  const std::vector<std::string> asRead = solutions.b.factorNames;
  for (std::size_t f = 0; f < k; ++f) solutions.b.factorNames[f] = asRead[origins[f].factor];
  return CompareRotated(std::move(solutions), std::move(rotation.rotation), std::move(origins), settings, progress);
}

RotatedComparison CompareRotated(AlignedSolutions solutions, std::vector<double> rotation,
                                 std::vector<FactorOrigin> origins, const CompareSettings& settings,
                                 const ProgressCallback& progress) {
  // The agreement, the count beyond 1 and the row order must be taken before `solutions` is moved
  // into the comparison.
  SolutionAgreement agreement = AgreementOf(ViewOf(solutions.a), ViewOf(solutions.b));
  const LoadingsBeyondOne beyondOne = CountBeyondOne(solutions.b.loadings);
  std::vector<std::size_t> bRowsAsRead = std::move(solutions.bRowsAsRead);

  CompareSettings sameOrder = settings;
  // Factor f of B already faces factor f of A, and `origins` is indexed that way; another pairing
  // would break this correspondence.
  sameOrder.pairing = Pairing::SameOrder;
  Comparison comparison = CompareSolutions(std::move(solutions), sameOrder, progress);
  std::vector<bool> reflected;
  for (const FactorOrigin& origin : origins) reflected.push_back(origin.reflected);
  comparison.MarkReflectedIntoRotation(reflected);
  // The values follow the member order of RotatedComparison; permutationTest, the last member, is
  // left out and starts empty.
  return {std::move(comparison), std::move(origins), std::move(rotation), std::move(agreement), beyondOne,
          std::move(bRowsAsRead)};
}

}  // namespace tandelo::solutions
