// A comparison after B was rotated toward A, through the call a front end makes: recovery of
// a rotated, reordered copy, B's own layout, loadings beyond -1 to 1, the faults a user is
// told about, and cancelling.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <Eigen/QR>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "solutions/input_error.h"
#include "solutions/rotated_comparison.h"

namespace tandelo::solutions {
namespace {

using Matrix = Eigen::MatrixXd;

// Feeds CompareAfterRotation small pairs of loading matrices whose relation is known beforehand,
// so that the rotation, the matched pairs and the counts can be checked against exact answers.
// Named wraps an Eigen matrix as a LoadingMatrix by copying its cells in storage order, factor by
// factor, and AlignVariables joins two of these before the rotation. The fault cases take the same
// path and must end in an InputError, whose source and problem are compared as text. The list of
// variable names may be empty; the labels are then numbers.
LoadingMatrix Named(const std::string& source, const Matrix& loadings, std::vector<std::string> variables,
                    const std::string& factorPrefix) {
  LoadingMatrix matrix;
  matrix.source = source;
  matrix.variableNames = std::move(variables);
  matrix.variableCount = static_cast<std::size_t>(loadings.rows());
  matrix.loadings.assign(loadings.data(), loadings.data() + loadings.size());
  for (Eigen::Index f = 0; f < loadings.cols(); ++f) matrix.factorNames.push_back(factorPrefix + std::to_string(f + 1));
  return matrix;
}

// Counts from 1, so VariableNames(3) gives v1, v2, v3, in step with the factor numbers Named
// appends.
std::vector<std::string> VariableNames(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t v = 1; v <= count; ++v) names.push_back("v" + std::to_string(v));
  return names;
}

// B = A · T for a random orthogonal T that also mirrors and swaps factors, its rows read in
// reverse order: the rotation must find A again, factor k on factor k.
TEST(CompareAfterRotation, RecoversARotatedMirroredReorderedCopy) {
  constexpr Eigen::Index n = 15;
  constexpr Eigen::Index k = 4;
  std::mt19937_64 random(1966);
  std::uniform_real_distribution<double> loading(-0.7, 0.7);
  std::normal_distribution<double> normal;
  const Matrix a = Matrix::NullaryExpr(n, k, [&] { return loading(random); });
  Matrix t = Matrix(Matrix::NullaryExpr(k, k, [&] { return normal(random); }).householderQr().householderQ());
  t.col(0) *= -1.0;
  t.col(1).swap(t.col(3));
  const Matrix bReversed = (a * t).colwise().reverse();
  std::vector<std::string> names = VariableNames(n);
  std::vector<std::string> reversedNames(names.rbegin(), names.rend());

  const RotatedComparison rotated = CompareAfterRotation(
      AlignVariables(Named("a", a, names, "F"), Named("b", bReversed, reversedNames, "G")),
      {.sizes = {200, 150}, .cutoff = .3, .pairing = Pairing::LargestCongruence});

  const Comparison& comparison = rotated.comparison;
  ASSERT_EQ(comparison.Matched().pairs.size(), std::size_t{k});
  for (std::size_t f = 0; f < std::size_t{k}; ++f) {
    const MatchedPair& pair = comparison.Matched().pairs[f];
    EXPECT_EQ(pair.a, f);
    EXPECT_EQ(pair.b, f) << "the same order, whatever the settings ask";
    EXPECT_FALSE(pair.reflected);
    EXPECT_NEAR(pair.indices.rc, 1.0, 1e-12);
    EXPECT_EQ(pair.verdict, Verdict::Equal);
    ASSERT_TRUE(pair.indices.fit.has_value());
    EXPECT_LE(pair.indices.fit->chiSquare, 1e-9);
  }
  EXPECT_NEAR(*rotated.agreement.wholeCongruence, 1.0, 1e-12);
  EXPECT_LE(rotated.agreement.rootMeanSquareDifference, 1e-12);
  for (const auto& congruence : rotated.agreement.variableCongruence) EXPECT_NEAR(*congruence, 1.0, 1e-12);
  EXPECT_EQ(rotated.beyondOne.count, 0u);
  for (Eigen::Index i = 0; i < k; ++i) {
    for (Eigen::Index j = 0; j < k; ++j) {
      EXPECT_NEAR(rotated.Rotation(static_cast<std::size_t>(i), static_cast<std::size_t>(j)), t(j, i), 1e-12);
    }
  }

  // In B's layout: B's names and row order, each factor named after B's factor that weighs
  // most in it, A's loadings row for row.
  const LoadingMatrix asRead = rotated.RotatedAsRead();
  EXPECT_EQ(asRead.variableNames, reversedNames);
  for (std::size_t f = 0; f < std::size_t{k}; ++f) {
    EXPECT_EQ(asRead.factorNames[f], "G" + std::to_string(rotated.origins[f].factor + 1));
  }
  const Matrix aReversed = a.colwise().reverse();
  for (std::size_t v = 0; v < std::size_t{n}; ++v) {
    for (std::size_t f = 0; f < std::size_t{k}; ++f) {
      EXPECT_NEAR(asRead.Loading(v, f), aReversed(Eigen::Index(v), Eigen::Index(f)), 1e-12);
    }
  }
  EXPECT_EQ(rotated.VariableLabels(), names) << "A's names, in A's order";
}

// B = A with its factors in another order, two of them mirrored: the rotation undoes that, and
// each rotated factor bears the name of B's factor it came from, its reflection told.
TEST(CompareAfterRotation, NamesEachRotatedFactorAfterBsFactorThatWeighsMostInIt) {
  constexpr Eigen::Index n = 12;
  std::mt19937_64 random(1997);
  std::uniform_real_distribution<double> loading(-0.7, 0.7);
  const Matrix a = Matrix::NullaryExpr(n, 3, [&] { return loading(random); });
  Matrix b(n, 3);
  b << -a.col(2), a.col(0), -a.col(1);  // G1 = -F3, G2 = F1, G3 = -F2
  const RotatedComparison rotated = CompareAfterRotation(
      AlignVariables(Named("a", a, VariableNames(n), "F"), Named("b", b, VariableNames(n), "G")), {});
  EXPECT_EQ(rotated.comparison.B().factorNames, (std::vector<std::string>{"G2", "G3", "G1"}));
  const std::vector<std::size_t> factors = {1, 2, 0};
  const std::vector<bool> reflected = {false, true, true};
  ASSERT_EQ(rotated.origins.size(), 3u);
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(rotated.origins[f].factor, factors[f]) << f;
    EXPECT_EQ(rotated.origins[f].reflected, reflected[f]) << f;
    EXPECT_NEAR(rotated.comparison.Matched().pairs[f].indices.rc, 1.0, 1e-12);
  }
}

