// The rotation engine's promises that hold whatever the data: admissible transformations,
// loadings that follow from them, the best of the starts kept, the same figures on any number
// of threads, and refusals of what cannot be rotated.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <Eigen/LU>

#include <string>
#include <vector>

#include "random_solutions.h"
#include "solutions/rotation_engine.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {
namespace {

using testing_support::RandomSolutions;
using testing_support::ViewOf;
using Matrix = Eigen::MatrixXd;

// Runs RotateFromStarts on small loading matrices drawn from fixed seeds and checks the Rotation
// it returns against algebra that must hold for any data. Cases lists criteria with the family
// each is rotated in, and the EveryCriterion tests go through that list by index, drawing the
// matrix and a target of the same shape inside the test. The remaining tests fix a single
// behaviour each, such as normalisation, the iteration limit or the starts given, and one fills a
// Rotation by hand to check its counting methods.
struct CriterionCase {
  std::string name;
  RotationCriterion criterion;
  RotationFamily family;
};

// The target's cells are copied factor by factor, as Eigen stores them, and only the two Target
// cases use them. The target must have the shape of the loadings to be rotated, so each test
// passes its own.
std::vector<CriterionCase> Cases(const Matrix& target) {
  const std::vector<double> cells(target.data(), target.data() + target.size());
  return {
      {"Quartimin", {.kind = CriterionKind::Oblimin}, RotationFamily::Oblique},
      {"ObliminHalf", {.kind = CriterionKind::Oblimin, .gamma = 0.5}, RotationFamily::Oblique},
      {"GeominOblique", {.kind = CriterionKind::Geomin}, RotationFamily::Oblique},
      {"GeominOrthogonal", {.kind = CriterionKind::Geomin}, RotationFamily::Orthogonal},
      {"Varimax", {.kind = CriterionKind::Varimax}, RotationFamily::Orthogonal},
      {"Quartimax", {.kind = CriterionKind::Quartimax}, RotationFamily::Orthogonal},
      {"TargetOblique", {.kind = CriterionKind::Target, .target = cells}, RotationFamily::Oblique},
      {"TargetOrthogonal", {.kind = CriterionKind::Target, .target = cells}, RotationFamily::Orthogonal},
  };
}

// The parameter is an index into Cases, not a case, because the target is not known until the test
// has drawn it.
class EveryCriterion : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryCriterion, EndsAdmissibleConvergedAndAtTheBestOfItsStarts) {
  RandomSolutions random(26);
  const Matrix a = random.Loadings(12, 3);
  // Drawn from the same generator after a, so the target is a different matrix; changing the order
  // of the draws changes both.
  const CriterionCase c = Cases(random.Loadings(12, 3))[GetParam()];
  SCOPED_TRACE(c.name);
  const RotationSettings settings{.randomStarts = 8, .seed = 5, .threads = 1};
  const Rotation r = RotateFromStarts(ViewOf(a), c.criterion, c.family, {}, settings);

  // Eight random starts and one that is there without being asked for.
  ASSERT_EQ(r.starts.size(), 9u);
  EXPECT_TRUE(r.converged);
  EXPECT_LT(r.gradientNorm, settings.tolerance);
  // A smaller criterion is better, so no start may end below the one kept by more than
  // kSameCriterion.
  for (const StartEnd& end : r.starts) EXPECT_GE(end.criterion, r.criterion - kSameCriterion);
  EXPECT_GE(r.StartsReachingBest(), 1u);
  EXPECT_EQ(r.starts[r.bestStart].criterion, r.criterion);

