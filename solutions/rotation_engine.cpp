#include "solutions/rotation_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <Eigen/Core>
#include <Eigen/LU>
#include <Eigen/QR>
#include <Eigen/SVD>

#include "solutions/chance_baseline.h"
#include "solutions/criterion_gradient.h"
#include "solutions/eigen_view.h"
#include "solutions/parallel_work.h"
#include "solutions/rotation_permutation_test.h"
#include "solutions/solution_checks.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

// Step halvings tried at most in one iteration, as GPArotation does.
constexpr int kHalvings = 10;
// The random starts' stream of seeds, apart from the chance tests' streams (0 and up).
constexpr std::uint64_t kStartsStream = 0x726f746174696f6eULL;
// The relative rounding below which a criterion's fall cannot be seen: a few hundred units in
// the last place of its sums.
constexpr double kRounding = 1e-13;
// How far a start given may stray from the admissible set: rounding only.
constexpr double kStartTolerance = 1e-9;

// The pattern, criterion and gradient (with respect to T) at one transformation T.
struct Point {
  Matrix transformation;
  Matrix pattern;
  double criterion = 0.0;
  Matrix gradient;
};

struct StartRun {
  StartEnd end;
  std::optional<Point> point;  // none when even the start could not be computed
};

// One rotation problem: the (normalised) unrotated loadings, the criterion and the family.
class GradientProjection {
 public:
  GradientProjection(Matrix unrotated, const RotationCriterion& criterion, RotationFamily family)
      : a_(std::move(unrotated)), criterion_(criterion, a_.rows(), a_.cols()), family_(family) {}

  StartRun Run(Matrix start, const RotationSettings& settings) const {
    StartRun run;
    Point point;
    if (!Evaluate(std::move(start), point)) {
      run.end.criterion = std::numeric_limits<double>::quiet_NaN();
      return run;
    }
    double step = 1.0;
    double gradientNorm = 0.0;
    std::size_t iteration = 0;
    for (;; ++iteration) {
      const Matrix projected = Projected(point);
      gradientNorm = projected.norm();
      if (gradientNorm < settings.tolerance) {
        run.end.converged = true;
        break;
      }
      if (iteration == settings.maxIterations) break;
      step *= 2.0;
      Point trial;
      bool valid = false;
      for (int halving = 0; halving <= kHalvings; ++halving) {
        valid = Evaluate(Admissible(point.transformation - step * projected), trial);
        if (valid && Accepted(point, trial, gradientNorm, step)) break;
        step /= 2.0;
      }
      // As GPArotation, the last trial is taken even when the criterion fell too little; one
      // that cannot be computed ends the start.
      if (!valid) break;
      point = std::move(trial);
    }
    run.end.criterion = point.criterion;
    run.end.iterations = iteration;
    run.end.gradientNorm = gradientNorm;
    run.point = std::move(point);
    return run;
  }

 private:
  // Whether a trial step goes far enough downhill. As GPArotation: the criterion falls by at
  // least half of what the gradient promises (Armijo's rule). Near the optimum that fall drops
  // below the rounding of the criterion itself (a gradient norm of 1e-8 promises 1e-16), and
  // the rule can no longer tell a step down from one up (and would take steps on the noise);
  // there the step is judged by the projected gradient, which is computed without that
  // cancellation and must shrink.
  bool Accepted(const Point& point, const Point& trial, double gradientNorm, double step) const {
    const double promised = 0.5 * gradientNorm * gradientNorm * step;
    if (promised >= kRounding * std::abs(point.criterion)) return trial.criterion < point.criterion - promised;
    return Projected(trial).norm() < gradientNorm;
  }

  // The pattern at T (A · T, or A · (Tᵀ)⁻¹ obliquely), the criterion there and its gradient
  // with respect to T; false when T is singular or the figures overflow.
  bool Evaluate(Matrix transformation, Point& point) const {
    // The matrices are a few factors wide: products coefficient by coefficient (lazyProduct)
    // spare the blocking that pays only for large ones.
    Matrix patternGradient;
    if (family_ == RotationFamily::Orthogonal) {
      point.pattern.noalias() = a_.lazyProduct(transformation);
      point.criterion = criterion_(point.pattern, patternGradient);
      point.gradient.noalias() = a_.transpose().lazyProduct(patternGradient);
    } else {
      const Matrix inverse = Eigen::PartialPivLU<Matrix>(transformation).inverse();
      if (!inverse.allFinite()) return false;
      point.pattern.noalias() = a_.lazyProduct(inverse.transpose());
      point.criterion = criterion_(point.pattern, patternGradient);
      const Matrix inner = point.pattern.transpose().lazyProduct(patternGradient);
      point.gradient.noalias() = -(inner.lazyProduct(inverse)).transpose();
    }
    if (!std::isfinite(point.criterion) || !point.gradient.allFinite()) return false;
    point.transformation = std::move(transformation);
    return true;
  }

