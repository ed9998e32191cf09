// Correlations of raw data against R's cor (listwise and pairwise) and psych's cor.smooth, and
// the faults that stop them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "factoring/correlations.h"
#include "solutions/input_error.h"
#include "tests/factoring/reference_tables.h"

namespace tandelo::factoring {
namespace {

using testing_support::LargestDifference;
using testing_support::NamedMatrix;
using testing_support::ReadDataTable;
using testing_support::ReadNamedMatrix;

std::vector<std::size_t> FirstColumns(std::size_t count) {
  std::vector<std::size_t> columns(count);
  for (std::size_t c = 0; c < count; ++c) columns[c] = c;
  return columns;
}

std::vector<std::size_t> AllCases(const data::DataTable& table) { return FirstColumns(table.caseCount); }

// The cases whose `column` holds `value`.
std::vector<std::size_t> CasesWith(const data::DataTable& table, const std::string& column, double value) {
  const std::vector<double>& values = table.Find(column)->values;
  std::vector<std::size_t> cases;
  for (std::size_t c = 0; c < values.size(); ++c) {
    if (values[c] == value) cases.push_back(c);
  }
  return cases;
}

struct BfiGroup {
  std::string name;  // as the reference files name it
  std::string column;
  double value;
};

// With no value missing, listwise and pairwise deletion take every case of the group; the
// matrices are positive definite and smoothing leaves them as they are.
TEST(BfiCorrelations, MatchRsCorInEveryGroup) {
  const data::DataTable bfi = ReadDataTable("bfi_complete.csv");
  const std::vector<BfiGroup> groups = {{"gender_1", "gender", 1},       {"gender_2", "gender", 2},
                                        {"education_1", "education", 1}, {"education_2", "education", 2},
                                        {"education_3", "education", 3}, {"education_4", "education", 4},
                                        {"education_5", "education", 5}};
  const std::vector<std::size_t> items = FirstColumns(25);
  for (const BfiGroup& group : groups) {
    SCOPED_TRACE(group.name);
    const std::vector<std::size_t> cases = CasesWith(bfi, group.column, group.value);
    const NamedMatrix reference = ReadNamedMatrix(group.name + "_correlations.csv");
    for (const MissingRule rule : {MissingRule::Listwise, MissingRule::Pairwise}) {
      CorrelationMatrix r = Correlate(bfi, items, cases, rule, group.name);
      EXPECT_EQ(r.size, 25u);
      EXPECT_LT(LargestDifference(r.values, reference.values), 1e-14);
      EXPECT_EQ(r.cases, cases.size());
      EXPECT_EQ(r.fewestPairCases, cases.size());
      EXPECT_EQ(r.mostPairCases, cases.size());
      EXPECT_TRUE(PositiveDefinite(r));
      const std::vector<double> before = r.values;
      SmoothCorrelations(r);
      EXPECT_FALSE(r.smoothed);
      EXPECT_EQ(r.values, before);
    }
  }
}

// 20 cases of 6 variables with missing values: listwise deletion keeps the 7 complete cases;
// pairwise deletion every pair's own, 20 cases counted for the fit.
TEST(MissingValueCorrelations, ListwiseAndPairwiseMatchRsCor) {
  const data::DataTable data = ReadDataTable("pairwise_data.csv");
  const std::vector<std::size_t> variables = FirstColumns(6);

  const CorrelationMatrix listwise = Correlate(data, variables, AllCases(data), MissingRule::Listwise, "made up");
  EXPECT_LT(LargestDifference(listwise.values, ReadNamedMatrix("listwise_correlations.csv").values), 1e-14);
  EXPECT_EQ(listwise.cases, 7u);
  EXPECT_EQ(listwise.fewestPairCases, 7u);
  EXPECT_EQ(listwise.mostPairCases, 7u);

  const CorrelationMatrix pairwise = Correlate(data, variables, AllCases(data), MissingRule::Pairwise, "made up");
  EXPECT_LT(LargestDifference(pairwise.values, ReadNamedMatrix("pairwise_correlations.csv").values), 1e-14);
  EXPECT_EQ(pairwise.cases, 20u);
  std::vector<double> counts;
  const NamedMatrix countMatrix = ReadNamedMatrix("pairwise_counts.csv");
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < i; ++j) counts.push_back(countMatrix.At(i, j));
  }
  EXPECT_EQ(static_cast<double>(pairwise.fewestPairCases), *std::min_element(counts.begin(), counts.end()));
  EXPECT_EQ(static_cast<double>(pairwise.mostPairCases), *std::max_element(counts.begin(), counts.end()));
  EXPECT_EQ(pairwise.pairCases, countMatrix.values);  // psych's pairwiseCount, its diagonal too
  EXPECT_TRUE(listwise.pairCases.empty());
  EXPECT_FALSE(pairwise.smoothed);
}

