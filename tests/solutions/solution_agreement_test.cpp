// Agreement of two solutions factor by factor, variable by variable and as a whole, including
// the figures that have no value when a side is all zeros.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "solutions/solution_agreement.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {
namespace {

struct AgreementCase {
  const char* name;
  std::vector<double> target;  // 3 variables × 2 factors, factor by factor
  std::vector<double> other;
  std::vector<std::optional<double>> factors;
  std::vector<std::optional<double>> variables;
  std::optional<double> whole;
  double rootMeanSquare;
  friend void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.name; }
};

class AgreementTest : public testing::TestWithParam<AgreementCase> {};

void ExpectNear(const std::optional<double>& actual, const std::optional<double>& expected, const std::string& what) {
  ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_NEAR(*actual, *expected, 1e-15) << what;
  }
}

TEST_P(AgreementTest, GivesEachFigure) {
  const AgreementCase& c = GetParam();
  const SolutionAgreement agreement = AgreementOf({c.target, 3, 2}, {c.other, 3, 2});

  ASSERT_EQ(agreement.factorCongruence.size(), c.factors.size());
  for (std::size_t f = 0; f < c.factors.size(); ++f) {
    ExpectNear(agreement.factorCongruence[f], c.factors[f], "factor " + std::to_string(f + 1));
  }
  ASSERT_EQ(agreement.variableCongruence.size(), c.variables.size());
  for (std::size_t v = 0; v < c.variables.size(); ++v) {
    ExpectNear(agreement.variableCongruence[v], c.variables[v], "variable " + std::to_string(v + 1));
  }
  ExpectNear(agreement.wholeCongruence, c.whole, "whole");
  EXPECT_NEAR(agreement.rootMeanSquareDifference, c.rootMeanSquare, 1e-15);
}

const AgreementCase kAgreementCases[] = {
    {"Identical", {.6, .5, 0, /**/ 0, .3, .8}, {.6, .5, 0, /**/ 0, .3, .8}, {1, 1}, {1, 1, 1}, 1, 0},
    // Factor 2 is reversed: its rc is -1, v1 and v3 are untouched, v2 = (.25 - .09) / .34.
    {"OneFactorReversed", {.6, .5, 0, /**/ 0, .3, .8}, {.6, .5, 0, /**/ 0, -.3, -.8}, {1, -1},
     {1, .16 / .34, -1}, (.61 - .73) / 1.34, std::sqrt((.36 + 2.56) / 6)},
    // A variable that loads on nothing has no congruence of its own; the rest still count.
    {"VariableOfZeros", {.6, 0, .4, /**/ .2, 0, .7}, {.6, .3, .4, /**/ .2, .4, .7}, {.52 / std::sqrt(.52 * .61), .53 / std::sqrt(.53 * .69)},
     {1, std::nullopt, 1}, 1.05 / std::sqrt(1.05 * 1.3), std::sqrt(.25 / 6)},
    // Nothing but the root mean square difference has a value.
    {"OtherAllZeros", {.6, .5, 0, /**/ 0, .3, .8}, {0, 0, 0, 0, 0, 0}, {std::nullopt, std::nullopt},
     {std::nullopt, std::nullopt, std::nullopt}, std::nullopt, std::sqrt(1.34 / 6)},
    // Every square of these is below the smallest double; the directions are still plain.
    {"TinyLoadings", {.6, .5, .1, /**/ .1, .3, .8}, {.6e-200, .5e-200, .1e-200, /**/ .1e-200, .3e-200, .8e-200}, {1, 1},
     {1, 1, 1}, 1, std::sqrt(1.36 / 6)},
};
INSTANTIATE_TEST_SUITE_P(ThreeByTwo, AgreementTest, testing::ValuesIn(kAgreementCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AgreementRefusalCase {
  const char* name;
  std::vector<double> target;  // 3 variables × 2 factors
  std::vector<double> other;
  std::size_t otherVariables;
  std::size_t otherFactors;
  SolutionFault fault;
  friend void PrintTo(const AgreementRefusalCase& c, std::ostream* os) { *os << c.name; }
};

class RefusalTest : public testing::TestWithParam<AgreementRefusalCase> {};

TEST_P(RefusalTest, ThrowsInsteadOfGivingFigures) {
  const AgreementRefusalCase& c = GetParam();
  try {
    AgreementOf({c.target, 3, 2}, {c.other, c.otherVariables, c.otherFactors});
    FAIL() << "no error";
  } catch (const SolutionError& error) {
    EXPECT_EQ(error.fault(), c.fault) << error.what();
  }
}

const AgreementRefusalCase kRefusalCases[] = {
    {"UnequalFactorCounts", {.6, .5, 0, 0, .3, .8}, {.6, .5, 0, 0, .3, .8}, 2, 3, SolutionFault::kUnequalFactorCounts},
    {"UnequalVariableCounts", {.6, .5, 0, 0, .3, .8}, {.6, .5, .2, 0, .3, .8, .1, .1}, 4, 2,
     SolutionFault::kUnequalVariableCounts},
    {"DifferencesOverflow", {1.5e308, .5, 0, 0, .3, .8}, {-1.5e308, .5, 0, 0, .3, .8}, 3, 2,
     SolutionFault::kTooLarge},
};
INSTANTIATE_TEST_SUITE_P(Refused, RefusalTest, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::solutions