  // The maps look into r's vectors column by column without copying, so r must outlive them.
  const Eigen::Map<const Matrix> t(r.transformation.data(), 3, 3);
  const Eigen::Map<const Matrix> loadings(r.loadings.data(), 12, 3);
  const Eigen::Map<const Matrix> phi(r.correlations.data(), 3, 3);
  if (c.family == RotationFamily::Orthogonal) {
    // For an orthogonal T the inverse of its transpose is T itself, so the loadings are simply A ·
    // T, and the factors stay uncorrelated.
    EXPECT_LT((t.transpose() * t - Matrix::Identity(3, 3)).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_LT((loadings - a * t).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_EQ(phi, Matrix::Identity(3, 3));
  } else {
    EXPECT_LT((phi.diagonal().array() - 1.0).abs().maxCoeff(), 1e-12);
    // With L = A · (T')⁻¹ and Phi = T'T, the T's cancel in L · Phi · L' and leave A · A', which
    // the last check relies on. The unit diagonal of Phi says that T's columns have length 1.
    EXPECT_LT((loadings - a * t.transpose().inverse()).cwiseAbs().maxCoeff(), 1e-12);
    // The factors the pattern and Phi describe imply the same correlations among variables.
    EXPECT_LT((loadings * phi * loadings.transpose() - a * a.transpose()).cwiseAbs().maxCoeff(), 1e-12);
  }
}

TEST_P(EveryCriterion, GivesTheSameBitsOnOneThreadAndOnTwo) {
  RandomSolutions random(27);
  const Matrix a = random.Loadings(15, 4);
  const CriterionCase c = Cases(random.Loadings(15, 4))[GetParam()];
  SCOPED_TRACE(c.name);
  const Rotation one = RotateFromStarts(ViewOf(a), c.criterion, c.family, {}, {.randomStarts = 7, .threads = 1});
  const Rotation two = RotateFromStarts(ViewOf(a), c.criterion, c.family, {}, {.randomStarts = 7, .threads = 2});
  // Compared without a tolerance: even a sum taken in another order could change the last bit and
  // fail here.
  EXPECT_EQ(one.loadings, two.loadings);
  EXPECT_EQ(one.bestStart, two.bestStart);
  ASSERT_EQ(one.starts.size(), two.starts.size());
  // Start s must be the same start in both runs, so the ends have to be kept by start and not by
  // which thread finished first.
  for (std::size_t s = 0; s < one.starts.size(); ++s) EXPECT_EQ(one.starts[s].criterion, two.starts[s].criterion);
}

// The range leaves out its end, so it runs 0 to 7 and must be widened when Cases grows. Only the
// names are read here, so a 1 × 1 target will do.
INSTANTIATE_TEST_SUITE_P(RotateFromStarts, EveryCriterion, ::testing::Range<std::size_t>(0, 8),
                         [](const auto& info) { return Cases(Matrix::Zero(1, 1))[info.param].name; });

TEST(RotateFromStarts, KaiserNormalisationRotatesTheVariablesAsUnitLengthRows) {
  RandomSolutions random(28);
  const Matrix a = random.Loadings(10, 3);
  const Eigen::VectorXd lengths = a.rowwise().norm();
  // Divides each row by its length, which is what normalize is expected to do inside the engine.
  // Both runs use the same settings otherwise, so their transformations must agree exactly.
  const Matrix unit = lengths.cwiseInverse().asDiagonal() * a;
  const RotationCriterion varimax{.kind = CriterionKind::Varimax};
  const Rotation normalised =
      RotateFromStarts(ViewOf(a), varimax, RotationFamily::Orthogonal, {}, {.randomStarts = 4, .normalize = true});
  const Rotation ofUnitRows = RotateFromStarts(ViewOf(unit), varimax, RotationFamily::Orthogonal, {}, {.randomStarts = 4});
  EXPECT_EQ(normalised.transformation, ofUnitRows.transformation);
  const Eigen::Map<const Matrix> loadings(normalised.loadings.data(), 10, 3);
  const Eigen::Map<const Matrix> t(normalised.transformation.data(), 3, 3);
  // The lengths are multiplied back after the rotation, so the loadings belong to A and not to the
  // unit rows.
  EXPECT_LT((loadings - a * t).cwiseAbs().maxCoeff(), 1e-12);
}

TEST(RotateFromStarts, CountsTheStartsThatEndedElsewhere) {
  Rotation r;
  r.criterion = 1.0;
  // 1 + 5e-10 counts as reaching the best, which makes two. The next best is 1.25, though 1.5
  // comes earlier in the list.
  r.starts = {{.criterion = 1.0, .converged = true},
              {.criterion = 1.0 + 5e-10, .converged = true},
              {.criterion = 1.5, .converged = false},
              {.criterion = 1.25, .converged = true}};
  EXPECT_EQ(r.StartsReachingBest(), 2u);
  EXPECT_EQ(r.NextBestCriterion(), 1.25);
  EXPECT_EQ(r.StartsNotConverged(), 1u);
  // Only the two that reached the best remain, so there is no next best to report.
  r.starts.resize(2);
  EXPECT_EQ(r.NextBestCriterion(), std::nullopt);
}

TEST(RotateFromStarts, StopsAtItsIterationLimitUnconverged) {
  RandomSolutions random(29);
  const Matrix a = random.Loadings(12, 3);
  // Without random starts a single start is left, so the count of unconverged starts is 1.
  const Rotation r = RotateFromStarts(ViewOf(a), {.kind = CriterionKind::Geomin}, RotationFamily::Oblique, {},
                                      {.maxIterations = 2, .randomStarts = 0});
  EXPECT_FALSE(r.converged);
  EXPECT_EQ(r.iterations, 2u);
  EXPECT_EQ(r.StartsNotConverged(), 1u);
}

TEST(RotateFromStarts, BeginsWithTheStartsGiven) {
  RandomSolutions random(30);
  const Matrix a = random.Loadings(12, 3);
  const Matrix turn = random.Turn(3, false);
  const std::vector<std::vector<double>> given{std::vector<double>(turn.data(), turn.data() + 9)};
  // No step at all: the start given is where the rotation ends.
  const Rotation r = RotateFromStarts(ViewOf(a), {.kind = CriterionKind::Varimax}, RotationFamily::Orthogonal, given,
                                      {.maxIterations = 0, .randomStarts = 0});
  // Exact equality: the start must come back without a change of sign, order or rounding.
  EXPECT_EQ(r.transformation, given[0]);
}

TEST(RotateFromStarts, Refuses) {
  RandomSolutions random(31);
  const Matrix wide = random.Loadings(2, 3);
  const Matrix a = random.Loadings(6, 3);
  // Read by columns, the second is (.5, 1, 0), which is not perpendicular to the first, (1, 0, 0),
  // so this is no orthogonal start.
  const std::vector<std::vector<double>> skewed{{1, 0, 0, 0.5, 1, 0, 0, 0, 1}};
  // Four cells make a 2 × 2 matrix, while three factors need nine.
  const std::vector<std::vector<double>> small{{1, 0, 0, 1}};
  // One NaN for each of the 6 × 3 cells: the shape is right, but no cell of the target is
  // specified.
  const std::vector<double> unspecified(18, std::nan(""));
  const RotationCriterion quartimin{.kind = CriterionKind::Oblimin};
  EXPECT_THROW(RotateFromStarts(ViewOf(wide), quartimin, RotationFamily::Oblique, {}, {}), SolutionError);
  EXPECT_THROW(RotateFromStarts(ViewOf(a), quartimin, RotationFamily::Orthogonal, skewed, {}), SolutionError);
  EXPECT_THROW(RotateFromStarts(ViewOf(a), quartimin, RotationFamily::Oblique, small, {}), SolutionError);
  EXPECT_THROW(RotateFromStarts(ViewOf(a), {.kind = CriterionKind::Target, .target = unspecified},
                                RotationFamily::Oblique, {}, {}),
               SolutionError);
  EXPECT_THROW(RotateFromStarts(ViewOf(a), {.kind = CriterionKind::Target, .target = {1.0}}, RotationFamily::Oblique,
                                {}, {}),
               SolutionError);
}

}  // namespace
}  // namespace tandelo::solutions
