// The chance test after rotation: its short cut through the cross products gives the counts
// a full rotation of every row order gives, its figures do not depend on the threads, and a
// solution that is its target turned stands above every row order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "solutions/procrustes_rotation.h"
#include "solutions/rotated_comparison.h"
#include "solutions/rotation_permutation_test.h"
#include "solutions/solution_agreement.h"
#include "tests/solutions/random_solutions.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

using testing_support::ViewOf;

Matrix RandomLoadings(Eigen::Index n, Eigen::Index k, std::uint64_t seed) {
  return testing_support::RandomSolutions(seed).Loadings(n, k);
}

// What one row order yields: rc holds one congruence per target factor, in the target's factor
// order, and whole the congruence over all loadings together.
struct Figures {
  std::vector<double> rc;
  double whole;
};

// The long way: the rows put in order, rotated toward the target, every congruence taken.
Figures RotatedFigures(const Matrix& target, const Matrix& solution, const std::vector<std::size_t>& order) {
  Matrix reordered(solution.rows(), solution.cols());
  for (std::size_t v = 0; v < order.size(); ++v) {
    // Row v of the target now faces row order[v] of the solution: with order {2, 0, 1} the
    // target's first row is compared with the solution's third. The target itself is never
    // reordered.
    reordered.row(static_cast<Eigen::Index>(v)) = solution.row(static_cast<Eigen::Index>(order[v]));
  }
  const ProcrustesRotation rotation = RotateToward(ViewOf(target), ViewOf(reordered));
  const SolutionAgreement agreement = AgreementOf(ViewOf(target), rotation.RotatedView());
  Figures figures{{}, *agreement.wholeCongruence};
  // A factor without a congruence counts as 0, so rc keeps one entry per factor and can be indexed
  // by f in the counts.
  for (const auto& rc : agreement.factorCongruence) figures.rc.push_back(rc.value_or(0.0));
  return figures;
}

// The row orders of a stream, drawn as the test draws them.
std::vector<std::vector<std::size_t>> Orders(std::size_t n, std::uint64_t count, std::uint64_t seed) {
  PortableRandom random(seed);
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<std::vector<std::size_t>> orders;
  // The order is carried from one pass to the next, not reset to 0..n-1, so each row order depends
  // on every draw before it. Resetting it would give a different set of orders from the same seed.
  for (std::uint64_t o = 0; o < count; ++o) {
    // A Fisher-Yates shuffle from the end: for 14 rows i runs from 14 down to 2, which takes 13
    // draws per order. One draw more or fewer would shift the stream for all later orders.
    for (std::size_t i = n; i > 1; --i) std::swap(order[i - 1], order[static_cast<std::size_t>(random.Below(i))]);
    orders.push_back(order);
  }
  return orders;
}

// The upper middle value, with no averaging: for 300 values it is the one at index 150 in sorted
// order, so the result is always one of the values given. The vector is taken by value because
// nth_element rearranges it, and it must not be empty.
double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

TEST(RotationPermutations, CountsWhatFullRotationsOfEveryOrderCount) {
  const Matrix target = RandomLoadings(14, 3, 11);
  const Matrix solution = RandomLoadings(14, 3, 12);
  const auto orders = Orders(14, 300, 97);
  std::vector<Figures> slow;
  for (const auto& order : orders) slow.push_back(RotatedFigures(target, solution, order));
  // Observed figures in the middle of the orders', so that a wrong count shows.
  std::vector<double> observedRc;
  // Each factor gets its own median, so without ties 150 of the 300 orders reach it. A threshold
  // near either end would give a count close to 0 or 300, which a faulty short cut could also
  // produce.
  for (std::size_t f = 0; f < 3; ++f) {
    std::vector<double> column;
    for (const Figures& figures : slow) column.push_back(figures.rc[f]);
    observedRc.push_back(Median(column));
  }
  std::vector<double> wholes;
  for (const Figures& figures : slow) wholes.push_back(figures.whole);
  const double observedWhole = Median(wholes);

  const RotationPermutations prepared(ViewOf(target), ViewOf(solution), observedRc, observedWhole);
  // The seed must equal the one given to Orders above, since the two counts are comparable only if
  // both go through the same 300 row orders.
  PortableRandom random(97);
  const OrderCounts counts = prepared.Run(orders.size(), random);
  EXPECT_EQ(counts.orders, orders.size());
  for (std::size_t f = 0; f < 3; ++f) {
    // The slack counts a congruence that falls short of the observed one by rounding alone as
    // reaching it. Ties do occur here: the observed figure is itself one of the slow values.
    const auto expected = std::count_if(slow.begin(), slow.end(),
                                        [&](const Figures& x) { return x.rc[f] >= observedRc[f] - 1e-12; });
    EXPECT_EQ(counts.factorReached[f], static_cast<std::uint64_t>(expected)) << "factor " << f;
  }
  const auto expectedWhole =
      std::count_if(slow.begin(), slow.end(), [&](const Figures& x) { return x.whole >= observedWhole - 1e-12; });
  EXPECT_EQ(counts.wholeReached, static_cast<std::uint64_t>(expectedWhole));
}

