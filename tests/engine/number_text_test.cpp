/*
 * Pins down the texts the engine writes for numbers, from the plain shortest form to layouts given
 * by a picture such as "+ #.####". Tables fix the exact text for chosen values, with non-finite
 * ones among them, and each row runs as its own named test. Loops over seeded random values then
 * compare against a reference where a table would be too small. The references form a chain:
 * PictureText is held to std::to_chars, and CongruenceText is held to PictureText, so a failure in
 * the first can also bring down the second.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>
#include <limits>
#include <string>

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "engine/parse_number.h"

namespace tandelo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The name becomes the last part of the test's name, so it must be unique within its table and
// made of letters, digits or underscores. PrintTo lets GoogleTest show that name in place of the
// raw bytes of the struct.
struct GeneralCase {
  const char* name;
  double value;
  const char* expected;
  friend void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }
};

class GeneralTextTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralTextTest, WritesPlainShortestText) {
  EXPECT_EQ(GeneralText(GetParam().value), GetParam().expected);
}

// This text has no exponent, even for 1e-7 and 1e20, and negative zero loses its sign. Infinities
// and NaN become words.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralTextTest,
    ::testing::Values(GeneralCase{"Zero", 0.0, "0"}, GeneralCase{"NegativeZero", -0.0, "0"},
                      GeneralCase{"One", 1.0, "1"}, GeneralCase{"MinusOne", -1.0, "-1"},
                      GeneralCase{"Loading", 0.996, "0.996"}, GeneralCase{"NegativeLoading", -0.004, "-0.004"},
                      GeneralCase{"OnePointFive", 1.5, "1.5"}, GeneralCase{"Small", 1e-7, "0.0000001"},
                      GeneralCase{"Large", 1e20, "100000000000000000000"},
                      GeneralCase{"Infinite", kInf, "infinite"}, GeneralCase{"NegativeInfinite", -kInf, "-infinite"},
                      GeneralCase{"NaN", kNaN, "undefined"}),
    [](const ::testing::TestParamInfo<GeneralCase>& info) { return std::string(info.param.name); });

TEST(GeneralText, ReadsBackToTheSameDouble) {
  // Equality is exact, without a tolerance. 0.9999995 would come back as 1 if the text were cut to
  // six digits.
  for (double value : {0.1, 1.0 / 3.0, -2.0 / 7.0, 0.999999, 0.9999995, 5e-324, 1.7976931348623157e308}) {
    EXPECT_EQ(ParseNumber(GeneralText(value)), value) << GeneralText(value);
  }
}

// The texts the reports and the window write for figures read by scripts and people: the
// shortest that reads back, and a few significant digits; nothing for a value that is not finite.
TEST(ShortestAndSignificantText, WriteWhatToCharsWritesAndNothingForNonFinite) {
  // Unlike GeneralText, these keep the sign of -0 and take an exponent when that is shorter:
  // 6.7571e-05 has 10 characters, 0.000067571 has 11. With three digits 1234.5 turns to 1.23e+03,
  // as its four whole digits exceed the precision.
  const struct {
    double value;
    const char* shortest;
    const char* threeDigits;
  } cases[] = {
      {0.25, "0.25", "0.25"},         {1e-7, "1e-07", "1e-07"},     {-0.0, "-0", "-0"},
      {0.0067571, "0.0067571", "0.00676"}, {6.7571e-5, "6.7571e-05", "6.76e-05"}, {1234.5, "1234.5", "1.23e+03"},
      {-2.2250738585072014e-308, "-2.2250738585072014e-308", "-2.23e-308"},
      {kInf, "", ""},                 {-kInf, "", ""},              {kNaN, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestText(c.value), c.shortest);
    // The overload that is handed a room must give the same text as the one without.
    ShortestRoom room;
    EXPECT_EQ(ShortestText(c.value, room), c.shortest);
    EXPECT_EQ(SignificantText(c.value, 3), c.threeDigits) << c.shortest;
  }
  // More digits than a room of a few dozen characters holds are still written, to the last
  // digit of the double's exact value.
  EXPECT_EQ(SignificantText(1.0 / 3.0, 60), "0.333333333333333314829616256247390992939472198486328125");
}

struct PictureCase {
  const char* name;
  double value;
  const char* picture;
  const char* expected;
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class PictureTextTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTextTest, LaysTheValueIntoThePicture) {
  EXPECT_EQ(PictureText(GetParam().value, GetParam().picture), GetParam().expected);
}

// A # position drops zeros that carry nothing, so 0.5 is ".5", and the point goes when no fraction
// is left: 0.99999 rounds to 1.0000 and shows as "+ 1". The sign is settled after rounding, which
// is why -0.00001 gets a plus.
INSTANTIATE_TEST_SUITE_P(
    Congruence, PictureTextTest,
    ::testing::Values(PictureCase{"Half", 0.5, "+ #.####", "+ .5"},
                      PictureCase{"Negative", -0.36, "+ #.####", "- .36"},
                      PictureCase{"FifthDigitRounded", 0.998456, "+ #.####", "+ .9985"},
                      PictureCase{"RoundsUpToOne", 0.99999, "+ #.####", "+ 1"},
                      PictureCase{"RoundsToZero", 0.00001, "+ #.####", "+ 0"},
                      PictureCase{"NegativeRoundsToZero", -0.00001, "+ #.####", "+ 0"},
                      PictureCase{"Zero", 0.0, "+ #.####", "+ 0"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Without a + in the picture a positive value has no sign. The # positions before the point are no
// upper limit: 123456.789 keeps its six whole digits in a picture with five. Values that are not
// finite ignore the picture.
INSTANTIATE_TEST_SUITE_P(
    ChiSquare, PictureTextTest,
    ::testing::Values(PictureCase{"Fraction", 1.25, "#####.###", "1.25"},
                      PictureCase{"Rounded", 7.33549, "#####.###", "7.335"},
                      PictureCase{"Whole", 7.0, "#####.###", "7"},
                      PictureCase{"BelowOne", 0.5, "#####.###", ".5"},
                      PictureCase{"Zero", 0.0, "#####.###", "0"},
                      PictureCase{"TinyRoundsToZero", 0.0004, "#####.###", "0"},
                      PictureCase{"FiveIntegerDigits", 99999.999, "#####.###", "99999.999"},
                      PictureCase{"MoreDigitsThanPositions", 123456.789, "#####.###", "123456.789"},
                      PictureCase{"Infinite", kInf, "#####.###", "infinite"},
                      PictureCase{"Undefined", kNaN, "#####.###", "undefined"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// A 0 position is filled in any case, so 0.2 becomes 0.200. A minus is written although the
// picture has no place for it, but not when the value rounds to zero, as for -0.0001.
INSTANTIATE_TEST_SUITE_P(
    Salience, PictureTextTest,
    ::testing::Values(PictureCase{"Fifth", 0.2, "0.000", "0.200"}, PictureCase{"One", 1.0, "0.000", "1.000"},
                      PictureCase{"MinusOne", -1.0, "0.000", "-1.000"},
                      PictureCase{"Rounded", 10.0 / 10.5, "0.000", "0.952"},
                      PictureCase{"NegativeFraction", -0.25, "0.000", "-0.250"},
                      PictureCase{"NegativeRoundsToZero", -0.0001, "0.000", "0.000"},
                      PictureCase{"Undefined", kNaN, "0.000", "undefined"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// The picture rounds as to_chars does, also next to halfway points: "0.000" shows exactly
// the fixed text with three fraction digits.
TEST(PictureText, RoundsAsFixedNotationDoes) {
  std::mt19937_64 random(3);
  // No value here is negative: for one that rounds to zero to_chars would write "-0.000", where
  // the picture gives "0.000".
  std::vector<double> values = {0.0005, 0.0015, 0.9995, 2.5e-4, 123.4565, 1e15, 4.5e15, 1e300, 5e-324};
  for (int i = 0; i < 20000; ++i) {
    // For instance 1234 gives 1.2345, midway between 1.234 and 1.235. The division rounds to a
    // double on one side or the other, so the neighbours on both sides are tried too. An exact tie
    // such as 0.0625 can occur as well.
    const double halfway = (static_cast<double>(random() % 2000000) + 0.5) / 1000.0;
    values.insert(values.end(), {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e9),
                                 std::ldexp(static_cast<double>(random() % 1000000), -static_cast<int>(random() % 60))});
  }
  for (const double value : values) {
    // 1e300 needs 301 whole digits, a point and three more.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    ASSERT_EQ(PictureText(value, "0.000"), std::string(buffer, end)) << value;
  }
}

// rc texts take a shortcut; they stay what the picture "+ #.####" gives, near halfway points
// and at both ends too.
TEST(CongruenceText, IsThePictureOfEveryRc) {
  std::mt19937_64 random(5);
  std::vector<double> values = {0.5, -0.36, 0.99995, -0.99995, 0.99994999, 0.00005, -0.00005, 0.00004999,
                                1e-300, -1e-300, std::nextafter(1.0, 0.0), std::nextafter(-1.0, 0.0)};
  for (int i = 0; i < 20000; ++i) {
    // Halfway for four fraction digits: 1234 gives 0.12345.
    const double halfway = (static_cast<double>(random() % 10000) + 0.5) / 10000.0;
    // 53 random bits over 2^53 give a double in [0, 1) without any rounding.
    const double uniform = static_cast<double>(random() % (1ULL << 53)) / static_cast<double>(1ULL << 53);
    for (const double value : {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1.0), uniform}) {
      values.insert(values.end(), {value, -value});
    }
  }
  for (const double rc : values) ASSERT_EQ(CongruenceText(rc), PictureText(rc, "+ #.####")) << rc;
  // Exactly 0 and exactly -1 have texts of their own, where the picture would give "+ 0" for zero.
  // Values that merely round to 0 or 1 keep the picture's text, so the shortcut must test the
  // value before rounding.
  EXPECT_EQ(CongruenceText(0.0), "0.0000");
  EXPECT_EQ(CongruenceText(-1.0), "- 1.000");
}

}  // namespace
}  // namespace tandelo
