#include "solutions/generalized_procrustes.h"

#include <cmath>
#include <string>

#include <Eigen/Core>

#include "solutions/eigen_view.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/solution_checks.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {

namespace {

void CheckSolutions(std::span<const LoadingsView> solutions) {
  if (solutions.size() < 2) {
    throw SolutionError(SolutionFault::kMalformed, "a consensus needs at least 2 solutions");
  }
  const auto role = [](std::size_t i) { return "solution " + std::to_string(i + 1); };
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    CheckWellFormed(solutions[i], role(i));
    CheckSameShape(solutions[0], solutions[i]);
  }
  const auto allZero = [&](std::size_t i) { return "every loading of " + role(i) + " is 0: it has no place in a consensus"; };
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    CheckRotatableToward(solutions[0], solutions[i], {allZero(0), allZero(i)});
  }
}

// Every solution rotated toward one target, and their mean.
struct RotatedSolutions {
  std::vector<Eigen::MatrixXd> rotated;
  std::vector<std::vector<double>> rotations;
  Eigen::MatrixXd mean;
};

RotatedSolutions RotateAllToward(LoadingsView target, std::span<const LoadingsView> solutions) {
  RotatedSolutions all;
  all.mean = Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(target.variableCount),
                                   static_cast<Eigen::Index>(target.factorCount));
  for (const LoadingsView& solution : solutions) {
    ProcrustesRotation rotation = RotateToward(target, solution);
    all.rotated.push_back(AsMatrix(rotation.RotatedView()));
    all.mean += all.rotated.back();
    all.rotations.push_back(std::move(rotation.rotation));
  }
  all.mean /= static_cast<double>(solutions.size());
  return all;
}

}  // namespace

Consensus GeneralizedProcrustes(std::span<const LoadingsView> solutions, const ConsensusSettings& settings,
                                const ProgressCallback& progress) {
  CheckSolutions(solutions);
  const auto count = static_cast<double>(solutions.size());
  double squares = 0.0;
  for (const LoadingsView& solution : solutions) squares += AsMatrix(solution).squaredNorm();
  CheckComputed(std::isfinite(squares));
  const auto fitOf = [&](const Eigen::MatrixXd& mean) { return count * mean.squaredNorm() / squares; };

  Consensus consensus;
  consensus.variableCount = solutions[0].variableCount;
  consensus.factorCount = solutions[0].factorCount;
  // A start that every later rotation of a solution other than the first leaves as it is.
  RotatedSolutions current = RotateAllToward(solutions[0], solutions);
  double fit = fitOf(current.mean);
  while (consensus.iterations < settings.maxIterations) {
    const std::vector<double> mean(current.mean.data(), current.mean.data() + current.mean.size());
    current = RotateAllToward({mean, consensus.variableCount, consensus.factorCount}, solutions);
    ++consensus.iterations;
    const double improved = fitOf(current.mean);
    const double improvement = improved - fit;
    fit = improved;
    if (progress && !progress({Stage::Consensus, consensus.iterations, settings.maxIterations})) throw Cancelled();
    if (improvement < settings.tolerance) {
      consensus.converged = true;
      break;
    }
  }

  // The consensus turned toward the first solution, and every rotation with it.
  const std::vector<double> mean(current.mean.data(), current.mean.data() + current.mean.size());
  const ProcrustesRotation toFirst = RotateToward(solutions[0], {mean, consensus.variableCount, consensus.factorCount});
  const auto k = static_cast<Eigen::Index>(consensus.factorCount);
  const ConstLoadingsMap turn(toFirst.rotation.data(), k, k);
  consensus.loadings = toFirst.rotated;
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    const Eigen::MatrixXd rotation = ConstLoadingsMap(current.rotations[i].data(), k, k) * turn;
    consensus.rotations.emplace_back(rotation.data(), rotation.data() + rotation.size());
    consensus.residual += (current.rotated[i] - current.mean).squaredNorm();
  }
  consensus.fit = fit;
  CheckComputed(std::isfinite(consensus.residual) && std::isfinite(fit));
  return consensus;
}

}  // namespace tandelo::solutions
