/*
 * Checks the numbers behind the results: the congruence coefficient, the chi-square with its p,
 * and the salience index s. Some tests call the functions directly, others go through Calculate to
 * check the text shown. PreparedRequest stands between the two: it parses a request, prepares one
 * column per factor and computes the indices of that pair. The computation over many columns at
 * once is then held, bit for bit, against the one for a single pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/congruence.h"
#include "engine_test_support.h"

namespace tandelo {
namespace {

using testing::MessageLog;
using testing::RequestWith;
namespace m = messages;

// Throws when the request ends early, which GoogleTest reports as a failure of the calling test.
// The messages are dropped with the log, so tests that care about them go through Calculate.
ParsedRequest Parse(const CalculationRequest& request) {
  MessageLog log;
  auto parsed = ReadRequest(request, log.show());
  if (!parsed) throw std::runtime_error("request ended early");
  return *parsed;
}

// The two columns of a request, prepared as Calculate prepares them.
struct PreparedRequest {
  // The count is used twice: it trims the loadings to the variables asked for, and it tells
  // PreparedColumns how long a column is. Each side is therefore exactly one column, with index 0.
  explicit PreparedRequest(const CalculationRequest& request)
      : parsed(Parse(request)),
        count(static_cast<std::size_t>(parsed.variableCount)),
        column1(std::span(parsed.loadings1).first(count), count, parsed.cutoff),
        column2(std::span(parsed.loadings2).first(count), count, parsed.cutoff) {}

  PairIndices Indices() const { return IndicesOf(column1, 0, column2, 0, {parsed.subjects1, parsed.subjects2}); }

  // Members are initialized in the order declared here, so parsed and count must stay ahead of the
  // columns that are built from them.
  ParsedRequest parsed;
  std::size_t count;
  PreparedColumns column1;
  PreparedColumns column2;
};

// --- Coefficient of congruence -------------------------------------------------------------

// rc is a cosine: the same for the loadings times any power of ten the solutions library
// reads (its loadings reach 1e100 in size), and never beyond -1 to 1, even where the sums of
// squares are subnormal.
TEST(CoefficientOf, DoesNotDependOnTheLoadingsScale) {
  const std::vector<double> column1 = {.3, .1, .2, -.4};
  const std::vector<double> column2 = {.33, .11, .29, -.35};
  const double unscaled = CoefficientOf(SumsOf(column1, column2));
  // At 1e80 the two sums of squares are about 3e159 each and their product, about 1e319, is beyond
  // the largest double. At 1e-80 that product is about 1e-321, below the normal range. At 1e-155
  // the sums themselves are near 3e-311, where the spacing of doubles still leaves a relative
  // error of about 2e-13, within the tolerance.
  for (const double scale : {1e100, 1e80, 1e-80, 1e-150, 1e-155}) {
    std::vector<double> scaled1 = column1;
    std::vector<double> scaled2 = column2;
    for (double& loading : scaled1) loading *= scale;
    for (double& loading : scaled2) loading *= scale;
    EXPECT_NEAR(CoefficientOf(SumsOf(scaled1, scaled2)), unscaled, 1e-12) << scale;
    // A column against itself has to give exactly 1, not merely something close.
    EXPECT_EQ(CoefficientOf(SumsOf(scaled1, scaled1)), 1.0) << scale;
  }
  // Squares below the smallest normal number keep few digits; the cosine stays a cosine.
  for (const double scale : {1e-160, 1e-161, 1e-162}) {
    // Squared as it stands, 3e-162 is 9e-324, less than two steps of the smallest double, and
    // 1e-162 squared rounds to 0. The value itself can then be far off, so only the bound is
    // checked.
    const std::vector<double> tiny1 = {3 * scale, 1 * scale, 2 * scale};
    const std::vector<double> tiny2 = {3.3 * scale, 1.1 * scale, 2.9 * scale};
    const double rc = CoefficientOf(SumsOf(tiny1, tiny2));
    EXPECT_LE(std::fabs(rc), 1.0) << scale;
  }
  // A column whose sum of squares is subnormal against one of ordinary size, as a rotation of
  // extreme loadings can leave them: the product of the sums is normal, the sum is not.
  const std::vector<double> subnormal = {1.0780197599323956e-160, 3.471313498557936e-310};
  // The first column's square is about 1.16e-320 and this one's about 1.94e33, so the root of
  // their product and the cross product are both near 4.747e-144. The true cosine is practically
  // 1, and the coarse rounding of the subnormal square could carry the quotient past it.
  const std::vector<double> ordinary = {44031461555226728.0, -2.6943382179725601e-310};
  EXPECT_LE(CoefficientOf(SumsOf(subnormal, ordinary)), 1.0);
}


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

// The message list is compared whole, so cases with an empty list also prove that nothing was
// shown.
TEST_P(CongruenceTest, GivesTheTextAndTheAllZeroMessages) {
  const CongruenceCase& c = GetParam();
  MessageLog log;
  const CalculationResult result = Calculate(RequestWith(c.variables, c.column1, c.column2), log.show());
  EXPECT_EQ(result.rOutFld, c.text);
  EXPECT_EQ(log.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
}

// In "NegativeValue" both columns have length 1 and the products add to -.48 - .48, giving "-
// .96". An all-zero column gives "0.0000" and a message instead of a division by zero. A loading
// beyond 1 or an empty line replaces the value by " error".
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
        CongruenceCase{"AccuracyErrorHidesTheValue", "2", ".5\n.6", ".5\n1.5", " error", {m::kAccuracyFactor2}},
        CongruenceCase{"AccuracyErrorOfAnEmptyLine", "3", ".5\n.6\n.7", ".5\n.6", " error", {m::kAccuracyFactor2}},
        CongruenceCase{"NegativeValue", "2", ".6\n.8", "-.8\n-.6", "- .96", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Chi-square goodness of fit -------------------------------------------------------------

TEST(FisherZ, ReplacesLoadingsNearOneByPointNineNine) {
  // The replacement starts somewhere above 0.999999, which keeps its own z of 7.254, and covers
  // 0.9999995, which drops to the 2.647 of 0.99. The function is thus not increasing near 1.
  EXPECT_NEAR(FisherZ(0.999999), 7.254, 0.001);
  EXPECT_EQ(FisherZ(0.9999995), FisherZ(0.99));
  EXPECT_EQ(FisherZ(1.0), FisherZ(0.99));
  EXPECT_EQ(FisherZ(1.5), FisherZ(0.99));
  EXPECT_NEAR(FisherZ(0.99), 2.647, 0.001);
  EXPECT_EQ(FisherZ(0.0), 0.0);
  EXPECT_EQ(FisherZ(-0.5), -FisherZ(0.5));
}

// The two ends are not mirror images: 0.9999995 is taken as 0.99, but -0.9999995 keeps its z of
// about -7.6. Do not rely on FisherZ(-x) being -FisherZ(x) that close to 1.
TEST(FisherZ, TakesMinusOneAndBelowAsMinusPointNineNine) {
  EXPECT_EQ(FisherZ(-1.0), FisherZ(-0.99));
  EXPECT_EQ(FisherZ(-1.5), FisherZ(-0.99));
  EXPECT_EQ(FisherZ(-1.0), -FisherZ(1.0));
  // Only -1 and below lack a finite z; just above -1 the loading is kept.
  EXPECT_NEAR(FisherZ(-0.9999995), -7.6, 0.01);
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

// A chi-square takes the level of the last row it reaches, and reaching means at least equal, so
// 2.7 gives ".10". Only the first row must be exceeded: 0.02 gives "" and 0.0200001 gives ".90".
// The rounded table decides, not the exact distribution, so 7.88 stays at ".01" until 7.9. NaN
// gives no level.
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

// Either sample alone can rule the fit out, and a negative number counts as too few. Five in both
// is the smallest pair that is computed here.
TEST(GoodnessOfFit, IsNotComputedWithFourSubjectsOrFewer) {
  EXPECT_FALSE(PreparedRequest(RequestWith("2", ".5\n.6", ".4\n.6", "4", "100")).Indices().fit);
  EXPECT_FALSE(PreparedRequest(RequestWith("2", ".5\n.6", ".4\n.6", "100", "-7")).Indices().fit);
  EXPECT_TRUE(PreparedRequest(RequestWith("2", ".5\n.6", ".4\n.6", "5", "5")).Indices().fit);
}

// The variance of a difference of two Fisher z values, 1/(5-3) + 1/(5-3), is 1 for these sizes, so
// weighting changes nothing.
TEST(GoodnessOfFit, WithFiveAndFiveSubjectsEqualsTheMeanSquaredDifference) {
  const auto fit = PreparedRequest(RequestWith("2", ".5\n.6", ".4\n.6", "5", "5")).Indices().fit;
  ASSERT_TRUE(fit);
  const double difference = FisherZ(0.5) - FisherZ(0.4);
  // The second loadings are equal and add 0, so the mean over two variables is half of one square:
  // 0.5493 - 0.4236 is 0.1257, and its square halved is about 0.0079.
  EXPECT_DOUBLE_EQ(fit->chiSquare, difference * difference / 2);
  EXPECT_EQ(fit->pText, PText(fit->chiSquare));
  // This is the upper tail of the chi-square distribution with one degree of freedom. The exact p
  // exists even here, where the table gives no level.
  EXPECT_DOUBLE_EQ(fit->pExact, std::erfc(std::sqrt(fit->chiSquare / 2)));
}

// Checked against critical values with more digits than the table holds, as 3.8 alone would not
// give 0.05 this closely.
TEST(GoodnessOfFit, ExactPOfTheTabledPointsIsTheirLevel) {
  EXPECT_NEAR(ChiSquareUpperTail(3.841459), 0.05, 1e-6);
  EXPECT_NEAR(ChiSquareUpperTail(10.827566), 0.001, 1e-7);
  EXPECT_EQ(ChiSquareUpperTail(0.0), 1.0);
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
  MessageLog log;
  const CalculationResult result = Calculate(RequestWith("2", c.column1, c.column2), log.show());
  EXPECT_EQ(result.ChiOutFld, c.chiText);
  EXPECT_EQ(result.pOutFld, c.pText);
}

// In the last row -1 is taken as -.99, so the z values are -2.647 and 0.549. The squared
// difference, 10.214, is averaged over two variables to 5.107. With 100 subjects each the weight
// is 1/(1/97 + 1/97) = 48.5, which gives 247.693. The other rows pair loadings with the same z, so
// they add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChiSquareTextTest,
    ::testing::Values(ChiCase{"IdenticalColumns", ".5\n.6", ".5\n.6", "0", ""},
                      ChiCase{"OneAgainstPointNineNineAddsNothing", "1\n.6", ".99\n.6", "0", ""},
                      ChiCase{"IdenticalColumnsOfOneAndMinusOne", "1\n-1", "1\n-1", "0", ""},
                      ChiCase{"MinusOneAgainstItself", "-1\n.6", "-1\n.6", "0", ""},
                      ChiCase{"MinusOneAgainstMinusPointNineNineAddsNothing", "-1\n.6", "-.99\n.6", "0", ""},
                      ChiCase{"BelowMinusOneTakenAsMinusPointNineNine", "-1.5\n.6", "-.99\n.6", "0", ""},
                      ChiCase{"MinusOneAgainstAHalfIsFinite", "-1\n.6", ".5\n.6", "247.693", ".001"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Many pairs at once --------------------------------------------------------------------

// The same double to the last bit; NaN equals NaN.
bool SameBits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }

TEST(PairIndices, EveryColumnAtOnceGivesTheNumbersOfOnePairAtATime) {
  // 70 variables (two words of salience bits), 7 columns (a group of four and three alone),
  // loadings on a coarse grid so that -1, 0, 1 and the cut-off itself all occur.
  constexpr std::size_t kVariables = 70;
  constexpr std::size_t kColumns = 7;
  // A fixed seed, so the generator yields the same numbers in each run and a failure can be
  // repeated.
  std::mt19937_64 random(7);
  std::vector<double> loadings(kVariables * kColumns);
  // The remainder is made an int before 20 is taken off, as an unsigned value would wrap below
  // zero. A remainder of 26 gives 6 / 20, the same double as the cut-off 0.3, and 0 and 40 give -1
  // and 1.
  for (double& loading : loadings) loading = static_cast<double>(static_cast<int>(random() % 41) - 20) / 20.0;
  const PreparedColumns first(loadings, kVariables, 0.3);
  std::shuffle(loadings.begin(), loadings.end(), random);
  const PreparedColumns second(loadings, kVariables, 0.3);

  // The second pair of sizes has too few subjects for a fit, so the path without a chi-square is
  // covered as well.
  for (const SampleSizes sizes : {SampleSizes{100, 80}, SampleSizes{4, 100}}) {
    for (std::size_t c1 = 0; c1 < kColumns; ++c1) {
      std::vector<double> rc(kColumns), chiSquare(kColumns), s(kColumns), rcAlone(kColumns);
      IndicesAgainstEvery(first, c1, second, sizes, rc, chiSquare, s);
      // The short form fills rc alone and must give the same coefficients as the full one.
      IndicesAgainstEvery(first, c1, second, sizes, rcAlone);
      EXPECT_EQ(rcAlone, rc);
      for (std::size_t c2 = 0; c2 < kColumns; ++c2) {
        SCOPED_TRACE(::testing::Message() << c1 << " against " << c2 << ", subjects " << sizes.subjects1);
        const PairIndices one = IndicesOf(first, c1, second, c2, sizes);
        // No tolerance is allowed. Floating-point sums depend on the order of addition, so a
        // change to the summing in either computation has to be made in both.
        EXPECT_TRUE(SameBits(rc[c2], one.rc));
        EXPECT_TRUE(SameBits(s[c2], one.s));
        // Where a single pair has no fit, the many-column form writes NaN. The check also keeps
        // the comparison below from reading a fit that is not there.
        ASSERT_EQ(one.fit.has_value(), !std::isnan(chiSquare[c2]));
        if (one.fit) {
          EXPECT_TRUE(SameBits(chiSquare[c2], one.fit->chiSquare));
        }
      }
    }
  }
}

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

// Both bounds belong to the salient side: 0.3 is Positive and -0.3 Negative at a cut-off of 0.3.
// With a cut-off of 0 a loading of 0 lies on both bounds and comes out Negative, and no loading is
// left for the hyperplane.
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
  // Variables in the hyperplane on both sides are not counted, so the three numbers can add up to
  // less than the number of variables.
  SalienceCounts counts;  // PP + NN, PN + NP, PH + HP + HN + NH
  const char* text;
  friend void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }
};

class SalienceIndexTest : public ::testing::TestWithParam<IndexCase> {};

// Counts straight from the bits of column 0 on each side, then forms s separately through Indices.
// A failure thus shows whether the counting or the formula is at fault.
TEST_P(SalienceIndexTest, CountsTheTableAndFormsS) {
  const PreparedRequest prepared(GetParam().request);
  const SalienceCounts counts = CountSalience(prepared.column1.PositiveBits(0), prepared.column1.NegativeBits(0),
                                              prepared.column2.PositiveBits(0), prepared.column2.NegativeBits(0));
  EXPECT_EQ(counts, GetParam().counts);
  EXPECT_EQ(SalienceText(prepared.Indices().s), GetParam().text);
}

// A reference bound while the program starts, which works because WorkedSamples builds its list on
// the first call.
const auto& kSamples = testing::WorkedSamples();

// Every line ends in a break, so results can be joined: Lines(64, "0") + Lines(6, ".5") makes 70
// lines. The empty line after the last break lies beyond the variable count.
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// The rows follow s = (same - opposite) / (same + opposite + half of the one-sided count). Sample2
// gives 1 / (1 + 4) = 0.200, Sample3 gives 10 / 10.5 = 0.952, and the cut-off of zero gives (2 -
// 1) / 3 = 0.333. With all counts 0 the quotient has no value and the text is "undefined". In
// "SeventyVariables" the salient six lie in the second word of bits, so counting one word would
// also end in "undefined".
INSTANTIATE_TEST_SUITE_P(
    Cases, SalienceIndexTest,
    ::testing::Values(
        // PP 3, HH 2.
        IndexCase{"Sample1", kSamples[0].request, {3, 0, 0}, "1.000"},
        // PP 1, PH 4, HP 4, HH 4.
        IndexCase{"Sample2", kSamples[1].request, {1, 0, 8}, "0.200"},
        // PP 10, PH 1.
        IndexCase{"Sample3", kSamples[2].request, {10, 0, 1}, "0.952"},
        IndexCase{"Sample4", kSamples[3].request, {13, 0, 0}, "1.000"},
        // PN 2, NP 1.
        IndexCase{"Reflection", RequestWith("3", ".5\n-.6\n.7", "-.5\n.6\n-.7"), {0, 3, 0}, "-1.000"},
        // PP 1, NP 1, NN 1: a loading of 0 is negative salient.
        IndexCase{"CutoffZeroLeavesNoHyperplane", RequestWith("3", "0\n.1\n-.1", "0\n.2\n.2", "100", "100", ""),
                  {2, 1, 0}, "0.333"},
        IndexCase{"AllHyperplaneIsUndefined", RequestWith("2", ".1\n.2", ".1\n-.2"), {0, 0, 0}, "undefined"},
        // More than one word of bits: 70 variables, the last six salient in opposite ways.
        IndexCase{"SeventyVariables", RequestWith("70", Lines(64, "0") + Lines(6, ".5"), Lines(64, "0") + Lines(6, "-.5")),
                  {0, 6, 0}, "-1.000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo
