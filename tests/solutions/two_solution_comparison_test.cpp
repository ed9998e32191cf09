// Oblique solutions compared through the call a front end makes: B's factors and their
// correlations in any order and sign, a partially specified target, structure matrices,
// Phi after each kind of rotation, and the faults a user is told about.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/target_matrix.h"
#include "tests/solutions/reference_files.h"

namespace tandelo::solutions {
namespace {

using testing_support::ObliqueDataFile;

// Men's and women's five factors of psych's bfi items, as make_references.R wrote them.
struct BfiPair {
  LoadingMatrix a = ParseLoadingMatrix(ObliqueDataFile("bfi_a.csv"), "men.csv");
  LoadingMatrix b = ParseLoadingMatrix(ObliqueDataFile("bfi_b.csv"), "women.csv");
  FactorCorrelations phiA = ParseFactorCorrelations(ObliqueDataFile("bfi_a_phi.csv"), "men-phi.csv");
  FactorCorrelations phiB = ParseFactorCorrelations(ObliqueDataFile("bfi_b_phi.csv"), "women-phi.csv");
};

const CompareSettings kSettings{.sizes = {919, 1881}, .cutoff = 0.3};

TwoSolutionComparison Compare(const LoadingMatrix& a, const LoadingMatrix& b, std::optional<FactorCorrelations> phiA,
                          std::optional<FactorCorrelations> phiB, ComparisonMethod oblique,
                          const CompareSettings& settings = kSettings) {
  return CompareTwoSolutions(AlignVariables(a, b), std::move(phiA), std::move(phiB), oblique, settings);
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

// B's factors shuffled and one of them reflected, its Phi with them and then given in yet
// another order: the oblique rotation puts them back and comes to the same rotated B.
TEST(CompareTwoSolutions, TakesBsFactorsAndPhiInAnyOrderAndSign) {
  const BfiPair bfi;
  const ComparisonMethod oblique{.rotation = RotationMethod::ObliqueTarget};
  const TwoSolutionComparison asRead = Compare(bfi.a, bfi.b, bfi.phiA, bfi.phiB, oblique);

  const std::vector<std::size_t> shuffle = {3, 0, 4, 1, 2};
  const std::vector<bool> reflect = {false, true, false, false, true};
  LoadingMatrix b = bfi.b;
  b.factorNames.clear();
  for (std::size_t f = 0; f < shuffle.size(); ++f) {
    b.factorNames.push_back(bfi.b.factorNames[shuffle[f]]);
    for (std::size_t v = 0; v < b.variableCount; ++v) {
      b.loadings[f * b.variableCount + v] = (reflect[f] ? -1.0 : 1.0) * bfi.b.Loading(v, shuffle[f]);
    }
  }
  const std::vector<std::size_t> phiOrder = {4, 2, 0, 3, 1};
  const FactorCorrelations phiB = Reordered(Reordered(bfi.phiB, shuffle, reflect), phiOrder);
  const TwoSolutionComparison shuffled = Compare(bfi.a, b, bfi.phiA, phiB, oblique);

  ASSERT_TRUE(asRead.rotatedPattern && shuffled.rotatedPattern);
  EXPECT_EQ(shuffled.rotatedPattern->factorNames, asRead.rotatedPattern->factorNames);
  ExpectNear(shuffled.rotatedPattern->loadings, asRead.rotatedPattern->loadings, 1e-12);
  ExpectNear(shuffled.phiBCompared->values, asRead.phiBCompared->values, 1e-12);
  EXPECT_EQ(shuffled.convergence->iterations, asRead.convergence->iterations);
  // The factor reflected here is reflected once more before the rotation.
  for (std::size_t f = 0; f < 5; ++f) {
    const FactorOrigin& from = shuffled.Rotated()->origins[f];
    EXPECT_EQ(b.factorNames[from.factor], asRead.rotatedPattern->factorNames[f]);
    EXPECT_EQ(from.reflected, asRead.Rotated()->origins[f].reflected != reflect[from.factor]);
  }
}

// With a partially specified A each factor's pairs are those of A's specified loadings alone:
// the same figures as comparing the factor over just those variables.
TEST(CompareTwoSolutions, LeavesAsUnspecifiedLoadingsOutOfTheIndices) {
  const BfiPair bfi;
  const LoadingMatrix a = ParseTargetMatrix(ObliqueDataFile("bfi_a_partial.csv"), "target.csv");
  CompareSettings settings = kSettings;
  settings.permutations = 50;
  const TwoSolutionComparison result =
      Compare(a, bfi.b, std::nullopt, bfi.phiB, {.rotation = RotationMethod::ObliqueTarget}, settings);
  EXPECT_EQ(result.unspecifiedInA, UnspecifiedCount(a));
  const Comparison& comparison = result.Compared();

  const std::size_t fa = 2;
  LoadingMatrix column{"target.csv", {a.factorNames[fa]}, {}, 0, {}};
  LoadingMatrix rows{"rotated", comparison.B().factorNames, {}, 0, {}};
  std::vector<std::size_t> specified;
  for (std::size_t v = 0; v < a.variableCount; ++v) {
    if (!std::isnan(a.Loading(v, fa))) specified.push_back(v);
  }
  for (std::size_t v : specified) column.loadings.push_back(a.Loading(v, fa));
  for (std::size_t f = 0; f < rows.FactorCount(); ++f) {
    for (std::size_t v : specified) rows.loadings.push_back(comparison.B().Loading(v, f));
  }
  column.variableCount = rows.variableCount = specified.size();
  const Comparison alone = CompareSolutions(AlignVariables(column, rows), kSettings);

  for (std::size_t fb = 0; fb < rows.FactorCount(); ++fb) {
    const PairIndices expected = alone.Pair(0, fb);
    const PairIndices actual = comparison.Pair(fa, fb);
    EXPECT_EQ(actual.rc, expected.rc);
    EXPECT_EQ(actual.rc, comparison.Congruence(fa, fb));
    EXPECT_EQ(actual.fit->chiSquare, expected.fit->chiSquare);
    EXPECT_EQ(actual.s, expected.s);
    EXPECT_EQ(comparison.PairsOf(fa)[fb].rc, expected.rc);
  }
  const MatchedPair& pair = comparison.Matched().pairs[fa];
  EXPECT_EQ(pair.indices.rc, alone.Pair(0, fa).rc);
  ASSERT_TRUE(pair.chance);
  EXPECT_GT(pair.chance->rc, 0.0);

  // The whole solutions' congruence, over the specified loadings.
  double cross = 0.0, squaresA = 0.0, squaresB = 0.0;
  for (std::size_t i = 0; i < a.loadings.size(); ++i) {
    if (std::isnan(a.loadings[i])) continue;
    cross += a.loadings[i] * comparison.B().loadings[i];
    squaresA += a.loadings[i] * a.loadings[i];
    squaresB += comparison.B().loadings[i] * comparison.B().loadings[i];
  }
  const SolutionAgreement& agreement = result.Rotated()->agreement;
  EXPECT_NEAR(*agreement.wholeCongruence, cross / std::sqrt(squaresA * squaresB), 1e-14);
  EXPECT_NEAR(agreement.rootMeanSquareDifference, std::sqrt(result.convergence->criterion / 97.0), 1e-14)
      << "125 loadings, 28 unspecified";
  EXPECT_EQ(result.unspecifiedInA, 28u);
}

TEST(CompareTwoSolutions, ComparesStructuresAndSetsBsMatchedPhiInAsOrder) {
  const BfiPair bfi;
  const TwoSolutionComparison result =
      Compare(bfi.a, bfi.b, bfi.phiA, bfi.phiB, {.matrix = ComparedMatrix::Structure});
  const Comparison& comparison = result.Compared();
  ExpectNear(comparison.A().loadings, StructureOf(bfi.a.loadings, bfi.a.variableCount, bfi.phiA), 0.0);
  ExpectNear(comparison.B().loadings, StructureOf(bfi.b.loadings, bfi.b.variableCount, bfi.phiB), 0.0);
  ASSERT_TRUE(result.phiBCompared);
  const FactorCorrelations& matched = *result.phiBCompared;
  const auto& pairs = comparison.Matched().pairs;
  ASSERT_EQ(matched.FactorCount(), pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(matched.factorNames[i], bfi.b.factorNames[pairs[i].b]);
    for (std::size_t j = 0; j < pairs.size(); ++j) {
      const double sign = i == j || pairs[i].reflected == pairs[j].reflected ? 1.0 : -1.0;
      EXPECT_EQ(matched.At(i, j), sign * bfi.phiB.At(pairs[i].b, pairs[j].b));
    }
  }
}

TEST(CompareTwoSolutions, TurnsBsPhiWithAProcrustesRotation) {
  const BfiPair bfi;
  const TwoSolutionComparison result = Compare(bfi.a, bfi.b, bfi.phiA, bfi.phiB, {.rotation = RotationMethod::Procrustes});
  const RotatedComparison& rotated = *result.Rotated();
  const std::size_t k = 5;
  ASSERT_TRUE(result.phiBCompared && result.rotatedPattern);
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j) {
      double expected = 0.0;  // (Tᵀ · Phi · T)(i, j)
      for (std::size_t r = 0; r < k; ++r) {
        for (std::size_t c = 0; c < k; ++c) expected += rotated.Rotation(r, i) * bfi.phiB.At(r, c) * rotated.Rotation(c, j);
      }
      EXPECT_NEAR(result.phiBCompared->At(i, j), expected, 1e-14);
    }
  }
  // Patterns were compared, so rotated B is the rotated pattern, here in the same row order.
  EXPECT_EQ(result.rotatedPattern->loadings, rotated.comparison.B().loadings);
}

TEST(CompareTwoSolutions, ComparesStructuresAfterAnObliqueRotation) {
  const BfiPair bfi;
  const TwoSolutionComparison result = Compare(bfi.a, bfi.b, bfi.phiA, std::nullopt,
                                           {.matrix = ComparedMatrix::Structure,
                                            .rotation = RotationMethod::ObliqueTarget});
  const Comparison& comparison = result.Compared();
  ExpectNear(comparison.A().loadings, StructureOf(bfi.a.loadings, bfi.a.variableCount, bfi.phiA), 0.0);
  ExpectNear(comparison.B().loadings,
             StructureOf(result.rotatedPattern->loadings, bfi.b.variableCount, *result.phiBCompared), 1e-15);
}

TEST(CompareTwoSolutions, SaysWhenTheRotationDidNotConverge) {
  const BfiPair bfi;
  const TwoSolutionComparison result =
      Compare(bfi.a, bfi.b, bfi.phiA, bfi.phiB,
              {.rotation = RotationMethod::ObliqueTarget, .target = {.tolerance = 1e-5, .maxIterations = 3}});
  ASSERT_TRUE(result.convergence);
  EXPECT_FALSE(result.convergence->converged);
  EXPECT_EQ(result.convergence->iterations, 3u);
  EXPECT_EQ(result.convergence->maxIterations, 3u);
  EXPECT_GT(result.convergence->gradientNorm, result.convergence->tolerance);
  EXPECT_EQ(result.Compared().Matched().pairs.size(), 5u);
}

struct FaultCase {
  const char* name;
  bool partialA;
  bool phiA;
  bool phiB;
  std::size_t factorsB;  // B keeps its first ones
  ComparisonMethod oblique;
  const char* message;
};

class CorrelationFault : public testing::TestWithParam<FaultCase> {};

TEST_P(CorrelationFault, TellsTheUserWhy) {
  const FaultCase& c = GetParam();
  const BfiPair bfi;
  const LoadingMatrix a = c.partialA ? ParseTargetMatrix(ObliqueDataFile("bfi_a_partial.csv"), "men.csv") : bfi.a;
  LoadingMatrix b = bfi.b;
  b.factorNames.resize(c.factorsB);
  b.loadings.resize(c.factorsB * b.variableCount);
  std::optional<FactorCorrelations> phiB;
  if (c.phiB) phiB = bfi.phiB;
  try {
    Compare(a, b, c.phiA ? std::optional(bfi.phiA) : std::nullopt, phiB, c.oblique);
    FAIL() << "compared";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CorrelationFault,
    testing::Values(
        FaultCase{"StructureWithoutPhiOfA", false, false, true, 5, {.matrix = ComparedMatrix::Structure},
                  "men.csv: has no factor correlations (Phi): comparing structure matrices needs them"},
        FaultCase{"StructureWithoutPhiOfB", false, true, false, 5, {.matrix = ComparedMatrix::Structure},
                  "women.csv: has no factor correlations (Phi): comparing structure matrices needs them"},
        FaultCase{"PhiOfOtherFactors", false, true, true, 4, {},
                  "women-phi.csv: the factor correlations do not name the factors of women.csv: 'MR4' not in "
                  "women.csv"},
        FaultCase{"UnequalFactorCounts", false, false, false, 4, {.rotation = RotationMethod::ObliqueTarget},
                  "the two files hold different numbers of factors: men.csv 5, women.csv 4; an oblique rotation "
                  "toward A needs the same number"},
        FaultCase{"PartialTargetWithoutObliqueRotation", true, false, false, 5, {.rotation = RotationMethod::Procrustes},
                  "men.csv: leaves 28 loadings unspecified (NA); only an oblique rotation of B's pattern toward A "
                  "takes a target with unspecified loadings"},
        FaultCase{"PartialTargetForStructures", true, true, false, 5,
                  {.matrix = ComparedMatrix::Structure, .rotation = RotationMethod::ObliqueTarget},
                  "men.csv: leaves 28 loadings unspecified (NA); only an oblique rotation of B's pattern toward A "
                  "takes a target with unspecified loadings"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(CompareTwoSolutions, NeedsTwoSpecifiedLoadingsInEveryFactorOfATarget) {
  const BfiPair bfi;
  LoadingMatrix a = bfi.a;
  for (std::size_t v = 1; v < a.variableCount; ++v) a.loadings[v] = std::numeric_limits<double>::quiet_NaN();
  try {
    Compare(a, bfi.b, std::nullopt, std::nullopt, {.rotation = RotationMethod::ObliqueTarget});
    FAIL() << "compared";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), "men.csv: factor 'MR1' specifies 1 loading; at least 2 are needed to compare it");
  }
}

// --- A small pair: A's first factor leaves two loadings unspecified, and B holds A's factors
// in the other order, its first reflected.

constexpr double kUnspecified = std::numeric_limits<double>::quiet_NaN();

LoadingMatrix SmallSolution(const std::string& source, std::vector<std::string> factors, std::vector<double> loadings,
                            double scale = 1.0) {
  const std::size_t variables = loadings.size() / factors.size();
  for (double& loading : loadings) loading *= scale;
  return {source, std::move(factors), {}, variables, std::move(loadings)};
}

LoadingMatrix PartialA(double scale = 1.0) {
  return SmallSolution("a", {"F1", "F2"}, {.7, .6, .5, kUnspecified, .1, kUnspecified, /**/ .1, .2, .1, .7, .6, .8}, scale);
}
LoadingMatrix FullA(double scale = 1.0) {
  return SmallSolution("a", {"F1", "F2"}, {.7, .6, .5, .2, .1, 0, /**/ .1, .2, .1, .7, .6, .8}, scale);
}
// A's specified rows of F1 (0, 1, 2 and 4), and B's at those rows.
LoadingMatrix SpecifiedRowsOfA(double scale) { return SmallSolution("a", {"F1"}, {.7, .6, .5, .1}, scale); }
LoadingMatrix B(double scale = 1.0) {
  return SmallSolution("b", {"G1", "G2"}, {-.15, -.1, -.2, -.65, -.7, -.75, /**/ .65, .7, .45, .1, .2, .05}, scale);
}
LoadingMatrix SpecifiedRowsOfB(double scale) {
  return SmallSolution("b", {"G1", "G2"}, {-.15, -.1, -.2, -.7, /**/ .65, .7, .45, .2}, scale);
}

struct ExtremeCase {
  const char* name;
  double scaleA;
  double scaleB;
  bool digitsKept;  // every sum of squares a normal number: rc as for ordinary loadings
  friend void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }
};

class ExtremeLoadings : public testing::TestWithParam<ExtremeCase> {};

// Over a partially specified target rc is the engine's coefficient of congruence, guarded
// where the product of the sums of squares overflows or underflows and where a sum is
// subnormal: always within -1 to 1, the figure of the target's specified rows alone, and for
// a factor that specifies every loading the figure of the whole target. Loadings reach 1e100
// at most: the loading reader refuses larger ones. The oblique rotation puts B's factors in
// A's order and sign by these rc.
TEST_P(ExtremeLoadings, KeepRcACosineOverAPartiallySpecifiedTarget) {
  const ExtremeCase& c = GetParam();
  const Comparison partial = CompareSolutions(AlignVariables(PartialA(c.scaleA), B(c.scaleB)), {});
  const Comparison full = CompareSolutions(AlignVariables(FullA(c.scaleA), B(c.scaleB)), {});
  const Comparison rows =
      CompareSolutions(AlignVariables(SpecifiedRowsOfA(c.scaleA), SpecifiedRowsOfB(c.scaleB)), {});
  const Comparison ordinary = CompareSolutions(AlignVariables(PartialA(), B()), {});
  for (std::size_t fb = 0; fb < 2; ++fb) {
    for (std::size_t fa = 0; fa < 2; ++fa) {
      const double rc = partial.Congruence(fa, fb);
      EXPECT_LE(std::fabs(rc), 1.0) << fa << fb;
      if (c.digitsKept) {
        EXPECT_NEAR(rc, ordinary.Congruence(fa, fb), 1e-12) << fa << fb;
      }
    }
    EXPECT_EQ(partial.Congruence(0, fb), rows.Congruence(0, fb)) << fb;
    EXPECT_EQ(partial.Congruence(1, fb), full.Congruence(1, fb)) << fb;
  }
  if (!c.digitsKept) return;
  // Only the matching before the rotation is looked at: one start will do.
  const TwoSolutionComparison rotated =
      CompareTwoSolutions(AlignVariables(PartialA(c.scaleA), B(c.scaleB)), std::nullopt, std::nullopt,
                          {.rotation = RotationMethod::ObliqueTarget, .target = {.randomStarts = 0}}, {});
  const std::vector<FactorOrigin>& origins = rotated.Rotated()->origins;
  ASSERT_EQ(origins.size(), 2u);
  EXPECT_EQ(origins[0].factor, 1u);
  EXPECT_FALSE(origins[0].reflected);
  EXPECT_EQ(origins[1].factor, 0u);
  EXPECT_TRUE(origins[1].reflected);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ExtremeLoadings,
    testing::Values(ExtremeCase{"Ordinary", 1.0, 1.0, true},
                    ExtremeCase{"HugeProductOverflows", 1e100, 1e100, true},
                    ExtremeCase{"HugeAgainstTiny", 1e100, 1e-100, true},
                    ExtremeCase{"TinyProductUnderflows", 1e-150, 1e-150, true},
                    ExtremeCase{"SubnormalSumsOfSquares", 1e-160, 1e-161, false},
                    ExtremeCase{"SquaresUnderflowToZero", 1e-200, 1e-200, false},
                    ExtremeCase{"SubnormalLoadings", std::numeric_limits<double>::denorm_min(), 1.0, false}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

// How factors pair is the rotation's to say: without one the matching, after either factor k
// with factor k; the pairing a caller's settings ask for changes nothing.
TEST(CompareTwoSolutions, PairsFactorsAsTheRotationSaysWhateverTheSettingsAsk) {
  const struct {
    RotationMethod rotation;
    std::vector<std::size_t> pairedWith;
    std::vector<bool> reflected;
  } cases[] = {
      {RotationMethod::None, {1, 0}, {false, true}},
      {RotationMethod::Procrustes, {0, 1}, {false, false}},
      {RotationMethod::ObliqueTarget, {0, 1}, {false, false}},
  };
  for (const auto& c : cases) {
    for (const Pairing asked : {Pairing::LargestCongruence, Pairing::SameOrder}) {
      const TwoSolutionComparison result =
          CompareTwoSolutions(AlignVariables(FullA(), B()), std::nullopt, std::nullopt, {.rotation = c.rotation},
                              {.pairing = asked});
      const auto& pairs = result.Compared().Matched().pairs;
      ASSERT_EQ(pairs.size(), 2u);
      for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(pairs[k].b, c.pairedWith[k]) << static_cast<int>(c.rotation) << static_cast<int>(asked);
        EXPECT_EQ(pairs[k].reflected, c.reflected[k]) << static_cast<int>(c.rotation) << static_cast<int>(asked);
      }
    }
  }
}

}  // namespace
}  // namespace tandelo::solutions
