/*
 * Fixes how ParseNumber reads free text: it takes the number at the start, ignores what follows,
 * and gives 0 where no number begins. It returns a bare double, so a caller can't tell a typed
 * zero from a word. One table row makes one test, compared exactly; the sign of zero needs a test
 * apart, because == treats both zeros as equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/parse_number.h"

namespace tandelo {
namespace {

struct ParseCase {
  const char* name;
  const char* text;
  double expected;
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the single test body below once for each row of the table.
class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheLeadingNumber) {
  const ParseCase& c = GetParam();
  const double value = ParseNumber(c.text);
  EXPECT_EQ(value, c.expected) << "text: '" << c.text << "'";
}

// What a number too large for a double reads as.
constexpr double kOverflowed = std::numeric_limits<double>::infinity();

// A comma serves as decimal mark, so "0,45" is 0.45, but not when a full stop comes later: "1,5.2"
// stops at the comma and gives 1. An exponent without digits is left unread, so "3e-" is 3. Too
// large a number becomes infinity with its sign, even when the exponent itself has 14 digits, yet
// "0e999999" stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    ::testing::Values(
        ParseCase{"PlainDecimal", "0.45", 0.45}, ParseCase{"LeadingPoint", ".996", 0.996},
        ParseCase{"NegativeLeadingPoint", "-.004", -0.004}, ParseCase{"PlusSign", "+3", 3.0},
        ParseCase{"TrailingPoint", "5.", 5.0}, ParseCase{"Whole", "100", 100.0},
        ParseCase{"StopsAtSecondPoint", "1.2.3", 1.2}, ParseCase{"StopsAtLetters", "0.5abc", 0.5},
        ParseCase{"StopsAtInnerBlank", "0.5 0.6", 0.5}, ParseCase{"Empty", "", 0.0},
        ParseCase{"Word", "abc", 0.0}, ParseCase{"LonePoint", ".", 0.0}, ParseCase{"LoneSign", "-", 0.0},
        ParseCase{"SignThenBlank", "- 3", 0.0}, ParseCase{"DoubleSign", "--3", 0.0},
        ParseCase{"LeadingBlanks", "   .45", 0.45}, ParseCase{"LeadingTab", "\t.45", 0.45},
        ParseCase{"ExponentNegative", "1e-3", 0.001}, ParseCase{"ExponentUpper", "2.5E2", 250.0},
        ParseCase{"ExponentPlus", "1e+2", 100.0}, ParseCase{"ExponentWithoutDigits", "3e", 3.0},
        ParseCase{"ExponentSignWithoutDigits", "3e-", 3.0}, ParseCase{"DecimalComma", "0,45", 0.45},
        ParseCase{"NegativeDecimalComma", "-,5", -0.5}, ParseCase{"CommaWithoutDigitsAfter", "3,", 3.0},
        ParseCase{"CommaThenFullStop", "1,5.2", 1.0}, ParseCase{"FullStopThenComma", "1.5,2", 1.5},
        ParseCase{"CommaExponent", "1,5e1", 15.0}, ParseCase{"NotInfinity", "inf", 0.0},
        ParseCase{"NotNaN", "nan", 0.0}, ParseCase{"NotHex", "0x10", 0.0},
        ParseCase{"Overflow", "1e999", kOverflowed}, ParseCase{"NegativeOverflow", "-1e999", -kOverflowed},
        ParseCase{"LongOverflow", "9999e99999999999999", kOverflowed}, ParseCase{"Underflow", "1e-999", 0.0},
        ParseCase{"ZeroWithHugeExponent", "0e999999", 0.0},
        ParseCase{"TwentyDigits", "99999999999999999999", 1e20}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ParseNumber, MinusZeroIsZero) {
  // Equal to zero, and the minus sign read like any other: negative zero.
  const double value = ParseNumber("-0");
  EXPECT_EQ(value, 0.0);
  // The comparison above passes for both zeros; only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(value));
}

}  // namespace
}  // namespace tandelo