// A variable whose squares add up to more than 1 comes out of the rotation beyond 1: counted,
// and the indices still finite by the engine's rules.
TEST(CompareAfterRotation, CountsRotatedLoadingsBeyondOne) {
  Matrix a(3, 2);
  a << 1, 0, 0, 1, .5, 0;
  Matrix b(3, 2);  // .9√2 on the first factor and 1 on the second, turned by 45 degrees
  // Row 1 is (.9, .9): each loading is below 1, but .81 + .81 = 1.62, and the turn puts the whole
  // length, √1.62 ≈ 1.273, on factor 1. Rows 2 and 3 land on A's (0, 1) and (.5, 0), so the
  // rotated B differs from A in that one loading.
  b << .9, .9, -std::sqrt(.5), std::sqrt(.5), .5 * std::sqrt(.5), .5 * std::sqrt(.5);
  const RotatedComparison rotated =
      CompareAfterRotation(AlignVariables(Named("a", a, {}, "F"), Named("b", b, {}, "G")), {.sizes = {100, 100}});
  EXPECT_EQ(rotated.beyondOne.count, 1u);
  EXPECT_NEAR(rotated.beyondOne.largest, .9 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(rotated.comparison.B().Loading(0, 0), .9 * std::sqrt(2.0), 1e-12);
  for (const MatchedPair& pair : rotated.comparison.Matched().pairs) {
    EXPECT_TRUE(std::isfinite(pair.indices.rc));
    ASSERT_TRUE(pair.indices.fit.has_value());
    EXPECT_TRUE(std::isfinite(pair.indices.fit->chiSquare));
    EXPECT_TRUE(std::isfinite(pair.indices.s));
  }
  EXPECT_EQ(rotated.VariableLabels(), (std::vector<std::string>{"1", "2", "3"})) << "numbers without names";
}

// Beyond -1 to 1 means beyond: ±1 itself is not, nor is a NaN (a loading left unspecified).
TEST(CountBeyondOne, CountsMagnitudesAboveOneAndNeverANaN) {
  // An ordered comparison with NaN is false whatever the NaN's sign, so a test for magnitude > 1
  // passes over it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    std::vector<double> loadings;
    std::size_t count;
    double largest;
  } cases[] = {
      {"none", {.5, -1.0, 1.0, 0.0}, 0, 0.0},
      {"both signs", {1.2, -1.5, .3}, 2, 1.5},
      {"NaN among them", {nan, 1.1, -nan, -1.05}, 2, 1.1},
      {"only NaN", {nan, -nan}, 0, 0.0},
  };
  for (const auto& c : cases) {
    const LoadingsBeyondOne beyond = CountBeyondOne(c.loadings);
    EXPECT_EQ(beyond.count, c.count) << c.name;
    // The largest is a magnitude, so -1.5 gives 1.5, and it stays 0 when nothing lies beyond 1.
    // Exact equality holds because the figure is one of the inputs without its sign.
    EXPECT_EQ(beyond.largest, c.largest) << c.name;
  }
}

