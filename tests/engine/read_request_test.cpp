/*
 * Checks how ReadRequest turns the typed texts of a calculation request into numbers and which
 * messages it shows on the way. Some failed checks end the calculation, and the result is then
 * empty; others only show a message, and reading goes on to the next check. The tables state for
 * each request the messages in order and whether it ends. The separate tests at the end look into
 * the parsed values, which the tables do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"

namespace tandelo {
namespace {

using testing::MessageLog;
using testing::RequestWith;
namespace m = messages;

// RequestWith takes the variable count, the two loading texts, the two sample sizes and the
// cutoff, in that order. Arguments left out take defaults that pass their checks, so a row shows
// just what it is about.
struct RequestCase {
  const char* name;
  CalculationRequest request;
  std::vector<std::string_view> messages;  // in the order shown
  bool ends;                               // a check ends the calculation
  friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
};

class ReadRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ReadRequestTest, ShowsTheMessagesInOrderAndEndsOnlyWhereItMust) {
  const RequestCase& c = GetParam();
  MessageLog log;
  const auto parsed = ReadRequest(c.request, log.show());
  EXPECT_EQ(log.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
  // A message alone does not mean the end, so the presence of a result is checked apart from the
  // messages.
  EXPECT_EQ(!parsed.has_value(), c.ends);
}

// Two valid loadings: enough for a count of 2, one line short for a count of 3.
const std::string kTwo = ".5\n.6";

// Fractions are cut off, so "2.9" counts as 2. A number beyond 64 bits must be refused and not
// wrap round to an accepted count. In the last row the loadings, sizes and cutoff are bad as well,
// yet only the first message appears.
INSTANTIATE_TEST_SUITE_P(
    VariableCount, ReadRequestTest,
    ::testing::Values(
        RequestCase{"One", RequestWith("1", kTwo, kTwo), {m::kVariablesRange}, true},
        RequestCase{"Hundred", RequestWith("100", kTwo, kTwo), {m::kVariablesRange}, true},
        RequestCase{"Empty", RequestWith("", kTwo, kTwo), {m::kVariablesRange}, true},
        RequestCase{"Negative", RequestWith("-5", kTwo, kTwo), {m::kVariablesRange}, true},
        RequestCase{"BeyondSixtyFourBits", RequestWith("1e30", kTwo, kTwo), {m::kVariablesRange}, true},
        RequestCase{"Two", RequestWith("2", kTwo, kTwo), {}, false},
        RequestCase{"TwoPointNineIsTwo", RequestWith("2.9", kTwo, kTwo), {}, false},
        RequestCase{"HidesEveryLaterCheck", RequestWith("0", "", "", "1", "1", "5"), {m::kVariablesRange}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Five is the least size that passes, and "4.9" is cut to 4. One small sample is enough for the
// message, which never ends the calculation in this table. "1e19" exceeds a signed 64-bit integer
// and is reported as too few.
INSTANTIATE_TEST_SUITE_P(
    SampleSizes, ReadRequestTest,
    ::testing::Values(
        RequestCase{"FourAndHundred", RequestWith("2", kTwo, kTwo, "4", "100"), {m::kSubjectsTooFew}, false},
        RequestCase{"HundredAndFour", RequestWith("2", kTwo, kTwo, "100", "4"), {m::kSubjectsTooFew}, false},
        RequestCase{"EmptyReadsAsZero", RequestWith("2", kTwo, kTwo, "", "100"), {m::kSubjectsTooFew}, false},
        RequestCase{"FourPointNineIsFour", RequestWith("2", kTwo, kTwo, "4.9", "100"), {m::kSubjectsTooFew}, false},
        RequestCase{"BeyondSixtyFourBits", RequestWith("2", kTwo, kTwo, "1e19", "100"), {m::kSubjectsTooFew}, false},
        RequestCase{"FiveAndFive", RequestWith("2", kTwo, kTwo, "5", "5"), {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit .9999 itself passes and 0.99991 does not. The sign is ignored, so -1 is refused like
// 1. A sample size message shown earlier does not keep this check from running.
INSTANTIATE_TEST_SUITE_P(
    Salience, ReadRequestTest,
    ::testing::Values(
        RequestCase{"One", RequestWith("2", kTwo, kTwo, "100", "100", "1"), {m::kSalienceRange}, true},
        RequestCase{"OnePointZero", RequestWith("2", kTwo, kTwo, "100", "100", "1.0"), {m::kSalienceRange}, true},
        RequestCase{"JustAbove", RequestWith("2", kTwo, kTwo, "100", "100", "0.99991"), {m::kSalienceRange}, true},
        RequestCase{"Limit", RequestWith("2", kTwo, kTwo, "100", "100", ".9999"), {}, false},
        RequestCase{"Empty", RequestWith("2", kTwo, kTwo, "100", "100", ""), {}, false},
        RequestCase{"NegativeMinusOne", RequestWith("2", kTwo, kTwo, "100", "100", "-1"), {m::kSalienceRange}, true},
        RequestCase{"AfterSampleSize", RequestWith("2", kTwo, kTwo, "3", "100", "5"),
                    {m::kSubjectsTooFew, m::kSalienceRange}, true}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    LoadingTexts, ReadRequestTest,
    ::testing::Values(
        RequestCase{"BothEmpty", RequestWith("2", "", ""), {m::kNoDataFactor1}, true},
        RequestCase{"SecondEmpty", RequestWith("2", kTwo, ""), {m::kNoDataFactor2}, true},
        RequestCase{"AfterSampleSize", RequestWith("2", "", kTwo, "0", "0"), {m::kSubjectsTooFew, m::kNoDataFactor1}, true},
        RequestCase{"OnlyLineBreaksPassThenFail", RequestWith("2", "\n\n", kTwo), {m::kAccuracyFactor1}, false},
        RequestCase{"BlankPieceIsEmpty", RequestWith("2", ".5\n  ", kTwo), {m::kAccuracyFactor1}, false},
        RequestCase{"FewerLinesThanVariables", RequestWith("3", kTwo, ".1\n.2\n.3"), {m::kAccuracyFactor1}, false},
        RequestCase{"MoreLinesThanVariables", RequestWith("2", ".5\n.6\n.7\nfoo", kTwo), {}, false},
        RequestCase{"TrailingLineBreak", RequestWith("2", ".5\n.6\n", ".5\r\n.6\r\n"), {}, false},
        RequestCase{"AboveOneOnceOnly", RequestWith("3", "1.5\n2\n.1", ".1\n.2\n.3"), {m::kAccuracyFactor1}, false},
        RequestCase{"ExactlyOneAndMinusOnePass", RequestWith("2", "1\n-1", "-1\n1"), {}, false},
        RequestCase{"BelowMinusOne", RequestWith("2", ".5\n.6", "-1.0001\n.6"), {m::kAccuracyFactor2}, false},
        RequestCase{"WordReadsAsZeroSilently", RequestWith("2", "abc\n.6", kTwo), {}, false},
        RequestCase{"Factor2FirstWhenItsLineComesFirst", RequestWith("3", ".1\n.2\n9", "9\n.2\n.3"),
                    {m::kAccuracyFactor2, m::kAccuracyFactor1}, false},
        RequestCase{"Factor1FirstOnTheSameLine", RequestWith("2", "9\n.2", "9\n.2"),
                    {m::kAccuracyFactor1, m::kAccuracyFactor2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadRequest, CutsAtEveryKindOfLineBreakAndAtTabs) {
  MessageLog log;
  const auto parsed =
      ReadRequest(RequestWith("6", ".1\r\n.2\r.3\n.4\t.5\n\n", ".1\n.2\n.3\n.4\n.5\n.6"), log.show());
  // Must stop the test on failure, since the lines below dereference the optional.
  ASSERT_TRUE(parsed);
  // \r\n has to count as one break: taken as two, it would put an empty piece after .1 and shift
  // the later values.
  const std::vector<double> expected = {.1, .2, .3, .4, .5, 0.0};
  EXPECT_EQ(std::vector<double>(parsed->loadings1.begin(), parsed->loadings1.begin() + 6), expected);
  // The sixth piece is the empty line between the two final line feeds.
  EXPECT_EQ(log.messages, std::vector<std::string>{std::string(m::kAccuracyFactor1)});
}

TEST(ReadRequest, KeepsValuesOfLinesThatFailTheCheck) {
  MessageLog log;
  // 1.5 is out of range and the second line is empty, so the check fails, but the values are kept
  // as read: 1.5, 0 and 0. The cutoff "-.3" is stored without its sign.
  const auto parsed = ReadRequest(RequestWith("3", "1.5\n\nword", ".1\n.2\n.3", "100", "100", "-.3"), log.show());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->loadings1[0], 1.5);
  EXPECT_EQ(parsed->loadings1[1], 0.0);
  EXPECT_EQ(parsed->loadings1[2], 0.0);
  EXPECT_TRUE(parsed->accuracyFailed);
  EXPECT_EQ(parsed->cutoff, 0.3);
  EXPECT_EQ(parsed->subjects1, 100);
}

TEST(ReadRequest, LeavesTheMarkerEmptyWhenEveryLinePasses) {
  MessageLog log;
  const auto parsed = ReadRequest(RequestWith("2", kTwo, kTwo), log.show());
  ASSERT_TRUE(parsed);
  EXPECT_FALSE(parsed->accuracyFailed);
  EXPECT_EQ(parsed->variableCount, 2);
}

}  // namespace
}  // namespace tandelo
