// Every rotation criterion against R's GPArotation (and psych's Promax) on three real
// unrotated solutions, read from the files tests/solutions/data/rotation/make_references.R
// wrote: the best of a hundred and one starts, polished, in psych's order and signs (or the
// target's order), its factor correlations and criterion.
#include <gtest/gtest.h>

#include <Eigen/Core>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/solution_rotation.h"
#include "solutions/target_matrix.h"
#include "tests/solutions/reference_files.h"

namespace tandelo::solutions {
namespace {

using testing_support::RotationDataFile;
using testing_support::SummaryNumber;

double LargestDifference(const std::vector<double>& x, const std::vector<double>& y) {
  EXPECT_EQ(x.size(), y.size());
  double largest = 0.0;
  for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) largest = std::fmax(largest, std::fabs(x[i] - y[i]));
  return largest;
}

struct ReferenceCase {
  const char* data;       // bfi, harman, thurstone
  const char* criterion;  // the files' name for it
  NamedCriterion named;
  bool orthogonal = false;
  double gamma = 0.0;
  bool normalize = false;
  const char* target = nullptr;  // the target's file, for the targets
};

// GPArotation's line search stalls with the projected gradient's norm between about 1e-9 and
// 1e-7, its loadings up to about 1e-6 from the optimum; the script runs its best start on with
// GPArotation's own steps, taking a step there when the projected gradient shrinks as the
// engine does, to a norm below 1e-11. The engine stops below 1e-10, and the two agree within
// about 1e-9 (bfi's geomin, the flattest, the most); the criterion agrees far more closely.
constexpr double kLoadingTolerance = 1e-8;
constexpr double kCriterionTolerance = 1e-10;

class RotationReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(RotationReference, ReachesGPArotationsBestStart) {
  const ReferenceCase& c = GetParam();
  const std::string data = c.data;
  const std::string name = data + "_" + c.criterion;
  const LoadingMatrix unrotated = ParseLoadingMatrix(RotationDataFile(data + "_unrotated.csv"), "unrotated");
  SolutionRotationRequest request{.criterion = c.named, .orthogonal = c.orthogonal, .gamma = c.gamma};
  request.settings.normalize = c.normalize;
  if (c.target) request.target = ParseTargetMatrix(RotationDataFile(c.target), "target");

  const SolutionRotation rotation = RotateSolution(unrotated, std::nullopt, request);

  const std::string expectedName = c.target ? name : name + "_sorted";
  const LoadingMatrix expected = ParseLoadingMatrix(RotationDataFile(expectedName + ".csv"), "R");
  EXPECT_TRUE(rotation.figures.converged);
  // GPArotation keeps the unrotated names; a rotation toward a target takes the target's.
  EXPECT_EQ(rotation.rotated.factorNames, c.target ? request.target->factorNames : expected.factorNames);
  EXPECT_LE(LargestDifference(rotation.rotated.loadings, expected.loadings), kLoadingTolerance) << "loadings";
  const std::string summary = RotationDataFile(name + ".txt");
  EXPECT_NEAR(rotation.figures.criterion, SummaryNumber(summary, "criterion"), kCriterionTolerance);
  if (FamilyOf(c.named, c.orthogonal) == RotationFamily::Oblique) {
    ASSERT_TRUE(rotation.phi);
    const FactorCorrelations phi = ParseFactorCorrelations(RotationDataFile(expectedName + "_phi.csv"), "R");
    EXPECT_LE(LargestDifference(rotation.phi->values, phi.values), kLoadingTolerance) << "factor correlations";
  } else {
    EXPECT_FALSE(rotation.phi);
  }
  // The rotation matrix takes the loadings as read to the rotated ones.
  const auto p = static_cast<Eigen::Index>(unrotated.variableCount);
  const auto k = static_cast<Eigen::Index>(unrotated.FactorCount());
  const Eigen::MatrixXd product = Eigen::Map<const Eigen::MatrixXd>(unrotated.loadings.data(), p, k) *
                                  Eigen::Map<const Eigen::MatrixXd>(rotation.rotation.data(), k, k);
  EXPECT_LE(LargestDifference({product.data(), product.data() + product.size()}, rotation.rotated.loadings), 1e-12);
}

std::vector<ReferenceCase> Cases() {
  std::vector<ReferenceCase> cases;
  for (const char* data : {"bfi", "harman", "thurstone"}) {
    cases.push_back({data, "oblimin", NamedCriterion::Quartimin});
    cases.push_back({data, "geominq", NamedCriterion::Geomin});
    cases.push_back({data, "geomint", NamedCriterion::Geomin, true});
    cases.push_back({data, "varimax", NamedCriterion::Varimax});
    cases.push_back({data, "varimax_normalized", NamedCriterion::Varimax, false, 0.0, true});
    cases.push_back({data, "quartimax", NamedCriterion::Quartimax});
    cases.push_back({data, "promax", NamedCriterion::Promax});
  }
  cases.push_back({"bfi", "oblimin_gamma_0.5", NamedCriterion::Oblimin, false, 0.5});
  cases.push_back({"bfi", "targetq", NamedCriterion::Target, false, 0.0, false, "bfi_target.csv"});
  cases.push_back({"bfi", "targett", NamedCriterion::Target, true, 0.0, false, "bfi_target.csv"});
  cases.push_back({"bfi", "partial_targetq", NamedCriterion::PartialTarget, false, 0.0, false, "bfi_partial_target.csv"});
  cases.push_back({"bfi", "partial_targett", NamedCriterion::PartialTarget, true, 0.0, false, "bfi_partial_target.csv"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(GPArotation, RotationReference, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReferenceCase>& info) {
                           std::string name = std::string(info.param.data) + "_" + info.param.criterion;
                           for (char& ch : name) {
                             if (ch == '.') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace tandelo::solutions