// A pair of matrices that must be refused, with the error expected. The source is empty when the
// fault lies between the two files and not in one of them. PrintTo makes GoogleTest show the case
// by its name.
struct RotatedFaultCase {
  const char* name;
  Matrix a;
  Matrix b;
  const char* source;
  const char* problem;
  friend void PrintTo(const RotatedFaultCase& c, std::ostream* out) { *out << c.name; }
};

// Takes the values row by row, as they are read on the page, although Eigen stores them by column:
// in Rows(3, 2, {.7, .1, .6, .2, .1, .8}) the second row is (.6, .2). The iterator is not checked,
// so the list must hold at least rows × columns values.
Matrix Rows(Eigen::Index rows, Eigen::Index columns, std::initializer_list<double> values) {
  Matrix m(rows, columns);
  auto value = values.begin();
  for (Eigen::Index r = 0; r < rows; ++r) {
    for (Eigen::Index c = 0; c < columns; ++c) m(r, c) = *value++;
  }
  return m;
}

class RotationFaultTest : public testing::TestWithParam<RotatedFaultCase> {};

TEST_P(RotationFaultTest, TellsTheUserWhy) {
  const RotatedFaultCase& c = GetParam();
  try {
    CompareAfterRotation(AlignVariables(Named("a.csv", c.a, {}, "F"), Named("b.csv", c.b, {}, "G")), {});
    // Reached only when the call returns normally, which would otherwise let the case pass without
    // checking anything.
    ADD_FAILURE() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(error.Source(), c.source);
    EXPECT_EQ(error.Problem(), c.problem);
  }
}

// The zero matrices are blamed on the file that holds them, with a different ending for the target
// (a.csv) and for the matrix to be rotated (b.csv). The two faults of shape name no source.
INSTANTIATE_TEST_SUITE_P(
    Refused, RotationFaultTest,
    testing::Values(
        RotatedFaultCase{"UnequalFactorCounts", Rows(3, 2, {.7, .1, .6, .2, .1, .8}),
                         Rows(3, 3, {.7, .1, .3, .6, .2, .3, .1, .8, .3}), "",
                         "the two files hold different numbers of factors: a.csv 2, b.csv 3; a Procrustes rotation "
                         "needs the same number"},
        RotatedFaultCase{"FewerVariablesThanFactors", Rows(2, 3, {.7, .2, .3, .1, .8, .3}),
                         Rows(2, 3, {.6, .1, .4, .2, .7, .3}), "",
                         "the two files hold 2 variables and 3 factors; a Procrustes rotation needs at least as many "
                         "variables as factors"},
        RotatedFaultCase{"TargetAllZeros", Matrix::Zero(3, 2), Rows(3, 2, {.7, .1, .6, .2, .1, .8}), "a.csv",
                         "every loading is 0, so there is nothing to rotate toward"},
        RotatedFaultCase{"RotatedAllZeros", Rows(3, 2, {.7, .1, .6, .2, .1, .8}), Matrix::Zero(3, 2), "b.csv",
                         "every loading is 0, so there is nothing to rotate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompareAfterRotation, CancelsBeforeRotatingWhenTheFirstReportSaysStop) {
  const Matrix a = Rows(3, 2, {.7, .1, .6, .2, .1, .8});
  std::vector<Progress> heard;
  // Returning false asks for a stop. The reports are kept outside the lambda, so they can still be
  // read after the exception.
  const auto stop = [&](const Progress& progress) {
    heard.push_back(progress);
    return false;
  };
  EXPECT_THROW(CompareAfterRotation(AlignVariables(Named("a", a, {}, "F"), Named("b", a, {}, "G")), {}, stop),
               Cancelled);
  // A single report means that nothing went on after the refusal, and done is still 0 in it. The
  // total of 4 is two factors of A times two of B.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].stage, Stage::Pairs);
  EXPECT_EQ(heard[0].done, 0u);
  EXPECT_EQ(heard[0].total, 4u);
}

}  // namespace
}  // namespace tandelo::solutions
