/*
 * Rotates a set of loadings by a named criterion and returns the rotated pattern, the factor
 * correlations after an oblique rotation, and the single matrix that leads from the input to the
 * result. RotateSolution drives the work: it refuses requests that cannot be met, removes the
 * correlations among the input's factors, and runs the engine with the family and criterion
 * derived from the request. It then sorts and reflects the engine's factors unless a target fixes
 * them. Each step acts as a matrix on the right of the loadings, so a change to one step must also
 * reach the product reported as the rotation.
 */
#include "solutions/solution_rotation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <Eigen/LU>

#include "solutions/eigen_view.h"
#include "solutions/input_error.h"
#include "solutions/orthogonal_equivalent.h"
#include "solutions/solution_checks.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

bool IsTarget(NamedCriterion criterion) {
  return criterion == NamedCriterion::Target || criterion == NamedCriterion::PartialTarget;
}

// Runs after CheckWellFormed, so the solution's loadings are known to be finite. Later code relies
// on what passes here: a target criterion has a target of the solution's shape.
void CheckRequest(const LoadingMatrix& solution, const SolutionRotationRequest& request) {
  const std::size_t k = solution.FactorCount();
  if (std::all_of(solution.loadings.begin(), solution.loadings.end(), [](double x) { return x == 0.0; })) {
    throw InputError(SolutionFault::kAllZero, solution.source, "holds only zeros: any rotation would do");
  }
  // The flag is refused for varimax and quartimax as well: their family is fixed, so it must stay
  // unset for them.
  if (request.orthogonal && !HasBothFamilies(request.criterion)) {
    throw InputError(solution.source, "this criterion has no orthogonal form: only geomin and the targets have both");
  }
  if (!IsTarget(request.criterion)) return;
  if (!request.target) throw InputError(solution.source, "a rotation toward a target needs the target");
  const LoadingMatrix& target = *request.target;
  if (target.variableCount != solution.variableCount || target.FactorCount() != k) {
    throw InputError(SolutionFault::kUnequalFactorCounts, target.source,
                     "has " + CountOf(target.variableCount, "variable") + " and " + CountOf(target.FactorCount(), "factor") +
                         ", the solution to rotate " + CountOf(solution.variableCount, "variable") + " and " +
                         CountOf(k, "factor"));
  }
  const auto unspecified =
      std::count_if(target.loadings.begin(), target.loadings.end(), [](double x) { return std::isnan(x); });
  // Tested before the all-unspecified case, so a Target request whose target is all NaN gets this
  // message. For PartialTarget, 8 loadings with 7 NaN pass, and 8 with 8 NaN fail below.
  if (request.criterion == NamedCriterion::Target && unspecified > 0) {
    throw InputError(target.source, "leaves " + CountOf(static_cast<std::size_t>(unspecified), "loading") +
                                        " unspecified (NA); a rotation toward a partially specified target takes them");
  }
  if (static_cast<std::size_t>(unspecified) == target.loadings.size()) {
    throw InputError(SolutionFault::kAllZero, target.source, "specifies no loading: there is nothing to rotate toward");
  }
}

// psych's order of rotated factors: largest sum of squared loadings first, counting the
// factor correlations (the diagonal of Phi · Lᵀ · L); ties keep the engine's order.
std::vector<std::size_t> SortedOrder(const Matrix& pattern, const Matrix& phi) {
  // With uncorrelated factors these are plain column sums of squares: sums of 1.2 and 2.0 give the
  // order {1, 0}.
  const Eigen::VectorXd sums = (phi * pattern.transpose() * pattern).diagonal();
  std::vector<std::size_t> order(static_cast<std::size_t>(pattern.cols()));
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&sums](std::size_t x, std::size_t y) {
    return sums(static_cast<Eigen::Index>(x)) > sums(static_cast<Eigen::Index>(y));
  });
  return order;
}

}  // namespace

// The flag decides only for geomin and the targets; the other criteria ignore it.
RotationFamily FamilyOf(NamedCriterion criterion, bool orthogonal) {
  switch (criterion) {
    case NamedCriterion::Varimax:
    case NamedCriterion::Quartimax: return RotationFamily::Orthogonal;
    case NamedCriterion::Geomin:
    case NamedCriterion::Target:
    case NamedCriterion::PartialTarget: return orthogonal ? RotationFamily::Orthogonal : RotationFamily::Oblique;
    case NamedCriterion::Oblimin:
    case NamedCriterion::Quartimin:
    case NamedCriterion::Promax: break;
  }
  return RotationFamily::Oblique;
}

bool HasBothFamilies(NamedCriterion criterion) {
  return criterion == NamedCriterion::Geomin || IsTarget(criterion);
}

RotationCriterion CriterionOf(const SolutionRotationRequest& request) {
  switch (request.criterion) {
    case NamedCriterion::Oblimin: return {.kind = CriterionKind::Oblimin, .gamma = request.gamma};
    // Quartimin is oblimin with gamma 0, so a gamma left in the request has no effect here.
    case NamedCriterion::Quartimin: return {.kind = CriterionKind::Oblimin, .gamma = 0.0};
    case NamedCriterion::Geomin: return {.kind = CriterionKind::Geomin, .delta = request.delta};
    case NamedCriterion::Varimax:
    case NamedCriterion::Promax: return {.kind = CriterionKind::Varimax};
    case NamedCriterion::Quartimax: return {.kind = CriterionKind::Quartimax};
    case NamedCriterion::Target:
    case NamedCriterion::PartialTarget:
      // NaN loadings are passed on as they are, marking what the target leaves open.
      return {.kind = CriterionKind::Target, .target = request.target ? request.target->loadings : std::vector<double>()};
  }
  return {};
}

