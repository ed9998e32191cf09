// The oblique rotation toward a target against R's GPArotation (targetQ, and pstQ for the
// partially specified target) on two pairs of real oblique solutions, read from the files
// tests/data/oblique/make_references.R wrote: the rotated pattern, its factor correlations,
// the iterations and the criterion, and B's factors put in A's order and reflected first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/target_matrix.h"
#include "solutions/variable_alignment.h"
#include "tests/solutions/reference_files.h"

namespace tandelo::solutions {
namespace {

using testing_support::ObliqueDataFile;
using testing_support::SummaryValue;

struct ObliqueReferenceCase {
  const char* pair;
  const char* target;  // "full" or "partial"
};

// The same steps as GPArotation, so the same figures to rounding (a few units in the 16th
// decimal place), far inside the 1e-6 (full target) and 1e-4 (partial target) asked of them.
constexpr double kTolerance = 1e-10;

// GPArotation's defaults, and no random starts: each start takes GPArotation's steps.
constexpr RotationSettings kAsGPArotation{.tolerance = 1e-5, .maxIterations = 1000, .randomStarts = 0};

class ObliqueReference : public testing::TestWithParam<ObliqueReferenceCase> {};

TEST_P(ObliqueReference, AgreesWithGPArotation) {
  const ObliqueReferenceCase& reference = GetParam();
  const std::string pair = reference.pair;
  const bool partial = std::string(reference.target) == "partial";
  const std::string expectedName = pair + "_rotated_" + reference.target;

  LoadingMatrix a = partial ? ParseTargetMatrix(ObliqueDataFile(pair + "_a_partial.csv"), "A")
                            : ParseLoadingMatrix(ObliqueDataFile(pair + "_a.csv"), "A");
  LoadingMatrix b = ParseLoadingMatrix(ObliqueDataFile(pair + "_b.csv"), "B");
  FactorCorrelations phiA = ParseFactorCorrelations(ObliqueDataFile(pair + "_a_phi.csv"), "Phi A");
  FactorCorrelations phiB = ParseFactorCorrelations(ObliqueDataFile(pair + "_b_phi.csv"), "Phi B");
  const LoadingMatrix expected = ParseLoadingMatrix(ObliqueDataFile(expectedName + ".csv"), "R");
  const FactorCorrelations expectedPhi = ParseFactorCorrelations(ObliqueDataFile(expectedName + "_phi.csv"), "R");
  const std::string summary = ObliqueDataFile(expectedName + ".txt");

  const TwoSolutionComparison result =
      CompareTwoSolutions(AlignVariables(std::move(a), std::move(b)), phiA, phiB,
                              {.rotation = RotationMethod::ObliqueTarget, .target = kAsGPArotation},
                              {.sizes = {1000, 1000}, .cutoff = 0.3});

  ASSERT_TRUE(result.convergence);
  EXPECT_TRUE(result.convergence->converged);
  EXPECT_EQ(std::to_string(result.convergence->iterations), SummaryValue(summary, "iterations"));
  EXPECT_NEAR(result.convergence->criterion, std::stod(SummaryValue(summary, "criterion")), 1e-10);

  std::string order, reflected;
  for (std::size_t f = 0; f < result.Rotated()->origins.size(); ++f) {
    const FactorOrigin& origin = result.Rotated()->origins[f];
    const std::string& name = result.phiB->factorNames[origin.factor];
    order += (f > 0 ? " " : "") + name;
    if (origin.reflected) reflected += (reflected.empty() ? "" : " ") + name;
  }
  EXPECT_EQ(order, SummaryValue(summary, "order"));
  EXPECT_EQ(reflected, SummaryValue(summary, "reflected"));

  ASSERT_TRUE(result.rotatedPattern);
  const LoadingMatrix& rotated = *result.rotatedPattern;
  EXPECT_EQ(rotated.factorNames, expected.factorNames);
  EXPECT_EQ(rotated.variableNames, expected.variableNames);
  ASSERT_EQ(rotated.loadings.size(), expected.loadings.size());
  double largest = 0.0;
  for (std::size_t i = 0; i < expected.loadings.size(); ++i) {
    largest = std::fmax(largest, std::fabs(rotated.loadings[i] - expected.loadings[i]));
  }
  EXPECT_LE(largest, kTolerance) << "rotated pattern";

  ASSERT_TRUE(result.phiBCompared);
  EXPECT_EQ(result.phiBCompared->factorNames, expectedPhi.factorNames);
  largest = 0.0;
  for (std::size_t i = 0; i < expectedPhi.values.size(); ++i) {
    largest = std::fmax(largest, std::fabs(result.phiBCompared->values[i] - expectedPhi.values[i]));
  }
  EXPECT_LE(largest, kTolerance) << "factor correlations";

  // Rotated B, as compared, is the rotated pattern with B's rows in A's order.
  const Comparison& comparison = result.Compared();
  for (std::size_t f = 0; f < comparison.B().FactorCount(); ++f) {
    EXPECT_EQ(comparison.Matched().pairs[f].b, f);
    EXPECT_FALSE(comparison.Matched().pairs[f].reflected);
  }
}

INSTANTIATE_TEST_SUITE_P(GPArotation, ObliqueReference,
                         testing::Values(ObliqueReferenceCase{"bfi", "full"}, ObliqueReferenceCase{"bfi", "partial"},
                                         ObliqueReferenceCase{"bechtoldt", "full"}, ObliqueReferenceCase{"bechtoldt", "partial"}),
                         [](const testing::TestParamInfo<ObliqueReferenceCase>& info) {
                           return std::string(info.param.pair) + "_" + info.param.target;
                         });

}  // namespace
}  // namespace tandelo::solutions
