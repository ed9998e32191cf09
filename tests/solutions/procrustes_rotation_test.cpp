// The orthogonal Procrustes rotation: it undoes a known rotation, finds the best turn by hand
// figures, keeps communalities, and refuses what it cannot rotate.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <Eigen/LU>
#include <Eigen/QR>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "solutions/procrustes_rotation.h"
#include "solutions/solution_agreement.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

struct Solution {
  std::vector<double> loadings;  // factor by factor
  std::size_t variables = 0;
  std::size_t factors = 0;
  LoadingsView View() const { return {loadings, variables, factors}; }
};

Solution FromMatrix(const Matrix& m) {
  return {std::vector<double>(m.data(), m.data() + m.size()), static_cast<std::size_t>(m.rows()),
          static_cast<std::size_t>(m.cols())};
}

Eigen::Map<const Matrix> AsMatrix(std::span<const double> loadings, std::size_t rows, std::size_t columns) {
  return {loadings.data(), static_cast<Eigen::Index>(rows), static_cast<Eigen::Index>(columns)};
}

Matrix RandomLoadings(Eigen::Index variables, Eigen::Index factors, std::mt19937_64& random) {
  std::uniform_real_distribution<double> loading(-0.9, 0.9);
  return Matrix::NullaryExpr(variables, factors, [&] { return loading(random); });
}

// A random orthogonal matrix with determinant +1 (Q of a Gaussian matrix's QR).
Matrix RandomTurn(Eigen::Index factors, std::mt19937_64& random) {
  std::normal_distribution<double> normal;
  const Matrix gaussian = Matrix::NullaryExpr(factors, factors, [&] { return normal(random); });
  Matrix q = gaussian.householderQr().householderQ();
  if (q.determinant() < 0.0) q.col(0) *= -1.0;
  return q;
}

// --- Recovery of a solution from a rotated copy ------------------------------------------------

struct RecoveryCase {
  const char* name;
  Eigen::Index variables;
  Eigen::Index factors;
  bool mirrored;  // T reflects as well as turns
  bool permuted;  // T's columns are shuffled, so factors also change places
  friend void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }
};

class RecoveryTest : public testing::TestWithParam<RecoveryCase> {};

TEST_P(RecoveryTest, RotatesTheCopyBackOntoTheOriginal) {
  const RecoveryCase& c = GetParam();
  std::mt19937_64 random(20061966u + static_cast<unsigned>(c.variables * 100 + c.factors));
  const Matrix a = RandomLoadings(c.variables, c.factors, random);
  Matrix t = RandomTurn(c.factors, random);
  if (c.mirrored) t.col(0) *= -1.0;
  if (c.permuted) {
    std::vector<Eigen::Index> order(static_cast<std::size_t>(c.factors));
    std::iota(order.begin(), order.end(), Eigen::Index{0});
    std::shuffle(order.begin(), order.end(), random);
    t = Matrix(t(Eigen::all, order));
  }
  const Solution target = FromMatrix(a);
  const Solution copy = FromMatrix(a * t);

  const ProcrustesRotation rotation = RotateToward(target.View(), copy.View());

  const auto n = static_cast<std::size_t>(c.variables);
  const auto k = static_cast<std::size_t>(c.factors);
  ASSERT_EQ(rotation.rotated.size(), n * k);
  ASSERT_EQ(rotation.rotation.size(), k * k);
  EXPECT_LE((AsMatrix(rotation.rotated, n, k) - a).cwiseAbs().maxCoeff(), 1e-12);
  EXPECT_LE((AsMatrix(rotation.rotation, k, k) - t.transpose()).cwiseAbs().maxCoeff(), 1e-12);

  const SolutionAgreement agreement = AgreementOf(target.View(), rotation.RotatedView());
  for (std::size_t f = 0; f < k; ++f) {
    ASSERT_TRUE(agreement.factorCongruence[f].has_value());
    EXPECT_NEAR(*agreement.factorCongruence[f], 1.0, 1e-12) << "factor " << f + 1;
  }
  ASSERT_TRUE(agreement.wholeCongruence.has_value());
  EXPECT_NEAR(*agreement.wholeCongruence, 1.0, 1e-12);
  EXPECT_LE(agreement.rootMeanSquareDifference, 1e-12);
}

