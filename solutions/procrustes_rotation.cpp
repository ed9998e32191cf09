#include "solutions/procrustes_rotation.h"

#include <Eigen/Core>
#include <Eigen/SVD>

#include "solutions/eigen_view.h"
#include "solutions/solution_checks.h"

namespace tandelo::solutions {
namespace {

// Eigen cuts large products into blocks sized to the processor's caches, which it asks the
// processor for (WebAssembly cannot ask and takes defaults); where a block ends, its partial
// sum is added to the others, so the sizes decide the order of the additions. The same sizes
// everywhere give the same bits everywhere; these are Eigen's own defaults.
void UseTheSameProductBlocksEverywhere() {
  static const bool set = [] {
    Eigen::setCpuCacheSizes(32 * 1024, 256 * 1024, 2 * 1024 * 1024);
    return true;
  }();
  static_cast<void>(set);
}

void CheckRotatable(LoadingsView target, LoadingsView solution) {
  CheckWellFormed(target, "the target solution");
  CheckWellFormed(solution, "the solution to rotate");
  CheckRotatableToward(target, solution,
                       {"every loading of the target solution is 0: there is nothing to rotate toward",
                        "every loading of the solution to rotate is 0: there is nothing to rotate"});
}

}  // namespace

ProcrustesRotation RotateToward(LoadingsView target, LoadingsView solution) {
  CheckRotatable(target, solution);
  UseTheSameProductBlocksEverywhere();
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
