// Many groups against one target: R's figures for a reference group, recovery of turned,
// mirrored and reordered copies with the smallest chance share, chance shares of unrelated
// groups spread out, the same figures on any number of threads, the variables and the flags,
// and the faults a user is told about.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "solutions/group_comparison.h"
#include "solutions/input_error.h"
#include "tests/solutions/random_solutions.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

// Reads in binary mode so the line endings reach the parser unchanged. A file that cannot be
// opened gives an empty string rather than an error here, so a missing file shows up later, for
// example when subjects.at() finds no label.
std::string ReadFile(const std::string& name) {
  std::ifstream file(std::string(TANDELO_GROUP_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The names count from 1 while rows count from 0, so row 5 is "v6". The test of flagged cells
// relies on this offset.
std::vector<std::string> Names(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t v = 1; v <= count; ++v) names.push_back("v" + std::to_string(v));
  return names;
}

// A group whose rows are those of `m` in the order `order`, named after them.
GroupInput Group(const std::string& label, const Matrix& m, const std::vector<std::size_t>& order,
                 std::int64_t subjects = 200) {
  // The subject count defaults to 200, so tests that say nothing about it still get a chi-square.
  // A count of 0 stands for an unknown number.
  GroupInput group{label, {}, subjects};
  LoadingMatrix& solution = group.solution;
  solution.source = label + ".csv";
  solution.variableCount = order.size();
  const std::vector<std::string> names = Names(order.size());
  // Names and loadings are both picked through `order`, so each row keeps the name it had in `m`
  // and matching by name can undo a shuffle. With the order {2, 0, 1} the rows are v3, v1, v2.
  for (std::size_t v : order) solution.variableNames.push_back(names[v]);
  // Factors form the outer loop because loadings are stored factor by factor: two variables and
  // two factors give m(0,0), m(1,0), m(0,1), m(1,1).
  for (Eigen::Index f = 0; f < m.cols(); ++f) {
    solution.factorNames.push_back(label + "_F" + std::to_string(f + 1));
    for (std::size_t v : order) solution.loadings.push_back(m(static_cast<Eigen::Index>(v), f));
  }
  return group;
}

// The identity order 0 to n-1, for groups whose rows stay as they are in the matrix.
std::vector<std::size_t> InOrder(std::size_t n) {
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  return order;
}

using Make = testing_support::RandomSolutions;

TEST(CompareGroups, GivesRsFiguresForAReferenceGroup) {
  // The order of the labels fixes the order of the groups, and the checks below find a group's
  // result by its position here; some_college is at index 2.
  const std::vector<std::string> labels{"some_hs", "high_school", "some_college", "college", "graduate"};
  std::map<std::string, std::int64_t> subjects;
  std::istringstream subjectLines(ReadFile("subjects.csv"));
  // Each line is a label, a comma and a count. The file must have no header row, since std::stoll
  // throws on text that does not start with a number.
  for (std::string line; std::getline(subjectLines, line);) {
    subjects[line.substr(0, line.find(','))] = std::stoll(line.substr(line.find(',') + 1));
  }
  std::vector<GroupInput> groups;
  for (const std::string& label : labels) {
    // at() throws when subjects.csv lacks a label, where operator[] would quietly supply 0
    // subjects and so drop the chi-square.
    groups.push_back({label, ParseLoadingMatrix(ReadFile(label + ".csv"), label + ".csv"), subjects.at(label)});
  }
  const GroupComparison comparison =
      CompareGroups(std::move(groups), {.target = "some_college", .cutoff = .3, .threads = 2});
  ASSERT_EQ(comparison.groups.size(), 5u);
  EXPECT_EQ(comparison.TargetLabel(), "some_college");
  EXPECT_EQ(comparison.VariableCount(), 25u);
  EXPECT_EQ(comparison.targetSubjects, subjects.at("some_college"));

  std::istringstream reference(ReadFile("reference_figures.csv"));
  std::string line;
  std::getline(reference, line);  // the header
  int checked = 0;
  // Each row names a group, a figure, an index and R's value, so one loop can check figures of
  // every kind.
  while (std::getline(reference, line)) {
    std::istringstream cells(line);
    std::string label, figure, index, value;
    std::getline(cells, label, ',');
    std::getline(cells, figure, ',');
    std::getline(cells, index, ',');
    std::getline(cells, value, ',');
    // R counts from 1, so the index is moved down by one. Figures that exist once per group,
    // "whole" and "rmsr", do not use it, but their rows still need a number there for std::stoul.
    const auto i = static_cast<std::size_t>(std::stoul(index) - 1);
    const double expected = std::stod(value);
    const auto at = std::find(labels.begin(), labels.end(), label) - labels.begin();
    const GroupResult& group = comparison.groups[static_cast<std::size_t>(at)];
    // A figure name that matches none of the lines below leaves this at 0, so a misspelt name
    // fails unless the expected value is itself close to 0.
    double ours = 0.0;
    if (figure == "rc") ours = group.factors[i].indices.rc;
    if (figure == "chi_square") ours = group.factors[i].indices.fit->chiSquare;
    if (figure == "s") ours = group.factors[i].indices.s;
    if (figure == "variable") ours = *group.agreement.variableCongruence[i];
    if (figure == "whole") ours = *group.agreement.wholeCongruence;
    if (figure == "rmsr") ours = group.agreement.rootMeanSquareDifference;
    if (figure == "rotated") ours = group.rotated[i];
    // The tolerance is absolute for values up to 1 in size and relative above that: an expected
    // chi-square of 250 may differ by 2.5e-10, a congruence of 0.9 by 1e-12.
    EXPECT_NEAR(ours, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << label << " " << figure << " " << index;
    ++checked;
  }
  // Guards against a missing or shortened reference file, which would otherwise pass with few or
  // no checks. Each group has 5 rc, 5 chi-square and 5 s values, 25 variable congruences, 2 single
  // figures and 25 x 5 = 125 rotated loadings, 167 in all and 835 for the five groups.
  EXPECT_EQ(checked, 5 * (5 + 5 + 5 + 25 + 1 + 1 + 125));
  EXPECT_TRUE(comparison.groups[2].isTarget);
  // The target is compared with itself too, so none of its cells can lie far from the target.
  EXPECT_TRUE(comparison.groups[2].flags.empty());
}

// Copies of one solution turned, mirrored and with their rows in another order: every
// rotation finds it again, and no row order of a copy comes as close, toward a group or
// toward the consensus.
TEST(CompareGroups, RecoversTurnedMirroredReorderedCopiesAboveEveryRowOrder) {
  Make make(20);
  const Matrix common = make.Loadings(18, 3);
  // The first group holds the common solution itself; the four copies after it differ from it only
  // by a turn and the order of their rows.
  std::vector<GroupInput> groups{Group("first", common, InOrder(18))};
  for (int g = 0; g < 4; ++g) {
    // A turn multiplies from the right and mixes factors, which a rotation can undo. The shuffle
    // moves rows, which only matching by name can undo. The flag passed to Turn alternates, so
    // both of its kinds occur among the copies.
    groups.push_back(Group("copy" + std::to_string(g), common * make.Turn(3, g % 2 == 0), make.Shuffled(18)));
  }
  // An empty target asks for the consensus of all groups, so the same expectations run once toward
  // a group and once toward the consensus.
  for (const std::string target : {"copy2", ""}) {
    const GroupComparison comparison = CompareGroups(groups, {.target = target, .permutations = 199, .seed = 3});
    EXPECT_EQ(comparison.TargetLabel(), target.empty() ? "consensus" : target);
    EXPECT_EQ(comparison.consensus.has_value(), target.empty());
    // The consensus counts the subjects of all five groups, 5 x 200 = 1000; a named target counts
    // only its own 200.
    EXPECT_EQ(comparison.targetSubjects, target.empty() ? 1000 : 200);
    for (const GroupResult& group : comparison.groups) {
      for (const GroupFactor& factor : group.factors) {
        EXPECT_NEAR(factor.indices.rc, 1.0, 1e-12) << group.label;
        EXPECT_EQ(factor.verdict, Verdict::Equal);
        EXPECT_LE(factor.indices.fit->chiSquare, 1e-9);
        // The observed order counts as one of the orders, so the smallest share is (0 + 1) / (199
        // + 1) = 1/200. Reaching it means that none of the 199 random orders did as well.
        EXPECT_DOUBLE_EQ(*factor.pPermutation, 1.0 / 200.0) << group.label;
      }
      EXPECT_NEAR(*group.agreement.wholeCongruence, 1.0, 1e-12);
      EXPECT_DOUBLE_EQ(*group.wholePPermutation, 1.0 / 200.0) << group.label;
      EXPECT_TRUE(group.flags.empty()) << group.label;
      // With the empty target no label matches, so this also checks that no group is marked as the
      // target when the consensus is used.
      EXPECT_EQ(group.isTarget, group.label == target);
    }
  }
}

// Groups unrelated to the target: their chance shares spread over (0, 1], as shares of
// unrelated solutions should.
TEST(CompareGroups, SpreadsTheChanceSharesOfUnrelatedGroups) {
  Make make(1996);
  std::vector<GroupInput> groups;
  // Each group gets loadings drawn on their own, so any agreement with g0 comes from chance and
  // the freedom of the rotation.
  for (int g = 0; g < 24; ++g) groups.push_back(Group("g" + std::to_string(g), make.Loadings(15, 3), InOrder(15)));
  const GroupComparison comparison = CompareGroups(groups, {.target = "g0", .permutations = 199, .seed = 11});
  std::array<int, 4> quarters{};
  for (const GroupResult& group : comparison.groups) {
    // The target agrees perfectly with itself and would add three smallest shares, so it is left
    // out: 23 groups x 3 factors leave 69.
    if (group.isTarget) continue;
    for (const GroupFactor& factor : group.factors) {
      const double p = *factor.pPermutation;
      ASSERT_GT(p, 0.0);
      ASSERT_LE(p, 1.0);
      // A share of exactly 1 would give index 4, past the end of the array, so it is put into the
      // last quarter. A share of 0.005 gives 0.02 and goes to quarter 0.
      ++quarters[std::min<std::size_t>(3, static_cast<std::size_t>(p * 4.0))];
    }
  }
  // 69 shares; each quarter of (0, 1] would hold about 17.
  for (std::size_t q = 0; q < 4; ++q) EXPECT_GE(quarters[q], 8) << "quarter " << q;
}

// Compares with exact equality on purpose: a result that depends on how threads share or sum the
// work would differ in the last bits, and a tolerance would hide it.
void ExpectSameFigures(const GroupComparison& one, const GroupComparison& other) {
  EXPECT_EQ(one.target.loadings, other.target.loadings);
  // Stops the helper before the loop indexes the second comparison with the first one's group
  // numbers.
  ASSERT_EQ(one.groups.size(), other.groups.size());
  for (std::size_t g = 0; g < one.groups.size(); ++g) {
    const GroupResult& x = one.groups[g];
    const GroupResult& y = other.groups[g];
    EXPECT_EQ(x.rotation, y.rotation);
    EXPECT_EQ(x.rotated, y.rotated);
    EXPECT_EQ(x.agreement.variableCongruence, y.agreement.variableCongruence);
    EXPECT_EQ(x.agreement.wholeCongruence, y.agreement.wholeCongruence);
    EXPECT_EQ(x.wholePPermutation, y.wholePPermutation);
    EXPECT_EQ(x.flags.size(), y.flags.size());
    for (std::size_t f = 0; f < x.factors.size(); ++f) {
      EXPECT_EQ(x.factors[f].indices.rc, y.factors[f].indices.rc);
      EXPECT_EQ(x.factors[f].indices.s, y.factors[f].indices.s);
      EXPECT_EQ(x.factors[f].pPermutation, y.factors[f].pPermutation) << x.label << " factor " << f;
    }
  }
}

TEST(CompareGroups, GivesTheSameFiguresOnAnyNumberOfThreads) {
  Make make(7);
  const Matrix common = make.Loadings(12, 2);
  std::vector<GroupInput> groups;
  for (int g = 0; g < 7; ++g) {
    // The added noise makes the groups agree only in part, so the compared figures are not all the
    // same perfect values, which would match whatever the threads did.
    groups.push_back(Group("g" + std::to_string(g), common + make.Loadings(12, 2) * 0.5, make.Shuffled(12)));
  }
  const GroupSettings settings{.permutations = 450, .seed = 99, .threads = 1};
  const GroupComparison one = CompareGroups(groups, settings);
  // Neither 2 nor 5 divides the 7 groups evenly, so the threads cannot all receive the same number
  // of groups.
  for (const unsigned threads : {2U, 5U}) {
    GroupSettings more = settings;
    more.threads = threads;
    ExpectSameFigures(one, CompareGroups(groups, more));
  }
}

// Variables matched by name: those not named by every group are left out and listed; the
// cells far from the target flagged.
TEST(CompareGroups, KeepsTheCommonVariablesAndFlagsCellsFarFromTheTarget) {
  Make make(5);
  const Matrix common = make.Loadings(8, 2);
  Matrix changed = common;
  // Row 5 and column 1 are variable v6 on the second factor, the cell that must be flagged below.
  // The shift of 0.5 is twice the threshold, as the rotation may absorb part of it.
  changed(5, 1) += 0.5;
  GroupInput target = Group("target", common, InOrder(8));
  GroupInput other = Group("other", changed, make.Shuffled(8));
  // The variable renamed is whichever the shuffle put first. The seed matters: if that were v6, it
  // would be left out of the comparison and its cell could not be flagged.
  other.solution.variableNames[0] = "extra";  // its first row is now a variable of its own
  const GroupComparison comparison =
      CompareGroups({target, other, Group("third", common, InOrder(8))}, {.target = "target", .flagThreshold = .25});
  EXPECT_EQ(comparison.match, VariableMatch::ByName);
  EXPECT_EQ(comparison.VariableCount(), 7u);
  // Counted over all groups: "extra" in one group, and the variable it replaced in each of the two
  // others.
  EXPECT_EQ(comparison.LeftOutCount(), 3u);
  EXPECT_EQ(comparison.groups[1].leftOut, std::vector<std::string>{"extra"});
  const GroupResult& flagged = comparison.groups[1];
  ASSERT_FALSE(flagged.flags.empty());
  const auto labels = comparison.VariableLabels();
  // Cells refer to variables by their position among those compared, which need not be the
  // position in any group, so v6 is looked up by label.
  const bool v6Flagged = std::any_of(flagged.flags.begin(), flagged.flags.end(), [&](const FlaggedCell& cell) {
    return labels[cell.variable] == "v6" && cell.factor == 1;
  });
  EXPECT_TRUE(v6Flagged);
  for (const FlaggedCell& cell : flagged.flags) EXPECT_GE(std::fabs(cell.rotated - cell.target), .25);
  EXPECT_TRUE(comparison.groups[2].flags.empty());
}

TEST(CompareGroups, NeedsEveryGroupsSubjectsForAChiSquareAgainstTheConsensus) {
  Make make(8);
  const Matrix common = make.Loadings(6, 2);
  std::vector<GroupInput> groups{Group("a", common, InOrder(6), 100), Group("b", common, InOrder(6), 0),
                                 Group("c", common, InOrder(6), 50)};
  // The consensus rests on all groups, so the unknown count of b leaves its total unknown,
  // reported as 0, and no group gets a chi-square. Toward a, only b itself goes without.
  const GroupComparison consensus = CompareGroups(groups, {});
  EXPECT_EQ(consensus.targetSubjects, 0);
  for (const GroupResult& group : consensus.groups) EXPECT_FALSE(group.factors[0].indices.fit.has_value());
  const GroupComparison towardA = CompareGroups(groups, {.target = "a"});
  EXPECT_TRUE(towardA.groups[0].factors[0].indices.fit.has_value());
  EXPECT_FALSE(towardA.groups[1].factors[0].indices.fit.has_value());
  EXPECT_TRUE(towardA.groups[2].factors[0].indices.fit.has_value());
}

TEST(CompareGroups, RefusesWithTheReason) {
  Make make(9);
  const Matrix two = make.Loadings(6, 2);
  const Matrix three = make.Loadings(6, 3);
  // The expected text is compared whole, so a change of wording in a message must be repeated
  // here.
  const struct {
    const char* name;
    std::vector<GroupInput> groups;
    std::string target;
    std::string problem;
  } cases[] = {
      {"a single group", {Group("a", two, InOrder(6))}, "",
       "a comparison of groups needs at least 2 groups, not 1"},
      {"unequal factor counts", {Group("a", two, InOrder(6)), Group("b", three, InOrder(6)), Group("c", two, InOrder(6))},
       "",
       "the groups hold different numbers of factors: a 2, b 3, c 2; every group needs the same number to be "
       "rotated toward one target"},
      {"a duplicate label", {Group("a", two, InOrder(6)), Group("b", two, InOrder(6)), Group("a", two, InOrder(6))},
       "", "two groups are labelled 'a'; every group needs a label of its own"},
      {"an unknown target", {Group("a", two, InOrder(6)), Group("b", two, InOrder(6))}, "c",
       "no group is labelled 'c'; the groups are 'a', 'b'"},
      {"all zeros", {Group("a", two, InOrder(6)), Group("b", Matrix::Zero(6, 2), InOrder(6))}, "",
       "every loading of the variables compared is 0, so there is nothing to rotate"},
      {"fewer variables than factors",
       {Group("a", make.Loadings(2, 3), InOrder(2)), Group("b", make.Loadings(2, 3), InOrder(2))}, "",
       "the groups share 2 variables and hold 3 factors; a Procrustes rotation needs at least as many variables "
       "as factors"},
  };
  for (const auto& c : cases) {
    try {
      CompareGroups(c.groups, {.target = c.target});
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const InputError& error) {
      EXPECT_EQ(error.Problem(), c.problem) << c.name;
    }
  }
}

TEST(CompareGroups, RefusesVariablesNotAllShareWhenAskedToAndCountsThatDifferByPosition) {
  Make make(10);
  const Matrix m = make.Loadings(5, 2);
  GroupInput renamed = Group("b", m, InOrder(5));
  // Each file now has one name the other lacks, v5 in a and w in b, and the message must list both
  // with their files.
  renamed.solution.variableNames[4] = "w";
  try {
    CompareGroups({Group("a", m, InOrder(5)), renamed},
                  {.overlap = VariableOverlap::kSameVariablesOnly});
    ADD_FAILURE() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(error.Problem(),
              "the files name different variables; not named in every file: 'v5' (in a.csv); 'w' (in b.csv)");
  }
  GroupInput unnamed = Group("c", make.Loadings(4, 2), InOrder(4));
  // Without names in one file the variables can be matched only by position, which needs equal
  // counts; 5 against 4 has to be refused.
  unnamed.solution.variableNames.clear();
  try {
    CompareGroups({Group("a", m, InOrder(5)), unnamed}, {});
    ADD_FAILURE() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(error.Problem(),
              "the files hold different numbers of variables: a.csv 5, c.csv 4; name the variables in every file to "
              "compare those all of them name");
  }
}

TEST(CompareGroups, StopsInEveryStageWhenProgressSaysSo) {
  Make make(12);
  const Matrix common = make.Loadings(10, 2);
  std::vector<GroupInput> groups;
  for (int g = 0; g < 4; ++g) groups.push_back(Group("g" + std::to_string(g), common + make.Loadings(10, 2), InOrder(10)));
  for (const Stage stopAt : {Stage::Consensus, Stage::Groups, Stage::RotatedOrders}) {
    for (const unsigned threads : {1U, 2U}) {
      std::vector<Stage> heard;
      // Returning false asks for the stop, so earlier stages run on until `stopAt` is reported.
      // `heard` has no lock, so the test depends on progress calls not overlapping, even with two
      // threads.
      const auto stop = [&](const Progress& progress) {
        heard.push_back(progress.stage);
        return progress.stage != stopAt;
      };
      EXPECT_THROW(CompareGroups(groups, {.permutations = 5000, .threads = threads}, stop), Cancelled);
      // Checks both that the stage was reached and that no later stage was reported after the
      // refusal.
      EXPECT_EQ(heard.back(), stopAt);
    }
  }
}

}  // namespace
}  // namespace tandelo::solutions