const RecoveryCase kRecoveryCases[] = {
    {"TwelveByThreeTurned", 12, 3, false, false},
    {"TwelveByThreeMirrored", 12, 3, true, false},
    {"TwelveByThreePermuted", 12, 3, false, true},
    {"TwelveByThreeMirroredAndPermuted", 12, 3, true, true},
    {"OneFactorSignFlipped", 5, 1, true, false},
    {"AsManyVariablesAsFactors", 4, 4, true, true},
    {"NinetyNineByTwentyTurned", 99, 20, false, false},
    {"NinetyNineByTwentyMirroredAndPermuted", 99, 20, true, true},
};
INSTANTIATE_TEST_SUITE_P(RandomOrthogonal, RecoveryTest, testing::ValuesIn(kRecoveryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Worked by hand: two factors turned by 30 degrees -------------------------------------------
//
// Target A and the solution R it should come back to, rows v1..v4:
//   A = (.8 0) (0 .8) (.6 0) (0 .6)      R = (.8 0) (0 .8) (.6 .2) (.2 .6)
// Rᵀ·A = [1 .12; .12 1] is symmetric with positive eigenvalues (1.12, .88), so no turn or
// mirror brings R closer to A. The input is B = R·Q for a 30° turn Q (or a 30° mirror), and the
// rotation must answer T = Qᵀ, giving back R. Then, by hand:
//   each factor:  rc = 1 / √1.04           (cross sum 1, square sums 1 and 1.04)
//   variables:    1, 1, 3/√10, 3/√10       (v3: .36 / (.6 · √.4))
//   whole:        2 / √(2 · 2.08) = 1 / √1.04
//   root mean square difference: √(2 · .2² / 8) = .1
// Multiplying A and B by one scale changes none of this but the root mean square difference,
// however tiny or huge the loadings become.
struct HandCase {
  const char* name;
  Matrix q;
  double scale;
  friend void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }
};

Matrix TwoByTwo(double t11, double t12, double t21, double t22) {
  Matrix m(2, 2);
  m << t11, t12, t21, t22;
  return m;
}

const double kCos30 = std::sqrt(3.0) / 2.0;
const double kSin30 = 0.5;
const Matrix kTurn30 = TwoByTwo(kCos30, -kSin30, kSin30, kCos30);
const Matrix kMirror30 = TwoByTwo(kCos30, kSin30, kSin30, -kCos30);

class WorkedByHandTest : public testing::TestWithParam<HandCase> {};

TEST_P(WorkedByHandTest, GivesTheHandFigures) {
  const HandCase& c = GetParam();
  const Matrix a = AsMatrix(std::vector<double>{.8, 0, .6, 0, /**/ 0, .8, 0, .6}, 4, 2);
  const Matrix r = AsMatrix(std::vector<double>{.8, 0, .6, .2, /**/ 0, .8, .2, .6}, 4, 2);
  const Solution target = FromMatrix(a * c.scale);
  const Solution b = FromMatrix(r * c.q * c.scale);

  const ProcrustesRotation rotation = RotateToward(target.View(), b.View());
  EXPECT_LE((AsMatrix(rotation.rotation, 2, 2) - c.q.transpose()).cwiseAbs().maxCoeff(), 1e-15);
  EXPECT_LE((AsMatrix(rotation.rotated, 4, 2) / c.scale - r).cwiseAbs().maxCoeff(), 1e-15);

  const SolutionAgreement agreement = AgreementOf(target.View(), rotation.RotatedView());
  const double expectedRc = 1.0 / std::sqrt(1.04);
  for (std::size_t f = 0; f < 2; ++f) {
    ASSERT_TRUE(agreement.factorCongruence[f].has_value());
    EXPECT_NEAR(*agreement.factorCongruence[f], expectedRc, 1e-15) << "factor " << f + 1;
  }
  const double expectedVariables[] = {1.0, 1.0, 3.0 / std::sqrt(10.0), 3.0 / std::sqrt(10.0)};
  ASSERT_EQ(agreement.variableCongruence.size(), 4u);
  for (std::size_t v = 0; v < 4; ++v) {
    ASSERT_TRUE(agreement.variableCongruence[v].has_value());
    EXPECT_NEAR(*agreement.variableCongruence[v], expectedVariables[v], 1e-15) << "v" << v + 1;
  }
  ASSERT_TRUE(agreement.wholeCongruence.has_value());
  EXPECT_NEAR(*agreement.wholeCongruence, expectedRc, 1e-15);
  EXPECT_NEAR(agreement.rootMeanSquareDifference / c.scale, 0.1, 1e-15);
}

// Unscaled, the cross products of the tiny loadings would all round to 0 and those of the huge
// ones overflow.
INSTANTIATE_TEST_SUITE_P(TwoFactors, WorkedByHandTest,
                         testing::Values(HandCase{"TurnedBy30Degrees", kTurn30, 1.0},
                                         HandCase{"MirroredAt30Degrees", kMirror30, 1.0},
                                         HandCase{"TinyLoadingsTurnedBy30Degrees", kTurn30, 1e-200},
                                         HandCase{"HugeLoadingsMirroredAt30Degrees", kMirror30, 1e200}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Communalities ---------------------------------------------------------------------------

class CommunalityTest : public testing::TestWithParam<std::pair<Eigen::Index, Eigen::Index>> {};

TEST_P(CommunalityTest, EveryRowKeepsItsSumOfSquares) {
  const auto [variables, factors] = GetParam();
  std::mt19937_64 random(1966u + static_cast<unsigned>(factors));
  // Two unrelated solutions: the rotation is far from exact, yet it only turns each row.
  const Solution target = FromMatrix(RandomLoadings(variables, factors, random));
  const Solution b = FromMatrix(RandomLoadings(variables, factors, random));

  const ProcrustesRotation rotation = RotateToward(target.View(), b.View());

  const auto n = static_cast<std::size_t>(variables);
  const auto k = static_cast<std::size_t>(factors);
  const Eigen::VectorXd before = AsMatrix(b.loadings, n, k).rowwise().squaredNorm();
  const Eigen::VectorXd after = AsMatrix(rotation.rotated, n, k).rowwise().squaredNorm();
  EXPECT_LE((after - before).cwiseAbs().maxCoeff(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CommunalityTest,
                         testing::Values(std::pair<Eigen::Index, Eigen::Index>{12, 3},
                                         std::pair<Eigen::Index, Eigen::Index>{99, 20},
                                         std::pair<Eigen::Index, Eigen::Index>{30, 30}));

// --- Nothing to gain from turning --------------------------------------------------------------

TEST(ProcrustesRotationTest, LeavesTheSolutionAsItIsWhenItSharesNoLoadingWithTheTarget) {
  // Bᵀ·A is all zeros: every orthogonal T is as good as any other.
  const Solution target{{.5, 0, 0, /**/ 0, .5, 0}, 3, 2};
  const Solution b{{0, 0, .7, /**/ 0, 0, .3}, 3, 2};

  const ProcrustesRotation rotation = RotateToward(target.View(), b.View());

  EXPECT_EQ(rotation.rotation, (std::vector<double>{1, 0, 0, 1}));
  EXPECT_EQ(rotation.rotated, b.loadings);
}

// --- Input it refuses -----------------------------------------------------------------------

struct BadInputCase {
  const char* name;
  Solution target;
  Solution solution;
  SolutionFault fault;
  const char* messagePart;
  friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

class RotationInputTest : public testing::TestWithParam<BadInputCase> {};

TEST_P(RotationInputTest, ThrowsWithAMessageThatSaysWhy) {
  const BadInputCase& c = GetParam();
  try {
    RotateToward(c.target.View(), c.solution.View());
    FAIL() << "no error";
  } catch (const SolutionError& error) {
    EXPECT_EQ(error.fault(), c.fault);
    EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
  }
}

const Solution kThreeByTwo{{.7, .6, .1, /**/ .1, .2, .8}, 3, 2};
const double kNotANumber = std::nan("");

const BadInputCase kBadInputCases[] = {
    {"UnequalFactorCounts", kThreeByTwo, {{.7, .6, .1, .1, .2, .8, .3, .3, .3}, 3, 3},
     SolutionFault::kUnequalFactorCounts, "has 2 factors and the other solution 3 factors"},
    {"UnequalVariableCounts", kThreeByTwo, {{.7, .6, .1, .5, /**/ .1, .2, .8, .5}, 4, 2},
     SolutionFault::kUnequalVariableCounts, "has 3 variables and the other solution 4 variables"},
    {"FewerVariablesThanFactors", {{.7, .1, /**/ .2, .8, /**/ .3, .3}, 2, 3}, {{.6, .2, /**/ .1, .7, /**/ .4, .3}, 2, 3},
     SolutionFault::kFewerVariablesThanFactors, "the solutions have 2 variables and 3 factors"},
    {"TargetAllZeros", {{0, 0, 0, 0, 0, 0}, 3, 2}, kThreeByTwo, SolutionFault::kAllZero,
     "every loading of the target solution is 0"},
    {"SolutionAllZeros", kThreeByTwo, {{0, -0.0, 0, 0, 0, 0}, 3, 2}, SolutionFault::kAllZero,
     "every loading of the solution to rotate is 0"},
    {"LoadingsShortOfTheShape", kThreeByTwo, {{.7, .6, .1, .1, .2}, 3, 2}, SolutionFault::kMalformed,
     "holds 5 loadings, not 3 variables × 2 factors"},
    {"NoFactors", kThreeByTwo, {{}, 3, 0}, SolutionFault::kMalformed, "has no loadings"},
    {"NotANumber", kThreeByTwo, {{.7, kNotANumber, .1, .1, .2, .8}, 3, 2}, SolutionFault::kNotFinite,
     "the solution to rotate holds a loading that is not a finite number"},
    {"Infinite", {{.7, .6, .1, .1, .2, HUGE_VAL}, 3, 2}, kThreeByTwo, SolutionFault::kNotFinite,
     "the target solution holds a loading that is not a finite number"},
    // Turned by 45°, rows of 1.5e308 reach 1.5e308 · √2.
    {"RotatedLoadingsOverflow", {{1, 0, /**/ 0, 1}, 2, 2}, {{1.5e308, 1.5e308, /**/ 1.5e308, -1.5e308}, 2, 2},
     SolutionFault::kTooLarge, "the loadings are too large"},
};
INSTANTIATE_TEST_SUITE_P(Refused, RotationInputTest, testing::ValuesIn(kBadInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::solutions
