// Whole solutions compared through the library: the matching against brute force, the
// sign of a factor, the chance baseline for a seed, progress and cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/goodness_of_fit.h"
#include "engine/salience.h"
#include "solutions/comparison.h"

namespace tandelo::solutions {
namespace {

// A solution of random loadings on a grid of twentieths, so that -1, 0 and 1 occur.
LoadingMatrix RandomSolution(std::size_t variables, std::size_t factors, std::mt19937_64& random,
                             const std::string& source) {
  // Draws from the caller's generator and moves it on, so two calls in a row give different
  // solutions, while a fixed seed in the test gives the same ones on every run. Factors are named
  // after the source: A1, A2 and so on.
  LoadingMatrix matrix;
  matrix.source = source;
  matrix.variableCount = variables;
  for (std::size_t f = 0; f < factors; ++f) matrix.factorNames.push_back(source + std::to_string(f + 1));
  for (std::size_t i = 0; i < variables * factors; ++i) {
    // The remainder runs from 0 to 40, so a draw of 0 gives -1, 20 gives 0 and 40 gives 1. The
    // cast to int must come before the subtraction: the generator's numbers are unsigned, and 5 -
    // 20 would wrap to a huge value.
    matrix.loadings.push_back(static_cast<double>(static_cast<int>(random() % 41) - 20) / 20.0);
  }
  return matrix;
}

// Works on its own copy, so the caller's matrix keeps its signs and both can be compared
// afterwards. A loading of 0 becomes -0.0, which still compares equal to 0.
LoadingMatrix Mirrored(LoadingMatrix matrix) {
  for (double& loading : matrix.loadings) loading = -loading;
  return matrix;
}

// Aligns the two solutions before comparing them, as the library requires its input to be aligned.
// Left out, the settings are the library's defaults and the progress callback is empty.
Comparison Compare(const LoadingMatrix& a, const LoadingMatrix& b, CompareSettings settings = {},
                   const ProgressCallback& progress = {}) {
  return CompareSolutions(AlignVariables(a, b), settings, progress);
}

// The largest sum of |rc| over every one-to-one pairing, by trying them all.
double BestTotalByBruteForce(const Comparison& comparison) {
  // Permutes the factors of the larger side and pairs the first of them with the smaller side in
  // order. For 2 by 4 factors that is 24 orders covering 12 pairings, each seen twice, which costs
  // time but cannot change the maximum.
  const std::size_t factorsA = comparison.A().FactorCount();
  const std::size_t factorsB = comparison.B().FactorCount();
  const bool aSmaller = factorsA <= factorsB;
  std::vector<std::size_t> larger(aSmaller ? factorsB : factorsA);
  // next_permutation visits every order only if it starts from the sorted one, which iota
  // provides; it returns false once it has wrapped round.
  std::iota(larger.begin(), larger.end(), std::size_t{0});
  double best = 0.0;
  do {
    double total = 0.0;
    for (std::size_t k = 0; k < std::min(factorsA, factorsB); ++k) {
      // Congruence takes the factor of A first, so the arguments change places when A is the
      // larger side.
      total += std::fabs(aSmaller ? comparison.Congruence(k, larger[k]) : comparison.Congruence(larger[k], k));
    }
    best = std::max(best, total);
  } while (std::next_permutation(larger.begin(), larger.end()));
  return best;
}

TEST(Matching, ReachesTheBestTotalOfBruteForceOnRandomRectangularSolutions) {
  std::mt19937_64 random(11);
  for (int round = 0; round < 60; ++round) {
    // Gives 3 to 10 variables and, below, 1 to 6 factors on each side. Either side can be the
    // larger, and there can be more factors than variables. Six factors keep the brute force to
    // 720 orders at most.
    const std::size_t variables = 3 + random() % 8;
    const LoadingMatrix a = RandomSolution(variables, 1 + random() % 6, random, "A");
    const LoadingMatrix b = RandomSolution(variables, 1 + random() % 6, random, "B");
    const Comparison comparison = Compare(a, b, {.sizes = {50, 60}, .cutoff = 0.3});
    const Matching& matching = comparison.Matched();
    SCOPED_TRACE(::testing::Message() << "round " << round << ": " << a.FactorCount() << " × " << b.FactorCount());

    // Each factor of the smaller side must find a partner, and what is left over belongs to the
    // larger side alone: 2 by 5 factors give 2 pairs, none unmatched in A and 3 in B.
    const std::size_t pairs = std::min(a.FactorCount(), b.FactorCount());
    ASSERT_EQ(matching.pairs.size(), pairs);
    EXPECT_EQ(matching.unmatchedA.size(), a.FactorCount() - pairs);
    EXPECT_EQ(matching.unmatchedB.size(), b.FactorCount() - pairs);
    std::vector<std::size_t> usedB;
    double total = 0.0;
    for (const MatchedPair& pair : matching.pairs) {
      usedB.push_back(pair.b);
      total += std::fabs(comparison.Congruence(pair.a, pair.b));
      // A pair is reflected only when its congruence is below 0, so one of exactly 0 keeps its
      // sign. The index stored with the pair is the congruence after reflection, hence its
      // absolute value.
      EXPECT_EQ(pair.reflected, comparison.Congruence(pair.a, pair.b) < 0);
      EXPECT_EQ(pair.indices.rc, std::fabs(comparison.Congruence(pair.a, pair.b)));
      EXPECT_EQ(pair.verdict, VerdictOf(pair.indices.rc));
    }
    // adjacent_find sees only neighbours, so the factors must be sorted for a repeated one to
    // show.
    std::sort(usedB.begin(), usedB.end());
    EXPECT_EQ(std::adjacent_find(usedB.begin(), usedB.end()), usedB.end()) << "a factor of B matched twice";
    // Compares totals and not pairings, because two different pairings can tie for the best. The
    // tolerance allows for the sums being added in another order.
    EXPECT_NEAR(total, BestTotalByBruteForce(comparison), 1e-12);
  }
}

TEST(Matching, PairsInTheSameOrderWithoutReflectingWhenAsked) {
  std::mt19937_64 random(5);
  const LoadingMatrix a = RandomSolution(6, 3, random, "A");
  // With this pairing a factor keeps its position and its sign, so the index must equal the signed
  // congruence, even where that is negative. B has one factor more, and its last, index 3, is left
  // over.
  const Comparison comparison = Compare(a, Mirrored(RandomSolution(6, 4, random, "B")),
                                        {.pairing = Pairing::SameOrder});
  ASSERT_EQ(comparison.Matched().pairs.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const MatchedPair& pair = comparison.Matched().pairs[k];
    EXPECT_EQ(pair.a, k);
    EXPECT_EQ(pair.b, k);
    EXPECT_FALSE(pair.reflected);
    EXPECT_EQ(pair.indices.rc, comparison.Congruence(k, k));
  }
  EXPECT_EQ(comparison.Matched().unmatchedB, std::vector<std::size_t>{3});
}

// --- The sign of a factor ---------------------------------------------------------------------

TEST(Sign, IdenticalSolutionsWithLoadingsOfMinusOneAndOneAgreeFully) {
  LoadingMatrix a;
  a.source = "A";
  a.factorNames = {"F1", "F2"};
  a.variableCount = 4;
  a.loadings = {-1, 1, .5, -.2, 1, -1, -1, .3};
  // Compared with itself, each factor must match itself with figures that are exact: rc and s of 1
  // and a chi-square of 0, with no tolerance for rounding, although some loadings sit at the very
  // ends of the range.
  const Comparison comparison = Compare(a, a, {.sizes = {100, 100}, .cutoff = 0.3});
  for (const MatchedPair& pair : comparison.Matched().pairs) {
    EXPECT_EQ(pair.a, pair.b);
    EXPECT_EQ(pair.indices.rc, 1.0);
    ASSERT_TRUE(pair.indices.fit);
    EXPECT_EQ(pair.indices.fit->chiSquare, 0.0);
    // The text is checked apart from the number because -0.0 would pass the comparison with 0.0
    // above.
    EXPECT_EQ(ChiSquareText(pair.indices.fit->chiSquare), "0");
    EXPECT_EQ(pair.indices.s, 1.0);
  }
}

TEST(Sign, ASolutionAgainstItsMirrorImageGivesTheFiguresOfItself) {
  std::mt19937_64 random(17);
  const LoadingMatrix a = RandomSolution(9, 4, random, "A");
  const LoadingMatrix b = RandomSolution(9, 4, random, "B");
  const CompareSettings settings{.sizes = {120, 80}, .cutoff = 0.3, .permutations = 200, .seed = 3};
  // Runs once with a solution against itself, where the congruences of identical factors are 1,
  // and once with an unrelated one, where matched congruences can have either sign.
  for (const LoadingMatrix& other : {a, b}) {
    const Comparison plain = Compare(a, other, settings);
    const Comparison mirrored = Compare(a, Mirrored(other), settings);
    ASSERT_EQ(plain.Matched().pairs.size(), mirrored.Matched().pairs.size());
    for (std::size_t k = 0; k < plain.Matched().pairs.size(); ++k) {
      const MatchedPair& p = plain.Matched().pairs[k];
      const MatchedPair& m = mirrored.Matched().pairs[k];
      EXPECT_EQ(m.b, p.b);
      // Mirroring turns the sign of every congruence, so a factor reflected before is not
      // reflected now. This holds only while no matched congruence is 0, since a pair at 0 is
      // reflected in neither comparison; keep that in mind when changing the seed.
      EXPECT_NE(m.reflected, p.reflected);
      EXPECT_EQ(m.indices.rc, p.indices.rc);
      ASSERT_TRUE(m.indices.fit && p.indices.fit);
      EXPECT_EQ(m.indices.fit->chiSquare, p.indices.fit->chiSquare);
      EXPECT_EQ(m.indices.fit->pText, p.indices.fit->pText);
      EXPECT_EQ(m.indices.fit->pExact, p.indices.fit->pExact);
      // s may be NaN, and NaN is unequal to itself, so two undefined values are accepted as
      // agreeing.
      EXPECT_TRUE(m.indices.s == p.indices.s || (std::isnan(m.indices.s) && std::isnan(p.indices.s)));
      ASSERT_TRUE(m.chance && p.chance);
      // Both comparisons share seed 3 and 200 permutations, so the counts must agree exactly and
      // not just roughly: a reflected factor has to be judged by the same random orders.
      EXPECT_EQ(m.chance->rcReached, p.chance->rcReached);
      EXPECT_EQ(m.chance->sReached, p.chance->sReached);
    }
  }
}

// --- The chance baseline ------------------------------------------------------------------------

TEST(ChanceBaseline, GivesTheSameSharesForTheSameSeed) {
  std::mt19937_64 random(23);
  const LoadingMatrix a = RandomSolution(12, 3, random, "A");
  const LoadingMatrix b = RandomSolution(12, 3, random, "B");
  // Flattens the baseline to two counts a pair, rc and then s, so three pairs give six numbers.
  // Raw counts are compared because they are what the random orders decide directly.
  const auto shares = [&](std::uint64_t seed) {
    std::vector<std::uint64_t> reached;
    const Comparison comparison = Compare(a, b, {.cutoff = 0.3, .permutations = 500, .seed = seed});
    for (const MatchedPair& pair : comparison.Matched().pairs) {
      reached.insert(reached.end(), {pair.chance->rcReached, pair.chance->sReached});
    }
    return reached;
  };
  EXPECT_EQ(shares(9), shares(9));
  // Two seeds could agree by luck on a single count, but hardly on six counts out of 500 orders.
  // As the seeds are fixed, the outcome is the same on each run.
  EXPECT_NE(shares(9), shares(10));
}

TEST(ChanceBaseline, ReportsTheShareAsReachedPlusOneOverOrdersPlusOne) {
  std::mt19937_64 random(29);
  const LoadingMatrix a = RandomSolution(8, 2, random, "A");
  // With 99 orders the divisor is a round 100: a count of 0 gives a share of .01 and a count of 99
  // gives 1. The one added above and below the line is why a share can never be 0.
  const Comparison comparison = Compare(a, a, {.cutoff = 0.3, .permutations = 99});
  for (const MatchedPair& pair : comparison.Matched().pairs) {
    ASSERT_TRUE(pair.chance);
    EXPECT_EQ(pair.chance->permutations, 99u);
    EXPECT_EQ(pair.chance->rc, static_cast<double>(pair.chance->rcReached + 1) / 100.0);
    EXPECT_EQ(pair.chance->s, static_cast<double>(pair.chance->sReached + 1) / 100.0);
    EXPECT_GT(pair.chance->rc, 0.0);
  }
  // The default settings ask for no permutations, and then the baseline is absent, not a baseline
  // of zeros.
  EXPECT_FALSE(Compare(a, a).Matched().pairs.front().chance) << "no baseline without permutations";
}

// --- Progress and cancelling ----------------------------------------------------------------------

TEST(Progress, RunsThroughEachStageFromNoneToAll) {
  std::mt19937_64 random(31);
  const LoadingMatrix a = RandomSolution(10, 5, random, "A");
  const LoadingMatrix b = RandomSolution(10, 4, random, "B");
  std::vector<Progress> heard;
  // Returning true lets the work go on. The 5 by 4 factors make 20 pairs for the first stage, and
  // the 4 matched pairs with 10000 orders each make 40000 for the second.
  Compare(a, b, {.permutations = 10000}, [&](const Progress& progress) {
    heard.push_back(progress);
    return true;
  });
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front().stage, Stage::Pairs);
  EXPECT_EQ(heard.front().done, 0u);
  EXPECT_EQ(heard.front().total, 20u);
  EXPECT_EQ(heard.back().stage, Stage::ChanceBaseline);
  EXPECT_EQ(heard.back().done, heard.back().total);
  EXPECT_EQ(heard.back().total, 4u * 10000u);
  for (std::size_t i = 1; i < heard.size(); ++i) {
    // Progress is compared only within a stage, because each stage counts from its own start
    // towards its own total.
    if (heard[i].stage == heard[i - 1].stage) {
      EXPECT_GE(heard[i].done, heard[i - 1].done);
    }
    EXPECT_LE(heard[i].done, heard[i].total);
  }
  const auto inStage = [&](Stage stage) {
    return std::count_if(heard.begin(), heard.end(), [&](const Progress& p) { return p.stage == stage; });
  };
  // Six is one report at the start plus one for each of the 5 factors of A. For the second stage,
  // 8 would be covered by two reports for each of the 4 pairs, so more than 8 shows that long runs
  // report in between.
  EXPECT_GE(inStage(Stage::Pairs), 6) << "at the start and after each factor of A";
  EXPECT_GT(inStage(Stage::ChanceBaseline), 8) << "within the random orders of a pair too";
}

TEST(Progress, ReturningFalseCancelsInEitherStage) {
  std::mt19937_64 random(37);
  const LoadingMatrix a = RandomSolution(10, 3, random, "A");
  for (const Stage stage : {Stage::Pairs, Stage::ChanceBaseline}) {
    int heardInStage = 0;
    const auto cancelSecond = [&](const Progress& progress) {
      // The short circuit keeps the counter still in the other stage. In the stage under test the
      // first report makes it 1 and returns true, the second makes it 2 and returns false.
      return progress.stage != stage || ++heardInStage < 2;
    };
    EXPECT_THROW(Compare(a, a, {.permutations = 20000}, cancelSecond), Cancelled);
    // Exactly 2 means the callback is not called again once it has answered false.
    EXPECT_EQ(heardInStage, 2);
  }
}

TEST(CompareSolutions, RefusesACutoffOutsideItsRange) {
  std::mt19937_64 random(41);
  const LoadingMatrix a = RandomSolution(4, 1, random, "A");
  // The upper end is excluded: 1.0 is refused while .9999 is accepted.
  EXPECT_THROW(Compare(a, a, {.cutoff = 1.0}), std::invalid_argument);
  EXPECT_THROW(Compare(a, a, {.cutoff = -0.1}), std::invalid_argument);
  EXPECT_NO_THROW(Compare(a, a, {.cutoff = 0.9999}));
}

TEST(Comparison, GivesEveryPairTheIndicesOfItsRow) {
  std::mt19937_64 random(43);
  const Comparison comparison =
      Compare(RandomSolution(7, 3, random, "A"), RandomSolution(7, 5, random, "B"), {.sizes = {30, 40}, .cutoff = .3});
  for (std::size_t fa = 0; fa < 3; ++fa) {
    // A row and a single pair are two ways to the same figures, and they must agree exactly, not
    // within a tolerance. The sizes are given so that each pair has a fit to compare.
    const std::vector<PairIndices> row = comparison.PairsOf(fa);
    ASSERT_EQ(row.size(), 5u);
    for (std::size_t fb = 0; fb < 5; ++fb) {
      const PairIndices pair = comparison.Pair(fa, fb);
      EXPECT_EQ(row[fb].rc, pair.rc);
      EXPECT_EQ(row[fb].rc, comparison.Congruence(fa, fb));
      EXPECT_EQ(row[fb].fit->chiSquare, pair.fit->chiSquare);
      EXPECT_TRUE(row[fb].s == pair.s || (std::isnan(row[fb].s) && std::isnan(pair.s)));
    }
  }
}

}  // namespace
}  // namespace tandelo::solutions
