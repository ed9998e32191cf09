#include "solutions/rotated_comparison.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "solutions/input_error.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/solution_checks.h"

namespace tandelo::solutions {

namespace {

LoadingsView ViewOf(const LoadingMatrix& matrix) {
  return {matrix.loadings, matrix.variableCount, matrix.FactorCount()};
}

// The faults a user can meet with two files that read well, told with the files' names.
void CheckRotatable(const AlignedSolutions& solutions) {
  const LoadingMatrix& a = solutions.a;
  const LoadingMatrix& b = solutions.b;
  const std::optional<RotationFault> fault = FindRotationFault(ViewOf(a), ViewOf(b));
  if (!fault) return;
  switch (fault->kind) {
    case SolutionFault::kAllZero:
      if (fault->side == Side::Target) {
        throw InputError(fault->kind, a.source, "every loading is 0, so there is nothing to rotate toward");
      }
      throw InputError(fault->kind, b.source, "every loading is 0, so there is nothing to rotate");
    case SolutionFault::kFewerVariablesThanFactors:
      throw InputError(fault->kind, "",
                       "the two files hold " + CountOf(a.variableCount, "variable") + " and " +
                           CountOf(a.FactorCount(), "factor") +
                           "; a Procrustes rotation needs at least as many variables as factors");
    case SolutionFault::kUnequalVariableCounts:  // aligned solutions never differ here
      throw InputError(fault->kind, "",
                       "the two files hold different numbers of variables: " + a.source + " " +
                           std::to_string(a.variableCount) + ", " + b.source + " " + std::to_string(b.variableCount));
    case SolutionFault::kUnequalFactorCounts:
    default:  // FindRotationFault gives no other kind
      throw InputError(fault->kind, "",
                       "the two files hold different numbers of factors: " + a.source + " " +
                           std::to_string(a.FactorCount()) + ", " + b.source + " " + std::to_string(b.FactorCount()) +
                           "; a Procrustes rotation needs the same number");
  }
}

LoadingsBeyondOne BeyondOne(const std::vector<double>& loadings) {
  LoadingsBeyondOne beyond;
  for (double loading : loadings) {
    if (std::fabs(loading) <= 1.0) continue;
    ++beyond.count;
    beyond.largest = std::fmax(beyond.largest, std::fabs(loading));
  }
  return beyond;
}

}  // namespace

std::vector<std::string> RotatedComparison::VariableLabels() const {
  if (comparison.A().HasVariableNames()) return comparison.A().variableNames;
  if (comparison.B().HasVariableNames()) return comparison.B().variableNames;
  std::vector<std::string> numbers;
  for (std::size_t v = 1; v <= comparison.A().variableCount; ++v) numbers.push_back(std::to_string(v));
  return numbers;
}

LoadingMatrix RotatedComparison::RotatedAsRead() const {
  LoadingMatrix rotated = comparison.B();
  if (bRowsAsRead.empty()) return rotated;
  const std::size_t n = rotated.variableCount;
  for (std::size_t read = 0; read < n; ++read) {
    const std::size_t row = bRowsAsRead[read];
    if (rotated.HasVariableNames()) rotated.variableNames[read] = comparison.B().variableNames[row];
    for (std::size_t f = 0; f < rotated.FactorCount(); ++f) {
      rotated.loadings[f * n + read] = comparison.B().Loading(row, f);
    }
  }
  return rotated;
}

RotatedComparison CompareAfterRotation(AlignedSolutions solutions, const CompareSettings& settings,
                                       const ProgressCallback& progress) {
  CheckRotatable(solutions);
  const std::size_t k = solutions.a.FactorCount();
  if (progress && !progress(Progress{Stage::Pairs, 0, k * k})) throw Cancelled();

  // Past the check above only loadings far outside -1 to 1 can fail here (kTooLarge), and
  // files that read well never do.
  ProcrustesRotation rotation = RotateToward(ViewOf(solutions.a), ViewOf(solutions.b));
  SolutionAgreement agreement = AgreementOf(ViewOf(solutions.a), rotation.RotatedView());
  const LoadingsBeyondOne beyondOne = BeyondOne(rotation.rotated);
  solutions.b.loadings = std::move(rotation.rotated);
  std::vector<std::size_t> bRowsAsRead = std::move(solutions.bRowsAsRead);

  CompareSettings sameOrder = settings;
  sameOrder.pairing = Pairing::SameOrder;
  Comparison comparison = CompareSolutions(std::move(solutions), sameOrder, progress);
  return {std::move(comparison), std::move(rotation.rotation), std::move(agreement), beyondOne,
          std::move(bRowsAsRead)};
}

}  // namespace tandelo::solutions
