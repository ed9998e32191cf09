#include "solutions/procrustes_rotation.h"

#include <Eigen/Core>
#include <Eigen/SVD>
#include <optional>

#include "solutions/eigen_view.h"
#include "solutions/solution_checks.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {
namespace {

void CheckRotatable(LoadingsView target, LoadingsView solution) {
  CheckWellFormed(target, "the target solution");
  CheckWellFormed(solution, "the solution to rotate");
  CheckSameShape(target, solution);
  const std::optional<RotationFault> fault = FindRotationFault(target, solution);
  if (!fault) return;
  if (fault->kind == SolutionFault::kAllZero) {
    throw SolutionError(fault->kind, fault->side == Side::Target
                                         ? "every loading of the target solution is 0: there is nothing to rotate toward"
                                         : "every loading of the solution to rotate is 0: there is nothing to rotate");
  }
  // The shapes are the same by now: only too few variables is left.
  throw SolutionError(fault->kind, "the solutions have " + CountOf(target.variableCount, "variable") + " and " +
                                       CountOf(target.factorCount, "factor") +
                                       ": a rotation needs at least as many variables as factors");
}

}  // namespace

ProcrustesRotation RotateToward(LoadingsView target, LoadingsView solution) {
  CheckRotatable(target, solution);
  const ConstLoadingsMap a = AsMatrix(target);
  const ConstLoadingsMap b = AsMatrix(solution);
  const Eigen::Index k = b.cols();

  ProcrustesRotation result;
  result.variableCount = solution.variableCount;
  result.factorCount = solution.factorCount;
  result.rotation.resize(solution.factorCount * solution.factorCount);
  result.rotated.resize(solution.loadings.size());
  Eigen::Map<Eigen::MatrixXd> t(result.rotation.data(), k, k);
  Eigen::Map<Eigen::MatrixXd> rotated(result.rotated.data(), b.rows(), k);

  const Eigen::MatrixXd cross = ScaledToUnit(b).transpose() * ScaledToUnit(a);
  if (cross.isZero(0.0)) {
    // Every orthogonal T leaves the same distance; keeping B as it is says so plainly.
    t.setIdentity();
  } else {
    // BDCSVD hands small matrices to its Jacobi method and divides large ones.
    const Eigen::BDCSVD<Eigen::MatrixXd> svd(cross, Eigen::ComputeFullU | Eigen::ComputeFullV);
    CheckComputed(svd.info() == Eigen::Success);
    t.noalias() = svd.matrixU() * svd.matrixV().transpose();
  }
  rotated.noalias() = b * t;
  CheckComputed(rotated.allFinite());
  return result;
}

}  // namespace tandelo::solutions
