// A target read with NA for the loadings it leaves unspecified: where they lie, and faults
// told at the same places as in any loading matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "solutions/input_error.h"
#include "solutions/target_matrix.h"

namespace tandelo::solutions {
namespace {

// Loadings lie factor by factor: F1 fills indices 0 to 2 with .6, NaN, NaN, and F2 indices 3 to 5
// with NaN, 0, NaN. The 0 at index 4 is a specified loading, so the count of unspecified ones is
// 4, not 5.
TEST(ParseTargetMatrix, ReadsNAAsUnspecified) {
  const LoadingMatrix target = ParseTargetMatrix("\"\",\"F1\",\"F2\"\nv1,0.6,NA\nv2,NA,0\nv3,NA,NA\n", "t.csv");
  EXPECT_EQ(target.variableNames, (std::vector<std::string>{"v1", "v2", "v3"}));
  ASSERT_EQ(target.loadings.size(), 6u);
  EXPECT_EQ(target.loadings[0], 0.6);
  // NaN compares unequal even to itself, so these places need isnan; EXPECT_EQ could not match
  // them.
  EXPECT_TRUE(std::isnan(target.loadings[1]) && std::isnan(target.loadings[2]));
  EXPECT_TRUE(std::isnan(target.loadings[3]) && std::isnan(target.loadings[5]));
  EXPECT_EQ(target.loadings[4], 0.0);
  EXPECT_EQ(UnspecifiedCount(target), 4u);
}

// Semicolons part the cells here and the comma is the decimal sign; with no column of names, the
// header has as many cells as a row.
TEST(ParseTargetMatrix, ReadsAFullTargetAsALoadingMatrix) {
  const LoadingMatrix target = ParseTargetMatrix("F1;F2\n0,5;0\n0;0,5\n", "t.csv");
  EXPECT_EQ(target.loadings, (std::vector<double>{.5, 0, 0, .5}));
  EXPECT_EQ(UnspecifiedCount(target), 0u);
}

TEST(ParseTargetMatrix, KeepsAVariableNamedNA) {
  const LoadingMatrix target = ParseTargetMatrix(",F1\nNA,.5\nv2,NA\n", "t.csv");
  EXPECT_EQ(target.variableNames, (std::vector<std::string>{"NA", "v2"}));
  EXPECT_EQ(target.loadings[0], .5);
  EXPECT_TRUE(std::isnan(target.loadings[1]));
}

struct TargetFaultCase {
  const char* name;
  const char* text;
  const char* message;
};

class TargetFault : public testing::TestWithParam<TargetFaultCase> {};

// A message starts with file, row and column, both counted from 1: in "v1,NA,x" the x is the
// seventh character of the second row, hence 2:7. For a quoted cell the column is that of its
// opening quote.
TEST_P(TargetFault, IsToldWhereItLies) {
  try {
    ParseTargetMatrix(GetParam().text, "t.csv");
    FAIL() << "read";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TargetFault,
    testing::Values(TargetFaultCase{"AfterAnNA", ",F1,F2\nv1,NA,x\nv2,.1,.2\n", "t.csv:2:7: 'x' is not a number (factor 'F2')"},
                    TargetFaultCase{"QuotedNA", ",F1,F2\nv1,\"NA\",.1\nv2,.1,.2\n",
                                    "t.csv:2:4: 'NA' is not a number (factor 'F1')"},
                    TargetFaultCase{"LowerCase", ",F1,F2\nv1,na,.1\nv2,.1,.2\n", "t.csv:2:4: 'na' is not a number (factor 'F1')"},
                    TargetFaultCase{"ShortRowWithNA", ",F1,F2\nv1,NA\nv2,.1,.2\n",
                                    "t.csv:2:1: this row has 2 cells, the header row calls for 3"}),
    [](const testing::TestParamInfo<TargetFaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::solutions
