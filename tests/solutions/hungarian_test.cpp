// The assignment with the largest total weight, on matrices small enough to check by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "solutions/hungarian.h"

namespace tandelo::solutions {
namespace {

// Weights are stored row by row, so the weight of row r and column c is at r * columns + c.
// `expected` holds one column for each row, or kUnassigned for a row left over.
struct AssignmentCase {
  const char* name;
  std::size_t rows;
  std::size_t columns;
  std::vector<double> weights;
  double bestTotal;
  std::vector<std::ptrdiff_t> expected;  // empty when several assignments reach the best total
};

// GoogleTest finds this by the argument's type and uses it to show a parameter in its output;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const AssignmentCase& c, std::ostream* out) { *out << c.name; }

constexpr std::ptrdiff_t kNone = kUnassigned;

// In MoreRowsLeaveSomeUnassigned, rows 1 and 2 take 0.9 and 0.8 for a total of 1.7, and row 0 gets
// no column because only two exist.
const AssignmentCase kCases[] = {
    {"OneByOne", 1, 1, {0.3}, 0.3, {0}},
    {"DiagonalIsBest", 2, 2, {0.9, 0.1, 0.2, 0.8}, 1.7, {0, 1}},
    {"CrossIsBest", 2, 2, {0.1, 0.9, 0.8, 0.2}, 1.7, {1, 0}},
    // Greedy would take the 0.9 and be left with 0.1; the best total is 0.8 + 0.8.
    {"GreedyWouldLose", 2, 2, {0.9, 0.8, 0.8, 0.1}, 1.6, {1, 0}},
    {"ThreeByThreePermutation", 3, 3, {0.1, 0.2, 0.95, 0.9, 0.3, 0.1, 0.2, 0.85, 0.3}, 2.7, {2, 0, 1}},
    {"MoreColumnsLeaveSomeOut", 2, 4, {0.1, 0.2, 0.3, 0.9, 0.7, 0.1, 0.2, 0.6}, 1.6, {3, 0}},
    {"MoreRowsLeaveSomeUnassigned", 3, 2, {0.2, 0.1, 0.9, 0.3, 0.4, 0.8}, 1.7, {kNone, 0, 1}},
    {"TiesStillOneToOne", 2, 2, {0.5, 0.5, 0.5, 0.5}, 1.0, {}},
    {"AllZeroWeights", 3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0, {}},
};

class AssignmentTest : public testing::TestWithParam<AssignmentCase> {};

// Adds up the weights the assignment picked; a row without a column adds nothing.
double Total(const AssignmentCase& c, const std::vector<std::ptrdiff_t>& assignment) {
  double total = 0.0;
  for (std::size_t row = 0; row < assignment.size(); ++row) {
    if (assignment[row] != kUnassigned) total += c.weights[row * c.columns + static_cast<std::size_t>(assignment[row])];
  }
  return total;
}

TEST_P(AssignmentTest, FindsTheLargestTotalOneToOne) {
  const AssignmentCase& c = GetParam();
  const auto assignment = MaximumWeightAssignment(c.weights, c.rows, c.columns);
  // Fatal, because the total below reads the weights by the assignment's row numbers.
  ASSERT_EQ(assignment.size(), c.rows);

  std::vector<std::ptrdiff_t> taken;
  for (std::ptrdiff_t column : assignment) {
    if (column != kUnassigned) taken.push_back(column);
  }
  std::sort(taken.begin(), taken.end());
  // After sorting, a column used twice stands next to itself, so one pass over neighbours finds
  // it.
  EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end()) << "a column used twice";
  // As many pairs as the shorter side allows must be made, even when they add nothing:
  // AllZeroWeights still needs three columns assigned.
  EXPECT_EQ(taken.size(), std::min(c.rows, c.columns));

  EXPECT_NEAR(Total(c, assignment), c.bestTotal, 1e-12);
  // With ties any best assignment is right, so only the total and the one-to-one rule are checked
  // for those cases.
  if (!c.expected.empty()) {
    EXPECT_EQ(assignment, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Small, AssignmentTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Against every permutation of a 5 × 5 matrix: the method's total is the best total.
TEST(Assignment, MatchesExhaustiveSearchOnAFiveByFiveMatrix) {
  const std::size_t n = 5;
  std::vector<double> weights(n * n);
  // A fixed formula gives mixed weights without a random generator: the first are 11/23 and 2/23.
  // As 37 and 23 share no factor, the first 23 weights all differ and only the last two repeat
  // earlier ones.
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = static_cast<double>((i * 37 + 11) % 23) / 23.0;
  std::vector<std::size_t> order(n);
  // std::next_permutation visits all 120 orders only when it starts from the sorted one.
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Starting at 0 is enough because no weight is negative.
  double best = 0.0;
  do {
    double total = 0.0;
    for (std::size_t row = 0; row < n; ++row) total += weights[row * n + order[row]];
    best = std::max(best, total);
  } while (std::next_permutation(order.begin(), order.end()));

  const auto assignment = MaximumWeightAssignment(weights, n, n);
  double total = 0.0;
  // The cast needs every row to have a column, which holds for a square matrix. Summing by row, as
  // the search does, gives the same rounding when both choose the same assignment.
  for (std::size_t row = 0; row < n; ++row) total += weights[row * n + static_cast<std::size_t>(assignment[row])];
  EXPECT_DOUBLE_EQ(total, best);
}

}  // namespace
}  // namespace tandelo::solutions
