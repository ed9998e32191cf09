// The texts of a comparison of groups with one target: the target named as such, the rc with
// its verdict in a word, a cell's tooltip with and without chi-square, the flagged cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/group_tables.h"
#include "presentation/group_texts.h"
#include "tests/presentation/comparison_fixture.h"

namespace tandelo::presentation {
namespace {

solutions::GroupComparison ThreeGroups() {
  std::vector<solutions::GroupInput> groups;
  groups.push_back({"first", solutions::ParseLoadingMatrix(testing::kSolutionA, "a.csv"), 300});
  groups.push_back({"second", solutions::ParseLoadingMatrix(testing::kSolutionB, "b.csv"), 250});
  // Unlike the target: its first factor loads where the target's second does.
  groups.push_back({"third", solutions::ParseLoadingMatrix(
                                 ",F1,F2\nv1,.1,.1\nv2,.7,.05\nv3,.1,.7\nv4,.7,.1\nv5,.05,.1\nv6,.1,.7\n", "c.csv"),
                    0});
  return solutions::CompareGroups(std::move(groups), {.target = "first", .cutoff = 0.3, .flagThreshold = 0.3});
}

TEST(GroupTexts, NameTheTargetAndGiveTheVerdictInAWord) {
  const solutions::GroupComparison comparison = ThreeGroups();
  ASSERT_EQ(comparison.groups.size(), 3u);
  for (const solutions::GroupResult& group : comparison.groups) {
    EXPECT_EQ(GroupName(group), group.isTarget ? group.label + " (target)" : group.label);
    for (const solutions::GroupFactor& factor : group.factors) {
      const std::string cell = RcWithVerdict(factor);
      const std::string word = factor.verdict == solutions::Verdict::Equal            ? "  equal"
                               : factor.verdict == solutions::Verdict::FairSimilarity ? "  fair"
                                                                                       : "  -";
      EXPECT_EQ(cell.substr(cell.size() - word.size()), word) << cell;
    }
  }
  EXPECT_EQ(GroupName(comparison.groups[0]), "first (target)");
}

// Two groups alike reach their consensus at once: "1 iteration", counted as a word is.
TEST(GroupTexts, SummaryCountsTheConsensusIterations) {
  std::vector<solutions::GroupInput> groups;
  groups.push_back({"first", solutions::ParseLoadingMatrix(testing::kSolutionA, "a.csv"), 300});
  groups.push_back({"second", solutions::ParseLoadingMatrix(testing::kSolutionA, "b.csv"), 250});
  solutions::GroupComparison comparison = solutions::CompareGroups(std::move(groups), {.cutoff = 0.3});
  ASSERT_TRUE(comparison.consensus);
  for (const std::size_t iterations : {std::size_t{1}, std::size_t{3}}) {
    comparison.consensus->iterations = iterations;
    const std::string summary = GroupsSummary(comparison);
    const std::string counted = iterations == 1 ? "(1 iteration, fit " : "(3 iterations, fit ";
    EXPECT_NE(summary.find("2 groups rotated toward their consensus " + counted), std::string::npos) << summary;
  }
}

TEST(GroupTexts, TooltipSaysWhyAChiSquareIsMissing) {
  const solutions::GroupComparison comparison = ThreeGroups();
  const std::string withFit = FactorTooltip(comparison, comparison.groups[1], 0);
  EXPECT_EQ(withFit.rfind("second, F1\nrc ", 0), 0u) << withFit;
  EXPECT_NE(withFit.find("\nchi-square "), std::string::npos) << withFit;
  EXPECT_NE(withFit.find(", exact p "), std::string::npos) << withFit;
  const std::string withoutFit = FactorTooltip(comparison, comparison.groups[2], 1);
  EXPECT_NE(withoutFit.find("\nchi-square not computed (give both numbers of subjects)\ns "), std::string::npos)
      << withoutFit;
}

TEST(GroupTexts, ListTheFlaggedCellsOfAGroup) {
  const solutions::GroupComparison comparison = ThreeGroups();
  EXPECT_EQ(FlaggedCellsTooltip(comparison, comparison.groups[0]), "");
  const solutions::GroupResult& third = comparison.groups[2];
  ASSERT_FALSE(third.flags.empty());
  const std::string tip = FlaggedCellsTooltip(comparison, third);
  std::size_t lines = 1;
  for (char c : tip) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, third.flags.size()) << tip;
  EXPECT_NE(tip.find(" against "), std::string::npos) << tip;
}

}  // namespace
}  // namespace tandelo::presentation
