// The consensus of many solutions: found again when every solution is the same one turned,
// unmoved when a solution other than the first is turned, turned with the first, and the
// faults it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "solutions/generalized_procrustes.h"
#include "solutions/solution_error.h"
#include "tests/solutions/random_solutions.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

using testing_support::RandomSolutions;

// Keeps the order of the matrices, which matters: the consensus is turned toward the first group,
// so changing the order would turn the result.
std::vector<LoadingsView> Views(const std::vector<Matrix>& matrices) {
  std::vector<LoadingsView> views;
  for (const Matrix& m : matrices) views.push_back(testing_support::ViewOf(m));
  return views;
}

// Eigen matrices are stored column by column, so the map reads the loadings factor by factor.
// Returning a Matrix copies them, and the result stays valid after the consensus is gone.
Matrix AsMatrix(const Consensus& consensus) {
  return Eigen::Map<const Matrix>(consensus.loadings.data(), static_cast<Eigen::Index>(consensus.variableCount),
                                  static_cast<Eigen::Index>(consensus.factorCount));
}

TEST(GeneralizedProcrustes, FindsTheOneSolutionEveryGroupIsATurnOf) {
  RandomSolutions make(1975);
  const Matrix common = make.Loadings(20, 4);
  // The common solution itself goes first, and the turned copies after it. That is why the
  // consensus can be compared with it directly; with a turned copy in front, it would come out
  // turned likewise.
  std::vector<Matrix> groups{common};
  for (int g = 0; g < 5; ++g) groups.push_back(common * make.Turn(4, g % 2 == 0));
  const Consensus consensus = GeneralizedProcrustes(Views(groups));
  EXPECT_TRUE(consensus.converged);
  EXPECT_LE(consensus.iterations, 3u);
  EXPECT_NEAR(consensus.fit, 1.0, 1e-12);
  EXPECT_NEAR(consensus.residual, 0.0, 1e-20);
  EXPECT_LE((AsMatrix(consensus) - common).cwiseAbs().maxCoeff(), 1e-12) << "turned toward the first group";
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Each group's own rotation is factors by factors, stored by columns, and applied from the
    // right. It must undo the turn that made the group and bring it back to the common solution.
    const Matrix rotation = Eigen::Map<const Matrix>(consensus.rotations[g].data(), 4, 4);
    EXPECT_LE((groups[g] * rotation - common).cwiseAbs().maxCoeff(), 1e-12) << "group " << g;
  }
}

// Groups that differ by noise as well as by a turn: turning one of them (not the first)
// again leaves the consensus where it was; turning the first turns the consensus with it.
TEST(GeneralizedProcrustes, DoesNotMoveWhenAGroupIsTurnedAndTurnsWithTheFirst) {
  RandomSolutions make(1977);
  const Matrix common = make.Loadings(30, 5);
  std::vector<Matrix> groups;
  // The noise is added before the turn, so each group is a different solution in a different
  // position and no turn can make them all agree.
  for (int g = 0; g < 8; ++g) groups.push_back((common + make.Noise(30, 5, 0.15)) * make.Turn(5, g % 2 == 0));
  const Consensus before = GeneralizedProcrustes(Views(groups));
  ASSERT_TRUE(before.converged);
  // These bounds make sure the case is a real one: more than one iteration is needed, and the fit
  // is good without being perfect. Otherwise the checks below could pass on a trivial consensus.
  EXPECT_GT(before.iterations, 1u);
  EXPECT_GT(before.fit, 0.8);
  EXPECT_LT(before.fit, 1.0);
  EXPECT_GT(before.residual, 0.0);

  for (const std::size_t turned : {std::size_t{3}, std::size_t{7}}) {
    // Starts from the untouched groups each time, so just one group has moved in either round.
    std::vector<Matrix> moved = groups;
    moved[turned] = moved[turned] * make.Turn(5, true);
    const Consensus after = GeneralizedProcrustes(Views(moved));
    // The loadings get a wider tolerance than the fit, because the two runs are iterative and may
    // stop at slightly different points.
    EXPECT_LE((AsMatrix(after) - AsMatrix(before)).cwiseAbs().maxCoeff(), 1e-9) << "group " << turned;
    EXPECT_NEAR(after.fit, before.fit, 1e-12);
  }

  const Matrix q = make.Turn(5, true);
  std::vector<Matrix> firstTurned = groups;
  firstTurned[0] = groups[0] * q;
  const Consensus turnedWith = GeneralizedProcrustes(Views(firstTurned));
  // Turning the first group by q is a multiplication from the right, so the consensus expected is
  // the earlier one multiplied by q in the same way.
  EXPECT_LE((AsMatrix(turnedWith) - AsMatrix(before) * q).cwiseAbs().maxCoeff(), 1e-9);
}

// The iterations stop at the limit, and the consensus says it did not converge.
TEST(GeneralizedProcrustes, SaysWhenTheIterationsRanOut) {
  RandomSolutions make(1);
  std::vector<Matrix> groups;
  for (int g = 0; g < 6; ++g) groups.push_back(make.Loadings(12, 3));
  // The groups are drawn independently and the tolerance is 0, so two iterations are not enough to
  // settle. Running out is reported in the result and is no error.
  const Consensus consensus = GeneralizedProcrustes(Views(groups), {.tolerance = 0.0, .maxIterations = 2});
  EXPECT_FALSE(consensus.converged);
  EXPECT_EQ(consensus.iterations, 2u);
}

TEST(GeneralizedProcrustes, RefusesWhatHasNoConsensus) {
  RandomSolutions make(2);
  const Matrix good = make.Loadings(6, 2);
  // Each case breaks one rule: `good` is 6 by 2, and its partner differs in one count alone or is
  // all zeros. In the last case both groups are 2 by 3, so their counts agree and only the shape
  // itself can be refused.
  const struct {
    const char* name;
    std::vector<Matrix> groups;
    SolutionFault fault;
  } cases[] = {
      {"one solution", {good}, SolutionFault::kMalformed},
      {"unequal factor counts", {good, make.Loadings(6, 3)}, SolutionFault::kUnequalFactorCounts},
      {"unequal variable counts", {good, make.Loadings(5, 2)}, SolutionFault::kUnequalVariableCounts},
      {"all zeros", {good, Matrix::Zero(6, 2)}, SolutionFault::kAllZero},
      {"fewer variables than factors", {make.Loadings(2, 3), make.Loadings(2, 3)},
       SolutionFault::kFewerVariablesThanFactors},
  };
  for (const auto& c : cases) {
    try {
      GeneralizedProcrustes(Views(c.groups));
      ADD_FAILURE() << c.name << ": no error";
    } catch (const SolutionError& error) {
      // Checks the kind of the fault, not its wording; the message is only shown to help when the
      // kind is wrong.
      EXPECT_EQ(error.fault(), c.fault) << c.name << ": " << error.what();
    }
  }
}

TEST(GeneralizedProcrustes, StopsWhenProgressSaysSo) {
  RandomSolutions make(3);
  std::vector<Matrix> groups;
  for (int g = 0; g < 4; ++g) groups.push_back(make.Loadings(10, 2));
  int heard = 0;
  const auto stop = [&](const Progress& progress) {
    EXPECT_EQ(progress.stage, Stage::Consensus);
    // The first report makes the count 1 and lets the work go on, the second makes it 2 and stops
    // it. A tolerance of 0 with up to 50 iterations keeps the run from ending before the second
    // report.
    return ++heard < 2;
  };
  EXPECT_THROW(GeneralizedProcrustes(Views(groups), {.tolerance = 0.0, .maxIterations = 50}, stop), Cancelled);
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace tandelo::solutions