TEST(RotationPermutations, GivesTheSameFiguresOnAnyNumberOfThreads) {
  const Matrix target = RandomLoadings(20, 4, 21);
  const Matrix solution = target + RandomLoadings(20, 4, 22) * 0.6;
  const RotationPermutations prepared(ViewOf(target), ViewOf(solution), std::vector<double>{.5, .5, .5, .5}, .5);
  const PermutationTest one = TestByPermutation(prepared, 1234, 5, 1);
  EXPECT_EQ(one.permutations, 1234u);
  // Every thread count, 0 included, must give the counts of the single thread exactly, so the row
  // orders may depend on the seed but not on how the work is divided.
  for (const unsigned threads : {2U, 3U, 0U}) {
    const PermutationTest many = TestByPermutation(prepared, 1234, 5, threads);
    EXPECT_EQ(many.factorReached, one.factorReached) << threads << " threads";
    EXPECT_EQ(many.wholeReached, one.wholeReached) << threads << " threads";
  }
  for (std::size_t f = 0; f < 4; ++f) {
    // One is added to both the count and the 1234 orders, so p is never 0: no order reaching gives
    // 1/1235, and all of them reaching gives 1.
    EXPECT_EQ(one.factorP[f], static_cast<double>(one.factorReached[f] + 1) / 1235.0);
  }
  const PermutationTest otherSeed = TestByPermutation(prepared, 1234, 6, 2);
  EXPECT_NE(otherSeed.factorReached, one.factorReached) << "another seed, other orders";
}

// B is A turned, mirrored and its rows read in reverse: no row order comes as close.
TEST(AddPermutationTest, PutsATurnedCopyAboveEveryRowOrder) {
  const Matrix a = RandomLoadings(16, 3, 31);
  // Reversing each column turns the row order upside down, so b's first row belongs to a's last
  // variable.
  const Matrix b = (a * testing_support::RandomSolutions(32).Turn(3, true)).colwise().reverse();
  const auto matrix = [](const std::string& source, const Matrix& m, bool reversed) {
    LoadingMatrix solution;
    solution.source = source;
    solution.variableCount = static_cast<std::size_t>(m.rows());
    // Eigen stores a matrix column by column by default, so this copy lays the loadings out factor
    // by factor.
    solution.loadings.assign(m.data(), m.data() + m.size());
    solution.factorNames = {"F1", "F2", "F3"};
    for (std::size_t v = 0; v < solution.variableCount; ++v) {
      // The names follow the reversed rows: with 16 variables, row 0 of b is named v16, as is row
      // 15 of a. Equal names thus mark the same variable in both solutions.
      solution.variableNames.push_back("v" + std::to_string(reversed ? solution.variableCount - v : v + 1));
    }
    return solution;
  };
  RotatedComparison rotated =
      CompareAfterRotation(AlignVariables(matrix("a", a, false), matrix("b", b, true)), {.sizes = {100, 100}});
  std::vector<Progress> heard;
  AddPermutationTest(rotated, 999, 7, 2, [&](const Progress& progress) {
    heard.push_back(progress);
    return true;
  });
  ASSERT_TRUE(rotated.permutationTest.has_value());
  const PermutationTest& test = *rotated.permutationTest;
  EXPECT_EQ(test.factorReached, (std::vector<std::uint64_t>{0, 0, 0}));
  // With no order reaching the observed congruence, p takes its smallest possible value for 999
  // orders, (0 + 1) / (999 + 1).
  for (const double p : test.factorP) EXPECT_DOUBLE_EQ(p, 1.0 / 1000.0);
  EXPECT_DOUBLE_EQ(test.wholeP, 1.0 / 1000.0);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front().stage, Stage::RotatedOrders);
  // The first report comes before any order is counted and the last once all 999 are, so a
  // listener sees both ends of the run.
  EXPECT_EQ(heard.front().done, 0u);
  EXPECT_EQ(heard.back().done, 999u);
  EXPECT_EQ(heard.back().total, 999u);
}

TEST(AddPermutationTest, StopsWhenProgressSaysSo) {
  const Matrix a = RandomLoadings(16, 3, 41);
  LoadingMatrix solution;
  solution.source = "a";
  solution.variableCount = 16;
  solution.loadings.assign(a.data(), a.data() + a.size());
  solution.factorNames = {"F1", "F2", "F3"};
  RotatedComparison rotated = CompareAfterRotation(AlignVariables(solution, solution), {});
  for (const unsigned threads : {1U, 2U}) {
    // The count starts afresh for each number of threads; carried over, it would stop the second
    // run at its first report.
    int reports = 0;
    // The callback returns true for reports 1 and 2 and false for the third, which must end the
    // run with Cancelled instead of a result.
    EXPECT_THROW(AddPermutationTest(rotated, 100000, 1, threads, [&](const Progress&) { return ++reports < 3; }),
                 Cancelled);
    // A cancelled run must leave no partial result behind. The second pass also reuses the same
    // comparison, so this check needs it still without a test.
    EXPECT_FALSE(rotated.permutationTest.has_value());
  }
}

}  // namespace
}  // namespace tandelo::solutions
