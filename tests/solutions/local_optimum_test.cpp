// The oblique rotation toward a partially specified target on two real pairs whose criterion
// has local optima (psych's bfi items, one education group against the rest, oblimin each;
// R's GPArotation from many starts made the figures): the rotation from B in A's factor order
// alone stops at a worse optimum, and the comparison's starts find the best (from B's factors
// as read in one pair, from random turns in the other) and say that another exists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/target_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/variable_alignment.h"
#include "tests/solutions/reference_files.h"

namespace tandelo::solutions {
namespace {

using testing_support::RotationDataFile;
using testing_support::SummaryNumber;

struct LocalOptimumCase {
  const char* name;
  TargetStart bestFrom;  // the start that reaches the best: B as read, or a random one
};

class LocalOptimum : public testing::TestWithParam<LocalOptimumCase> {};

TEST_P(LocalOptimum, TheStartsFindTheLowestCriterionAndSayAnotherExists) {
  const std::string name = GetParam().name;
  const std::string summary = RotationDataFile(name + ".txt");
  TwoSolutionComparison result = CompareTwoSolutions(
      AlignVariables(ParseTargetMatrix(RotationDataFile(name + "_partial_target.csv"), "A"),
                     ParseLoadingMatrix(RotationDataFile(name + "_b.csv"), "B")),
      std::nullopt, ParseFactorCorrelations(RotationDataFile(name + "_b_phi.csv"), "Phi B"),
      {.rotation = RotationMethod::ObliqueTarget}, {.sizes = {400, 1800}, .cutoff = 0.3});

  ASSERT_TRUE(result.convergence);
  const TargetConvergence& convergence = *result.convergence;
  EXPECT_TRUE(convergence.converged);
  EXPECT_NEAR(convergence.criterion, SummaryNumber(summary, "criterion"), 1e-9);
  EXPECT_EQ(convergence.bestStart, GetParam().bestFrom);
  // B in A's order ends at a worse optimum, and the report names one as the next best.
  ASSERT_TRUE(convergence.nextBestCriterion);
  EXPECT_GT(*convergence.nextBestCriterion, convergence.criterion + 1e-3);
  EXPECT_LT(convergence.startsReachingBest, convergence.starts);

  const LoadingMatrix expected = ParseLoadingMatrix(RotationDataFile(name + "_rotated.csv"), "R");
  ASSERT_TRUE(result.rotatedPattern);
  ASSERT_EQ(result.rotatedPattern->loadings.size(), expected.loadings.size());
  double largest = 0.0;
  for (std::size_t i = 0; i < expected.loadings.size(); ++i) {
    largest = std::fmax(largest, std::fabs(result.rotatedPattern->loadings[i] - expected.loadings[i]));
  }
  EXPECT_LE(largest, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Bfi, LocalOptimum,
                         testing::Values(LocalOptimumCase{"local_optimum", TargetStart::BAsRead},
                                         LocalOptimumCase{"local_optimum_random", TargetStart::Random}),
                         [](const testing::TestParamInfo<LocalOptimumCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::solutions