  // The gradient projected onto the directions that keep T admissible: orthogonal, or with
  // unit-length columns.
  Matrix Projected(const Point& point) const {
    const Matrix& t = point.transformation;
    if (family_ == RotationFamily::Orthogonal) {
      const Matrix m = t.transpose().lazyProduct(point.gradient);
      return point.gradient - t.lazyProduct((m + m.transpose()) / 2.0);
    }
    const Eigen::RowVectorXd along = t.cwiseProduct(point.gradient).colwise().sum();
    return point.gradient - t * along.asDiagonal();
  }

  // The admissible transformation nearest X: U · Vᵀ of its singular value decomposition, or
  // X with its columns scaled to unit length.
  Matrix Admissible(const Matrix& x) const {
    if (family_ == RotationFamily::Orthogonal) {
      const Eigen::JacobiSVD<Matrix> svd(x, Eigen::ComputeFullU | Eigen::ComputeFullV);
      return svd.matrixU() * svd.matrixV().transpose();
    }
    return x * x.colwise().norm().cwiseInverse().asDiagonal();
  }

  Matrix a_;
  CriterionGradient criterion_;
  RotationFamily family_;
};

// A random orthogonal matrix: the Q of a matrix of normal deviates, as GPArotation's
// Random.Start draws one.
Matrix RandomStart(Eigen::Index k, std::uint64_t seed, std::size_t number) {
  PortableRandom random(BlockSeed(seed, kStartsStream, number));
  Matrix normals(k, k);
  for (Eigen::Index c = 0; c < k; ++c) {
    for (Eigen::Index r = 0; r < k; ++r) normals(r, c) = random.Normal();
  }
  return Eigen::HouseholderQR<Matrix>(normals).householderQ() * Matrix::Identity(k, k);
}

void CheckTarget(const RotationCriterion& criterion, LoadingsView unrotated) {
  if (criterion.kind != CriterionKind::Target) return;
  const LoadingsView target{criterion.target, unrotated.variableCount, unrotated.factorCount};
  CheckFilled(target, "the target");
  const auto& loadings = criterion.target;
  if (std::any_of(loadings.begin(), loadings.end(), [](double x) { return std::isinf(x); })) {
    throw SolutionError(SolutionFault::kNotFinite, "the target holds an infinite loading");
  }
  if (std::all_of(loadings.begin(), loadings.end(), [](double x) { return std::isnan(x); })) {
    throw SolutionError(SolutionFault::kAllZero, "the target specifies no loading: there is nothing to rotate toward");
  }
}

Matrix CheckedStart(const std::vector<double>& start, Eigen::Index k, RotationFamily family) {
  if (start.size() != static_cast<std::size_t>(k * k)) {
    throw SolutionError(SolutionFault::kMalformed, "a start does not fit the factors");
  }
  const Matrix t = Eigen::Map<const Matrix>(start.data(), k, k);
  const bool admissible =
      t.allFinite() && (family == RotationFamily::Orthogonal
                            ? (t.transpose() * t - Matrix::Identity(k, k)).cwiseAbs().maxCoeff() < kStartTolerance
                            : (t.colwise().norm().array() - 1.0).abs().maxCoeff() < kStartTolerance);
  if (!admissible) throw SolutionError(SolutionFault::kMalformed, "a start is not an admissible transformation");
  return t;
}

// Each variable's length, by which Kaiser normalisation divides its loadings (1 for a
// variable of zeros, which no scaling helps).
Eigen::VectorXd RowLengths(const Matrix& a) {
  Eigen::VectorXd lengths = a.rowwise().norm();
  for (double& length : lengths) {
    if (length == 0.0) length = 1.0;
  }
  return lengths;
}

}  // namespace

