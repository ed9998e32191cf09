#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace tandelo {
namespace {

using testing::MessageLog;
using testing::RequestWith;
namespace m = messages;

ParsedRequest Parse(const CalculationRequest& request) {
  MessageLog log;
  auto parsed = ReadRequest(request, log.show());
  if (!parsed) throw std::runtime_error("request ended early");
  return *parsed;
}

// --- Coefficient of congruence -------------------------------------------------------------

struct CongruenceCase {
  const char* name;
  const char* variables;
  const char* column1;
  const char* column2;
  const char* text;
  std::vector<std::string_view> messages;
  friend void PrintTo(const CongruenceCase& c, std::ostream* os) { *os << c.name; }
};

class CongruenceTest : public ::testing::TestWithParam<CongruenceCase> {};

TEST_P(CongruenceTest, GivesTheTextAndTheAllZeroMessages) {
  const CongruenceCase& c = GetParam();
  MessageLog log;
  const CongruenceResult result = ComputeCongruence(Parse(RequestWith(c.variables, c.column1, c.column2)), log.show());
  EXPECT_EQ(result.text, c.text);
  EXPECT_EQ(log.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CongruenceTest,
    ::testing::Values(
        CongruenceCase{"IdenticalColumnsGiveExactlyOne", "3", ".3\n.4\n.5", ".3\n.4\n.5", "+ 1.000", {}},
        CongruenceCase{"NegatedColumnGivesExactlyMinusOne", "3", ".3\n.4\n.5", "-.3\n-.4\n-.5", "- 1.000", {}},
        CongruenceCase{"OrthogonalColumnsGiveZero", "2", "1\n0", "0\n1", "0.0000", {}},
        CongruenceCase{"Factor1AllZero", "2", "0\n0", ".5\n.6", "0.0000", {m::kAllZeroFactor1}},
        CongruenceCase{"Factor2AllZeroByWords", "2", ".5\n.6", "a\nb", "0.0000", {m::kAllZeroFactor2}},
        CongruenceCase{"BothAllZeroFactor1First", "2", "0\n0", "0\n0", "0.0000",
                       {m::kAllZeroFactor1, m::kAllZeroFactor2}},
        CongruenceCase{"AccuracyErrorHidesTheValue", "2", ".5\n.6", ".5\n1.5", " error", {}},
        CongruenceCase{"AccuracyErrorOfAnEmptyLine", "3", ".5\n.6\n.7", ".5\n.6", " error", {}},
        CongruenceCase{"NegativeValue", "2", ".6\n.8", "-.8\n-.6", "- .96", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Chi-square goodness of fit -------------------------------------------------------------

TEST(FisherZ, ReplacesLoadingsNearOneByPointNineNine) {
  EXPECT_NEAR(FisherZ(0.999999), 7.254, 0.001);
  EXPECT_EQ(FisherZ(0.9999995), FisherZ(0.99));
  EXPECT_EQ(FisherZ(1.0), FisherZ(0.99));
  EXPECT_EQ(FisherZ(1.5), FisherZ(0.99));
  EXPECT_NEAR(FisherZ(0.99), 2.647, 0.001);
  EXPECT_EQ(FisherZ(0.0), 0.0);
  EXPECT_EQ(FisherZ(-0.5), -FisherZ(0.5));
  EXPECT_TRUE(std::isinf(FisherZ(-1.0)));
  EXPECT_TRUE(std::isnan(FisherZ(-1.5)));
}

struct PCase {
  const char* name;
  double chiSquare;
  const char* pText;
  friend void PrintTo(const PCase& c, std::ostream* os) { *os << c.name; }
};

class PTextTest : public ::testing::TestWithParam<PCase> {};

TEST_P(PTextTest, ReadsTheTableOfCriticalValues) {
  EXPECT_EQ(PText(GetParam().chiSquare), GetParam().pText);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, PTextTest,
    ::testing::Values(PCase{"Zero", 0.0, ""}, PCase{"FirstRowIsStrict", 0.02, ""},
                      PCase{"JustAboveFirstRow", 0.0200001, ".90"}, PCase{"JustBelowSecond", 0.0999, ".90"},
                      PCase{"ExactlySecond", 0.1, ".75"}, PCase{"ExactlyThird", 0.45, ".50"},
                      PCase{"ExactlyFourth", 1.3, ".25"}, PCase{"ExactlyFifth", 2.7, ".10"},
                      PCase{"ExactlySixth", 3.8, ".05"}, PCase{"ExactlySeventh", 5.0, ".025"},
                      PCase{"ExactlyEighth", 6.6, ".01"}, PCase{"AboveExactPointBelowTable", 7.88, ".01"},
                      PCase{"ExactlyNinth", 7.9, ".005"}, PCase{"ExactlyLast", 10.8, ".001"},
                      PCase{"Huge", 1e9, ".001"}, PCase{"Infinite", INFINITY, ".001"}, PCase{"Undefined", NAN, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoodnessOfFit, IsNotComputedWithFourSubjectsOrFewer) {
  EXPECT_FALSE(ComputeGoodnessOfFit(Parse(RequestWith("2", ".5\n.6", ".4\n.6", "4", "100"))));
  EXPECT_FALSE(ComputeGoodnessOfFit(Parse(RequestWith("2", ".5\n.6", ".4\n.6", "100", "-7"))));
  EXPECT_TRUE(ComputeGoodnessOfFit(Parse(RequestWith("2", ".5\n.6", ".4\n.6", "5", "5"))));
}

TEST(GoodnessOfFit, WithFiveAndFiveSubjectsEqualsTheMeanSquaredDifference) {
  const auto result = ComputeGoodnessOfFit(Parse(RequestWith("2", ".5\n.6", ".4\n.6", "5", "5")));
  ASSERT_TRUE(result);
  const double difference = FisherZ(0.5) - FisherZ(0.4);
  EXPECT_DOUBLE_EQ(result->chiSquare, difference * difference / 2);
}

struct ChiCase {
  const char* name;
  const char* column1;
  const char* column2;
  const char* chiText;
  const char* pText;
  friend void PrintTo(const ChiCase& c, std::ostream* os) { *os << c.name; }
};

class ChiSquareTextTest : public ::testing::TestWithParam<ChiCase> {};

TEST_P(ChiSquareTextTest, ShowsTheChiSquareAndItsLevel) {
  const ChiCase& c = GetParam();
  const auto result = ComputeGoodnessOfFit(Parse(RequestWith("2", c.column1, c.column2)));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->chiText, c.chiText);
  EXPECT_EQ(result->pText, c.pText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChiSquareTextTest,
    ::testing::Values(ChiCase{"IdenticalColumns", ".5\n.6", ".5\n.6", "0", ""},
                      ChiCase{"OneAgainstPointNineNineAddsNothing", "1\n.6", ".99\n.6", "0", ""},
                      ChiCase{"LoadingOfMinusOneIsInfinite", "-1\n.6", ".5\n.6", "infinite", ".001"},
                      ChiCase{"MinusOneInBothIsUndefined", "-1\n.6", "-1\n.6", "undefined", ""},
                      ChiCase{"BelowMinusOneIsUndefined", "-1.5\n.6", ".5\n.6", "undefined", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Salient variable similarity index ------------------------------------------------------

struct CategoryCase {
  const char* name;
  double loading;
  double cutoff;
  Salience category;
  friend void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }
};

class SalienceCategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(SalienceCategoryTest, SortsTheLoading) {
  EXPECT_EQ(SalienceOf(GetParam().loading, GetParam().cutoff), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SalienceCategoryTest,
    ::testing::Values(CategoryCase{"AtCutoffIsPositive", 0.3, 0.3, Salience::Positive},
                      CategoryCase{"JustBelowCutoffIsHyperplane", 0.2999, 0.3, Salience::Hyperplane},
                      CategoryCase{"ZeroIsHyperplane", 0.0, 0.3, Salience::Hyperplane},
                      CategoryCase{"AtNegativeCutoffIsNegative", -0.3, 0.3, Salience::Negative},
                      CategoryCase{"JustAboveNegativeCutoffIsHyperplane", -0.2999, 0.3, Salience::Hyperplane},
                      CategoryCase{"CutoffZeroPositive", 0.001, 0.0, Salience::Positive},
                      CategoryCase{"CutoffZeroZeroIsNegative", 0.0, 0.0, Salience::Negative},
                      CategoryCase{"CutoffZeroNegative", -0.001, 0.0, Salience::Negative}),
    [](const auto& info) { return std::string(info.param.name); });

struct IndexCase {
  const char* name;
  CalculationRequest request;
  SalienceTable table;
  const char* text;
  friend void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }
};

class SalienceIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(SalienceIndexTest, CountsTheTableAndFormsS) {
  const SalienceResult result = ComputeSalience(Parse(GetParam().request));
  EXPECT_EQ(result.table, GetParam().table);
  EXPECT_EQ(result.text, GetParam().text);
}

const auto& kSamples = testing::WorkedSamples();

INSTANTIATE_TEST_SUITE_P(
    Cases, SalienceIndexTest,
    ::testing::Values(
        IndexCase{"Sample1", kSamples[0].request, {{{3, 0, 0}, {0, 2, 0}, {0, 0, 0}}}, "1.000"},
        IndexCase{"Sample2", kSamples[1].request, {{{1, 4, 0}, {4, 4, 0}, {0, 0, 0}}}, "0.200"},
        IndexCase{"Sample3", kSamples[2].request, {{{10, 1, 0}, {0, 0, 0}, {0, 0, 0}}}, "0.952"},
        IndexCase{"Sample4", kSamples[3].request, {{{13, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, "1.000"},
        IndexCase{"Reflection", RequestWith("3", ".5\n-.6\n.7", "-.5\n.6\n-.7"),
                  {{{0, 0, 2}, {0, 0, 0}, {1, 0, 0}}}, "-1.000"},
        IndexCase{"CutoffZeroLeavesNoHyperplane", RequestWith("3", "0\n.1\n-.1", "0\n.2\n.2", "100", "100", ""),
                  {{{1, 0, 0}, {0, 0, 0}, {1, 0, 1}}}, "0.333"},
        IndexCase{"AllHyperplaneIsUndefined", RequestWith("2", ".1\n.2", ".1\n-.2"),
                  {{{0, 0, 0}, {0, 2, 0}, {0, 0, 0}}}, "undefined"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo
