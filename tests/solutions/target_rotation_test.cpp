// The oblique rotation toward a target from one start: it recovers a known oblique
// transformation from a full or a partially specified target, stops at its iteration limit
// saying so, turns an oblique solution into its orthogonal equivalent, and refuses what it
// cannot rotate.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <Eigen/LU>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/orthogonal_equivalent.h"
#include "solutions/rotation_engine.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

// Eigen stores a MatrixXd column by column, so the copy holds the loadings factor by factor, the
// order in which the views here take them.
std::vector<double> Values(const Matrix& m) { return {m.data(), m.data() + m.size()}; }

// From the identity only, as the rotation of B toward A starts when B is in A's order.
Rotation RotateObliquelyToward(LoadingsView target, LoadingsView solution, RotationSettings settings = {}) {
  // Set after the caller's settings arrive, so a test may choose tolerance and iteration limit but
  // not add random starts.
  settings.randomStarts = 0;
  return RotateFromStarts(solution, {.kind = CriterionKind::Target, .target = {target.loadings.begin(), target.loadings.end()}},
                          RotationFamily::Oblique, {}, settings);
}

// The map copies nothing, so the vector must outlive it. The columns follow from the size: 25
// values in 5 rows make 5 columns.
Eigen::Map<const Matrix> AsMatrix(const std::vector<double>& values, Eigen::Index rows) {
  return {values.data(), rows, static_cast<Eigen::Index>(values.size()) / rows};
}

// An orthogonal solution B, an oblique T with unit-length columns, and A = B · (Tᵀ)⁻¹: the
// rotation of B toward A must find T again, with A as the rotated pattern and Tᵀ · T as its
// factor correlations.
struct KnownRotation {
  Matrix b;
  Matrix t;
  Matrix a;

  // B is drawn before T from one generator, so the order of these statements fixes which numbers a
  // seed gives to each.
  KnownRotation(Eigen::Index variables, Eigen::Index factors, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> loading(-0.3, 0.3);
    b = Matrix::NullaryExpr(variables, factors, [&] { return loading(random); });
    // Variable v gets its main loading on factor v % factors, between .3 and .9, the others
    // staying within .3 of zero. With 3 factors, variables 0, 3, 6 and 9 mark the first.
    for (Eigen::Index v = 0; v < variables; ++v) b(v, v % factors) += 0.6;
    t = Matrix::Identity(factors, factors) + Matrix::NullaryExpr(factors, factors, [&] { return loading(random); });
    const Eigen::RowVectorXd lengths = t.colwise().norm();  // apart: t changes as it is scaled
    // Multiplying by a diagonal matrix from the right scales columns. Unit columns put ones on the
    // diagonal of Tᵀ · T, without which it would not be a correlation matrix.
    t *= lengths.cwiseInverse().asDiagonal();
    // From A · Tᵀ = B follows A · (Tᵀ · T) · Aᵀ = B · Bᵀ: the oblique pattern with its factor
    // correlations reproduces what B does.
    a = b * t.transpose().inverse();
  }
};

struct ObliqueRecoveryCase {
  const char* name;
  Eigen::Index variables;
  Eigen::Index factors;
  double unspecifiedShare;  // of A's loadings, left unspecified at random
};

class Recovery : public testing::TestWithParam<ObliqueRecoveryCase> {};