std::size_t Rotation::StartsReachingBest() const {
  return static_cast<std::size_t>(std::count_if(
      starts.begin(), starts.end(), [this](const StartEnd& end) { return end.criterion - criterion <= kSameCriterion; }));
}

std::optional<double> Rotation::NextBestCriterion() const {
  std::optional<double> next;
  for (const StartEnd& end : starts) {
    if (!(end.criterion - criterion > kSameCriterion)) continue;
    if (!next || end.criterion < *next) next = end.criterion;
  }
  return next;
}

std::size_t Rotation::StartsNotConverged() const {
  return static_cast<std::size_t>(
      std::count_if(starts.begin(), starts.end(), [](const StartEnd& end) { return !end.converged; }));
}

Rotation RotateFromStarts(LoadingsView unrotated, const RotationCriterion& criterion, RotationFamily family,
                          std::span<const std::vector<double>> givenStarts, const RotationSettings& settings,
                          const ProgressCallback& progress) {
  CheckWellFormed(unrotated, "the solution to rotate");
  CheckTarget(criterion, unrotated);
  if (family == RotationFamily::Oblique && unrotated.variableCount < unrotated.factorCount) {
    throw SolutionError(SolutionFault::kFewerVariablesThanFactors,
                        "the solution has " + CountOf(unrotated.variableCount, "variable") + " and " +
                            CountOf(unrotated.factorCount, "factor") +
                            ": an oblique rotation needs at least as many variables as factors");
  }
  const auto k = static_cast<Eigen::Index>(unrotated.factorCount);
  std::vector<Matrix> starts;
  for (const std::vector<double>& start : givenStarts) starts.push_back(CheckedStart(start, k, family));
  if (starts.empty()) starts.push_back(Matrix::Identity(k, k));
  const std::size_t given = starts.size();
  const std::size_t count = given + settings.randomStarts;

  Matrix a = AsMatrix(unrotated);
  const Eigen::VectorXd lengths = settings.normalize ? RowLengths(a) : Eigen::VectorXd::Ones(a.rows());
  if (settings.normalize) a = lengths.cwiseInverse().asDiagonal() * a;
  const GradientProjection problem(std::move(a), criterion, family);

  std::vector<StartRun> runs(count);
  RunPieces(
      count, settings.threads,
      [&](std::size_t number) {
        Matrix start = number < given ? starts[number] : RandomStart(k, settings.seed, number - given);
        runs[number] = problem.Run(std::move(start), settings);
      },
      [&](std::size_t done) { return !progress || progress({Stage::RotationStarts, done, count}); });

  // The first start within kSameCriterion of the lowest criterion: starts that reached the
  // same solution differ only by where their last steps stopped, and the first is kept
  // whatever the rounding.
  std::optional<double> lowest;
  for (const StartRun& run : runs) {
    if (run.point && (!lowest || run.end.criterion < *lowest)) lowest = run.end.criterion;
  }
  CheckComputed(lowest.has_value());
  std::optional<std::size_t> best;
  for (std::size_t number = 0; number < count && !best; ++number) {
    if (runs[number].point && runs[number].end.criterion - *lowest <= kSameCriterion) best = number;
  }

  Rotation rotation;
  rotation.variableCount = unrotated.variableCount;
  rotation.factorCount = unrotated.factorCount;
  rotation.family = family;
  const Point& point = *runs[*best].point;
  const Matrix pattern = lengths.asDiagonal() * point.pattern;
  rotation.loadings.assign(pattern.data(), pattern.data() + pattern.size());
  const Matrix& t = point.transformation;
  rotation.transformation.assign(t.data(), t.data() + t.size());
  const Matrix correlations = family == RotationFamily::Oblique ? Matrix(t.transpose() * t) : Matrix::Identity(k, k);
  rotation.correlations.assign(correlations.data(), correlations.data() + correlations.size());
  const StartEnd& end = runs[*best].end;
  rotation.criterion = end.criterion;
  rotation.iterations = end.iterations;
  rotation.gradientNorm = end.gradientNorm;
  rotation.converged = end.converged;
  rotation.bestStart = *best;
  for (const StartRun& run : runs) rotation.starts.push_back(run.end);
  return rotation;
}

}  // namespace tandelo::solutions