struct SmoothingCase {
  std::string name;
  std::string data;
  MissingRule rule;
  std::string correlations;  // R's, before smoothing
  std::string smoothed;      // psych's cor.smooth of them
};

// Pairwise correlations with a negative eigenvalue, and an exactly singular set (five items
// and their sum), whose smallest eigenvalue rounds to some 1e-16.
TEST(SmoothedCorrelations, MatchPsychsCorSmooth) {
  const std::vector<SmoothingCase> cases = {
      {"pairwise", "pairwise_data.csv", MissingRule::Pairwise, "pairwise_correlations.csv", "pairwise_smoothed.csv"},
      {"singular", "singular_data.csv", MissingRule::Listwise, "singular_correlations.csv", "singular_smoothed.csv"}};
  for (const SmoothingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const data::DataTable data = ReadDataTable(c.data);
    CorrelationMatrix r = Correlate(data, FirstColumns(6), AllCases(data), c.rule, c.name);
    EXPECT_LT(LargestDifference(r.values, ReadNamedMatrix(c.correlations).values), 1e-14);
    EXPECT_FALSE(PositiveDefinite(r));
    SmoothCorrelations(r);
    EXPECT_TRUE(r.smoothed);
    EXPECT_LT(LargestDifference(r.values, ReadNamedMatrix(c.smoothed).values), 1e-13);
    EXPECT_TRUE(PositiveDefinite(r));
  }
}

constexpr double NA = std::numeric_limits<double>::quiet_NaN();

data::DataColumn Numbers(std::string name, std::vector<double> values) {
  return {.name = std::move(name), .values = std::move(values)};
}

struct FaultCase {
  std::string name;
  std::vector<data::DataColumn> columns;
  MissingRule rule;
  std::vector<std::string> told;  // what the message says, besides the group
};

TEST(CorrelationFaults, NameTheGroupAndTheVariable) {
  data::DataColumn text{.name = "sex", .numeric = false, .texts = {"m", "f", "m", "f", "m"}};
  const std::vector<FaultCase> cases = {
      {"constant over the complete cases",
       {Numbers("A", {1, 2, 3, 4, 5}), Numbers("B", {2, 2, 2, 2, 9}), Numbers("C", {5, 1, 4, 2, NA})},
       MissingRule::Listwise,
       {"variable 'B' is constant over the 4 complete cases"}},
      {"fewer complete cases than variables",
       {Numbers("A", {1, 2, NA, 4, 5}), Numbers("B", {2, NA, 3, 1, 4}), Numbers("C", {5, 1, 4, NA, 3}),
        Numbers("D", {1, 3, 2, 5, NA})},
       MissingRule::Listwise,
       {"only 1 complete case for 4 variables"}},
      {"constant over its cases",
       {Numbers("A", {1, 2, 3, 4, 5}), Numbers("B", {7, NA, 7, 7, NA})},
       MissingRule::Pairwise,
       {"variable 'B' is constant over its 3 cases"}},
      {"constant over the cases a pair shares",
       {Numbers("A", {1, 2, 3, 4, 5}), Numbers("B", {2, 1, 3, 4, 6}), Numbers("C", {NA, 1, 1, 1, 8}),
        Numbers("D", {1, 3, 2, 5, NA})},
       MissingRule::Pairwise,
       {"variable 'C' is constant over the 3 cases it shares with 'D'", "'D'"}},
      {"too few cases in common",
       {Numbers("A", {1, 2, 3, NA, NA}), Numbers("B", {NA, 2, 3, 4, 5}), Numbers("C", {5, 1, 4, 2, 3})},
       MissingRule::Pairwise,
       {"variables 'A' and 'B' have only 2 cases in common"}},
      {"a text column", {Numbers("A", {1, 2, 3, 4, 5}), text}, MissingRule::Listwise, {"variable 'sex' is a text"}},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    data::DataTable table{.source = "data.csv", .caseCount = 5, .columns = c.columns};
    try {
      Correlate(table, FirstColumns(c.columns.size()), AllCases(table), c.rule, "data.csv, group 'male'");
      ADD_FAILURE() << "no fault found";
    } catch (const solutions::InputError& fault) {
      EXPECT_THAT(fault.what(), ::testing::StartsWith("data.csv, group 'male': "));
      for (const std::string& told : c.told) EXPECT_THAT(fault.what(), ::testing::HasSubstr(told));
    }
  }
}

}  // namespace
}  // namespace tandelo::factoring
