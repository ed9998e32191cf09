// Putting B's variables in A's order: by name in any order, by position, and the faults a
// user must be told about.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solutions/input_error.h"
#include "solutions/variable_alignment.h"

namespace tandelo::solutions {
namespace {

LoadingMatrix NamedMatrix(std::string source, std::vector<std::string> variables, std::vector<double> loadings,
                          std::size_t variableCount) {
  LoadingMatrix matrix;
  matrix.source = std::move(source);
  matrix.variableNames = std::move(variables);
  matrix.variableCount = variableCount;
  matrix.loadings = std::move(loadings);
  for (std::size_t f = 0; f < matrix.loadings.size() / variableCount; ++f) {
    matrix.factorNames.push_back("F" + std::to_string(f + 1));
  }
  return matrix;
}

TEST(AlignVariables, PutsNamedVariablesOfBInTheOrderOfA) {
  // B holds v3, v1, v2; two factors, factor by factor.
  const AlignedSolutions aligned = AlignVariables(NamedMatrix("a", {"v1", "v2", "v3"}, {.1, .2, .3}, 3),
                                                  NamedMatrix("b", {"v3", "v1", "v2"}, {.3, .1, .2, -.3, -.1, -.2}, 3));
  EXPECT_EQ(aligned.match, VariableMatch::ByName);
  EXPECT_EQ(aligned.b.variableNames, (std::vector<std::string>{"v1", "v2", "v3"}));
  EXPECT_EQ(aligned.b.loadings, (std::vector<double>{.1, .2, .3, -.1, -.2, -.3}));
  EXPECT_EQ(aligned.b.factorNames, (std::vector<std::string>{"F1", "F2"}));
  // v3, read first, went to row 2; v1 to row 0; v2 to row 1.
  EXPECT_EQ(aligned.bRowsAsRead, (std::vector<std::size_t>{2, 0, 1}));
}

TEST(AlignVariables, KeepsThePositionsWhenEitherSideHasNoNames) {
  const AlignedSolutions aligned =
      AlignVariables(NamedMatrix("a", {"v1", "v2"}, {.1, .2}, 2), NamedMatrix("b", {}, {.2, .1}, 2));
  EXPECT_EQ(aligned.match, VariableMatch::ByPosition);
  EXPECT_EQ(aligned.b.loadings, (std::vector<double>{.2, .1}));
  EXPECT_TRUE(aligned.bRowsAsRead.empty());
}

TEST(AlignVariables, ComparesTheVariablesBothNameAndListsTheOthers) {
  // A: v1 v2 v3 v4; B reads x, v4, v2, v1 with two factors (x only in B, v3 only in A).
  const AlignedSolutions aligned =
      AlignVariables(NamedMatrix("a", {"v1", "v2", "v3", "v4"}, {.1, .2, .3, .4}, 4),
                     NamedMatrix("b", {"x", "v4", "v2", "v1"}, {.9, .4, .2, .1, -.9, -.4, -.2, -.1}, 4));
  EXPECT_EQ(aligned.onlyInA, (std::vector<std::string>{"v3"}));
  EXPECT_EQ(aligned.onlyInB, (std::vector<std::string>{"x"}));
  EXPECT_EQ(aligned.LeftOutCount(), 2u);
  EXPECT_EQ(aligned.a.variableNames, (std::vector<std::string>{"v1", "v2", "v4"}));
  EXPECT_EQ(aligned.a.loadings, (std::vector<double>{.1, .2, .4}));
  EXPECT_EQ(aligned.b.variableNames, (std::vector<std::string>{"v1", "v2", "v4"}));
  EXPECT_EQ(aligned.b.loadings, (std::vector<double>{.1, .2, .4, -.1, -.2, -.4}));
  // B's kept variables as read: v4 (now row 2), v2 (row 1), v1 (row 0).
  EXPECT_EQ(aligned.bRowsAsRead, (std::vector<std::size_t>{2, 1, 0}));
}

struct AlignmentFaultCase {
  const char* name;
  LoadingMatrix a;
  LoadingMatrix b;
  const char* source;  // of the error; empty when it concerns both
  const char* problem;
  VariableOverlap overlap = VariableOverlap::kSameVariablesOnly;
};

void PrintTo(const AlignmentFaultCase& c, std::ostream* out) { *out << c.name; }

class AlignmentFaultTest : public testing::TestWithParam<AlignmentFaultCase> {};

TEST_P(AlignmentFaultTest, SaysWhatDiffers) {
  const AlignmentFaultCase& c = GetParam();
  try {
    AlignVariables(c.a, c.b, c.overlap);
    ADD_FAILURE() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(error.Source(), c.source);
    EXPECT_EQ(error.Place().line, 0);
    EXPECT_EQ(error.Problem(), c.problem);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Alignment, AlignmentFaultTest,
    testing::Values(
        AlignmentFaultCase{"EveryMissingNameOnBothSidesInOrder", NamedMatrix("a", {"v1", "v2", "v3", "v4"}, {.1, .2, .3, .4}, 4),
                           NamedMatrix("b", {"v4", "x", "v1", "y"}, {.1, .2, .3, .4}, 4), "",
                           "the two files name different variables: missing from b: 'v2', 'v3'; missing from a: 'x', 'y'"},
        AlignmentFaultCase{"MoreNamesInB", NamedMatrix("a", {"v1", "v2"}, {.1, .2}, 2),
                           NamedMatrix("b", {"v1", "v2", "v3"}, {.1, .2, .3}, 3), "",
                           "the two files name different variables: missing from a: 'v3'"},
        AlignmentFaultCase{"NameTwiceInB", NamedMatrix("a", {"v1", "v2"}, {.1, .2}, 2),
                           NamedMatrix("b", {"v1", "v1"}, {.1, .2}, 2),
                           "b", "variable 'v1' appears twice"},
        AlignmentFaultCase{"OneVariableInCommon", NamedMatrix("a", {"v1", "v2", "v3"}, {.1, .2, .3}, 3),
                           NamedMatrix("b", {"v3", "x", "y"}, {.1, .2, .3}, 3), "",
                           "the two files share 1 variable, at least 2 are needed: missing from b: 'v1', 'v2'; missing from a: "
                           "'x', 'y'",
                           VariableOverlap::kCommonVariables},
        AlignmentFaultCase{"NoVariableInCommon", NamedMatrix("a", {"v1", "v2"}, {.1, .2}, 2),
                           NamedMatrix("b", {"x", "y"}, {.1, .2}, 2),
                           "",
                           "the two files share 0 variables, at least 2 are needed: missing from b: 'v1', 'v2'; missing from a: "
                           "'x', 'y'",
                           VariableOverlap::kCommonVariables},
        AlignmentFaultCase{"CountsDifferByPosition", NamedMatrix("a", {}, {.1, .2, .3}, 3), NamedMatrix("b", {}, {.1, .2}, 2), "",
                           "the two files hold different numbers of variables: a 3, b 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputError, TellsSourceLineAndColumnApartAndTogether) {
  const InputError placed("a.csv", {3, 7}, "'x' is not a number");
  EXPECT_STREQ(placed.what(), "a.csv:3:7: 'x' is not a number");
  EXPECT_EQ(placed.Source(), "a.csv");
  EXPECT_EQ(placed.Place().line, 3);
  EXPECT_EQ(placed.Place().column, 7);
  EXPECT_EQ(placed.Problem(), "'x' is not a number");
  EXPECT_STREQ(InputError("a.csv", "holds no rows").what(), "a.csv: holds no rows");
  EXPECT_STREQ(InputError("", "the two files differ").what(), "the two files differ");
}

}  // namespace
}  // namespace tandelo::solutions
