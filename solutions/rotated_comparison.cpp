#include "solutions/rotated_comparison.h"

#include <cmath>
#include <string>
#include <utility>

#include "solutions/input_error.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/solution_checks.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {

namespace {

LoadingsView ViewOf(const LoadingMatrix& matrix) {
  return {matrix.loadings, matrix.variableCount, matrix.FactorCount()};
}

bool AllZero(const LoadingMatrix& matrix) {
  for (double loading : matrix.loadings) {
    if (loading != 0.0) return false;
  }
  return true;
}

// The faults a user can meet with two files that read well, told with the files' names.
void CheckRotatable(const AlignedSolutions& solutions) {
  const LoadingMatrix& a = solutions.a;
  const LoadingMatrix& b = solutions.b;
  if (a.FactorCount() != b.FactorCount()) {
    throw InputError("", "the two files hold different numbers of factors: " + a.source + " " +
                             std::to_string(a.FactorCount()) + ", " + b.source + " " +
                             std::to_string(b.FactorCount()) + "; a Procrustes rotation needs the same number");
  }
  if (a.variableCount < a.FactorCount()) {
    throw InputError("", "the two files hold " + CountOf(a.variableCount, "variable") + " and " +
                             CountOf(a.FactorCount(), "factor") +
                             "; a Procrustes rotation needs at least as many variables as factors");
  }
  if (AllZero(a)) throw InputError(a.source, "every loading is 0, so there is nothing to rotate toward");
  if (AllZero(b)) throw InputError(b.source, "every loading is 0, so there is nothing to rotate");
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

  ProcrustesRotation rotation;
  SolutionAgreement agreement;
  try {
    rotation = RotateToward(ViewOf(solutions.a), ViewOf(solutions.b));
    agreement = AgreementOf(ViewOf(solutions.a), rotation.RotatedView());
  } catch (const SolutionError& error) {
    // Only loadings far outside -1 to 1 get here; files that read well never do.
    throw InputError("", error.what());
  }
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