SolutionRotation RotateSolution(const LoadingMatrix& solution, const std::optional<FactorCorrelations>& phi,
                                const SolutionRotationRequest& request, const ProgressCallback& progress) {
  const std::size_t k = solution.FactorCount();
  const auto p = static_cast<Eigen::Index>(solution.variableCount);
  const auto size = static_cast<Eigen::Index>(k);
  CheckWellFormed({solution.loadings, solution.variableCount, k}, "the solution to rotate");
  CheckRequest(solution, request);

  // An oblique solution is rotated from its orthogonal equivalent P · L (L · Lᵀ = Phi).
  Matrix cholesky = Matrix::Identity(size, size);
  std::vector<double> unrotated = solution.loadings;
  if (phi) {
    // Phi is put in the order of the solution's factor names first, because column k of the
    // loadings and row k of Phi must mean the same factor.
    const FactorCorrelations ordered = InFactorOrder(*phi, solution.factorNames, solution.source);
    unrotated = OrthogonalEquivalent({solution.loadings, solution.variableCount, k}, ordered);
    const Matrix values = Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>(
        ordered.values.data(), size, size);
    // For two factors correlating 0.6, L has the rows (1, 0) and (0.6, 0.8). It is kept because
    // the reported rotation must start from the pattern as read, not from P · L.
    cholesky = Eigen::LLT<Matrix>(values).matrixL();
  }
  const LoadingsView view{unrotated, solution.variableCount, k};
  const RotationFamily family = FamilyOf(request.criterion, request.orthogonal);
  SolutionRotation result;
  result.figures = request.criterion == NamedCriterion::Promax
                       ? RotatePromax(view, request.power, request.settings, progress)
                       : RotateFromStarts(view, CriterionOf(request), family, request.givenStarts, request.settings,
                                          progress);
  const Rotation& figures = result.figures;
  const Matrix t = Eigen::Map<const Matrix>(figures.transformation.data(), size, size);
  // Oblique loadings are the unrotated ones times (Tᵀ)⁻¹. For an orthogonal T that inverse is T
  // itself, so no inversion is needed.
  const Matrix engineRotation = figures.family == RotationFamily::Orthogonal ? t : Matrix(t.transpose().inverse());
  Matrix pattern = Eigen::Map<const Matrix>(figures.loadings.data(), p, size);
  Matrix correlations = Eigen::Map<const Matrix>(figures.correlations.data(), size, size);

  // The signed permutation S that sorts and reflects: column k of S picks the engine's
  // factor order[k], negated where reflected.
  result.sorted = !IsTarget(request.criterion);
  result.order.resize(k);
  std::iota(result.order.begin(), result.order.end(), std::size_t{0});
  if (result.sorted) result.order = SortedOrder(pattern, correlations);
  Matrix s = Matrix::Zero(size, size);
  // With order {1, 0} and the engine's factor 1 reflected, S has the rows (0, 1) and (-1, 0): the
  // new first column is the engine's second, negated. The sums are read from the pattern before S
  // is applied, and a sum of exactly 0 is not reflected.
  for (std::size_t c = 0; c < k; ++c) {
    const auto from = static_cast<Eigen::Index>(result.order[c]);
    const bool reflected = result.sorted && pattern.col(from).sum() < 0.0;
    result.reflected.push_back(reflected);
    s(from, static_cast<Eigen::Index>(c)) = reflected ? -1.0 : 1.0;
  }
  pattern = pattern * s;
  // S is orthogonal, so the same S serves for loadings and correlations, and negating a factor
  // flips the sign of its correlations with the others.
  correlations = s.transpose() * correlations * s;
  const Matrix rotation = cholesky * engineRotation * s;
  CheckComputed(rotation.allFinite());

  result.rotated.source = "rotated " + solution.source;
  result.rotated.variableNames = solution.variableNames;
  result.rotated.variableCount = solution.variableCount;
  for (std::size_t c = 0; c < k; ++c) {
    // Dereferencing the target is sound because factors stay unsorted only for a target criterion,
    // and CheckRequest has refused such a request without a target of k factors.
    result.rotated.factorNames.push_back(result.sorted ? "F" + std::to_string(c + 1) : request.target->factorNames[c]);
  }
  // Eigen stores these matrices column by column, so the copy runs factor after factor.
  result.rotated.loadings.assign(pattern.data(), pattern.data() + pattern.size());
  result.rotation.assign(rotation.data(), rotation.data() + rotation.size());
  if (figures.family == RotationFamily::Oblique) {
    FactorCorrelations rotatedPhi{result.rotated.source, result.rotated.factorNames, std::vector<double>(k * k)};
    for (std::size_t r = 0; r < k; ++r) {
      for (std::size_t c = 0; c < k; ++c) {
        const auto i = static_cast<Eigen::Index>(r);
        const auto j = static_cast<Eigen::Index>(c);
        // Averaging mirrored entries keeps rounding from leaving Phi slightly asymmetric.
        rotatedPhi.values[r * k + c] = (correlations(i, j) + correlations(j, i)) / 2.0;
      }
    }
    result.phi = std::move(rotatedPhi);
  }
  return result;
}

}  // namespace tandelo::solutions