// The result is held against the complete A, not the target with its gaps, so the unspecified
// loadings have to come back too, although the rotation was never told them.
TEST_P(Recovery, FindsAKnownObliqueTransformationAgain) {
  const ObliqueRecoveryCase& c = GetParam();
  const KnownRotation known(c.variables, c.factors, 2005);
  std::vector<double> target = Values(known.a);
  std::mt19937_64 random(1972);
  // A share of 0 never draws true, so the full-target cases pass through this same loop unchanged.
  std::bernoulli_distribution unspecified(c.unspecifiedShare);
  for (double& loading : target) {
    if (unspecified(random)) loading = std::numeric_limits<double>::quiet_NaN();
  }
  const std::vector<double> solution = Values(known.b);
  const auto n = static_cast<std::size_t>(c.variables);
  const auto k = static_cast<std::size_t>(c.factors);

  const Rotation rotation =
      RotateObliquelyToward({target, n, k}, {solution, n, k}, {.tolerance = 1e-12, .maxIterations = 5000});

  EXPECT_TRUE(rotation.converged);
  EXPECT_LT(rotation.gradientNorm, 1e-12);
  // A can be reached exactly, so the least sum of squared differences is zero. A sum below 1e-20
  // leaves less than 1e-10 of difference in any specified loading.
  EXPECT_LT(rotation.criterion, 1e-20);
  // Guards against a start that already lay at the target, which would pass without testing the
  // rotation.
  EXPECT_GT(rotation.iterations, 0u);
  EXPECT_LE((AsMatrix(rotation.loadings, c.variables) - known.a).cwiseAbs().maxCoeff(), 1e-9);
  EXPECT_LE((AsMatrix(rotation.transformation, c.factors) - known.t).cwiseAbs().maxCoeff(), 1e-9);
  const Matrix phi = known.t.transpose() * known.t;
  EXPECT_LE((AsMatrix(rotation.correlations, c.factors) - phi).cwiseAbs().maxCoeff(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Recovery,
                         testing::Values(ObliqueRecoveryCase{"TwoFactors", 8, 2, 0.0},
                                         ObliqueRecoveryCase{"FiveFactors", 25, 5, 0.0},
                                         ObliqueRecoveryCase{"TenFactors", 99, 10, 0.0},
                                         ObliqueRecoveryCase{"PartialTarget", 25, 5, 0.3}),
                         [](const testing::TestParamInfo<ObliqueRecoveryCase>& info) { return std::string(info.param.name); });

// Two steps are too few for this pair at a tolerance of 1e-5. Running out of them is reported in
// the result, not thrown, and the transformation reached so far must still be a valid oblique one.
TEST(TargetRotation, StopsAtItsIterationLimitUnconverged) {
  const KnownRotation known(12, 3, 7);
  const std::vector<double> target = Values(known.a);
  const std::vector<double> solution = Values(known.b);
  const Rotation rotation =
      RotateObliquelyToward({target, 12, 3}, {solution, 12, 3}, {.tolerance = 1e-5, .maxIterations = 2});
  EXPECT_FALSE(rotation.converged);
  EXPECT_EQ(rotation.iterations, 2u);
  EXPECT_GE(rotation.gradientNorm, 1e-5);
  // Whatever the steps taken, T's columns keep unit length.
  const Matrix t = AsMatrix(rotation.transformation, 3);
  for (Eigen::Index f = 0; f < 3; ++f) EXPECT_NEAR(t.col(f).norm(), 1.0, 1e-12);
}

// With the solution as its own target the gradient is zero at the identity, so no step is taken.
// The loadings can therefore be compared exactly, and the factor correlations stay the identity.
TEST(TargetRotation, LeavesASolutionAtItsTargetAsItIs) {
  const KnownRotation known(10, 2, 3);
  const std::vector<double> solution = Values(known.b);
  const Rotation rotation = RotateObliquelyToward({solution, 10, 2}, {solution, 10, 2});
  EXPECT_TRUE(rotation.converged);
  EXPECT_EQ(rotation.iterations, 0u);
  EXPECT_EQ(rotation.loadings, solution);
  EXPECT_EQ(rotation.correlations, (std::vector<double>{1, 0, 0, 1}));
}

TEST(OrthogonalEquivalent, IsThePatternTimesTheCholeskyFactorOfPhi) {
  // Phi = L · Lᵀ with L = [1 0; .6 .8].
  const FactorCorrelations phi{"phi", {"F1", "F2"}, {1, .6, .6, 1}};
  const std::vector<double> pattern = {.5, .1, .2, .7};  // two variables, factor by factor
  const std::vector<double> orthogonal = OrthogonalEquivalent({pattern, 2, 2}, phi);
  // The product is pattern · L. The first variable's loadings .5 and .2 become .5 + .2 · .6 = .62
  // and .2 · .8 = .16; the second's .1 and .7 become .52 and .56.
  const std::vector<double> expected = {.5 + .2 * .6, .1 + .7 * .6, .2 * .8, .7 * .8};
  ASSERT_EQ(orthogonal.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(orthogonal[i], expected[i], 1e-15) << i;
}

// Target and solution have their own variable counts, so that a case can make them disagree, but
// share one factor count.
struct TargetRefusalCase {
  const char* name;
  std::vector<double> target;
  std::size_t targetVariables;
  std::vector<double> solution;
  std::size_t solutionVariables;
  std::size_t factors;
  SolutionFault fault;
};

class Refusal : public testing::TestWithParam<TargetRefusalCase> {};

// The fault code is what must match; the message is printed just to help when it does not.
TEST_P(Refusal, NamesItsFault) {
  const TargetRefusalCase& c = GetParam();
  try {
    RotateObliquelyToward({c.target, c.targetVariables, c.factors}, {c.solution, c.solutionVariables, c.factors});
    FAIL() << "rotated";
  } catch (const SolutionError& error) {
    EXPECT_EQ(error.fault(), c.fault) << error.what();
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// NaN in a target means unspecified, so four of them leave nothing to rotate toward, while
// infinity there, or NaN in the solution, is not finite. UnequalVariables is well formed on both
// sides, 4 values for 2 variables against 6 for 3; Malformed has 3 values where 2 by 2 calls for
// 4.
INSTANTIATE_TEST_SUITE_P(
    Faults, Refusal,
    testing::Values(
        TargetRefusalCase{"NothingSpecified", {kNaN, kNaN, kNaN, kNaN}, 2, {.5, .1, .2, .6}, 2, 2, SolutionFault::kAllZero},
        TargetRefusalCase{"InfiniteTarget", {kInfinity, .1, .2, .6}, 2, {.5, .1, .2, .6}, 2, 2, SolutionFault::kNotFinite},
        TargetRefusalCase{"SolutionNotANumber", {.5, .1, .2, .6}, 2, {kNaN, .1, .2, .6}, 2, 2, SolutionFault::kNotFinite},
        TargetRefusalCase{"UnequalVariables", {.5, .1, .2, .6}, 2, {.5, .1, .3, .2, .6, .1}, 3, 2,
                          SolutionFault::kMalformed},
        TargetRefusalCase{"FewerVariablesThanFactors", {.5, .1, .3}, 1, {.5, .1, .3}, 1, 3,
                          SolutionFault::kFewerVariablesThanFactors},
        TargetRefusalCase{"Malformed", {.5, .1, .2}, 2, {.5, .1, .2, .6}, 2, 2, SolutionFault::kMalformed}),
    [](const testing::TestParamInfo<TargetRefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::solutions
