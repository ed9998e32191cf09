/*
 * Runs whole requests through Calculate and checks the texts it returns and the messages it shows
 * on the way. The worked samples cover the figures, the read-back tests cover the input columns
 * that come back with the parsed loadings below them, and the last tests cover which fields are
 * set when a request ends early or skips a step. Result fields are optional: an unset one was not
 * reached, while one holding "" was deliberately emptied. Each test hands Calculate a callback
 * into its own MessageLog, which therefore has to outlive the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"

namespace tandelo {
namespace {

using testing::MessageLog;
using testing::RequestWith;
using testing::WorkedSample;
namespace m = messages;

class WorkedSampleTest : public ::testing::TestWithParam<WorkedSample> {};

TEST_P(WorkedSampleTest, GivesThePublishedResults) {
  const WorkedSample& sample = GetParam();
  MessageLog log;
  const CalculationResult result = Calculate(sample.request, log.show());
  EXPECT_TRUE(log.messages.empty());
  // An unset optional never equals a text, so these comparisons also prove that the field was
  // written.
  EXPECT_EQ(result.rOutFld, sample.rc);
  EXPECT_EQ(result.ChiOutFld, sample.chiSquare);
  EXPECT_EQ(result.pOutFld, sample.p);
  EXPECT_EQ(result.sOutFld, sample.s);
}

// From the second press on, the columns carry the earlier read-back below the user's loadings.
// With Sample1's 5 variables the first five lines must still be the ones that count, whatever
// follows them.
TEST_P(WorkedSampleTest, RepeatsItsResultsOverEarlierReadBacks) {
  CalculationRequest request = GetParam().request;
  MessageLog log;
  for (int press = 0; press < 3; ++press) {
    const CalculationResult result = Calculate(request, log.show());
    EXPECT_EQ(result.rOutFld, GetParam().rc);
    EXPECT_EQ(result.sOutFld, GetParam().s);
    EXPECT_EQ(result.ChiOutFld, GetParam().chiSquare);
    // Valid because the samples run to the end, which sets both columns.
    request.InputFld1 = *result.InputFld1;
    request.InputFld2 = *result.InputFld2;
  }
  EXPECT_TRUE(log.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Samples, WorkedSampleTest, ::testing::ValuesIn(testing::WorkedSamples()),
                         [](const auto& info) { return std::string(info.param.name); });

// The typed lines keep their "\n", while the appended part uses "\r\n" and writes numbers in full:
// ".996" becomes "0.996" and "-.004" becomes "-0.004".
TEST(ReadBack, AppendsTheParsedLoadingsBelowTheUserText) {
  MessageLog log;
  const CalculationResult result = Calculate(testing::WorkedSamples()[0].request, log.show());
  EXPECT_EQ(result.InputFld1,
            ".996\n.007\n.982\n.449\n-.004"
            "\r\n\r\nData as read\r\n0.996\r\n0.007\r\n0.982\r\n0.449\r\n-0.004\r\n");
  EXPECT_EQ(result.InputFld2,
            ".981\n.015\n.963\n.524\n-.022"
            "\r\n\r\nData as read\r\n0.981\r\n0.015\r\n0.963\r\n0.524\r\n-0.022\r\n");
}

struct ReadBackCase {
  const char* name;
  const char* column;
  const char* expected;
  friend void PrintTo(const ReadBackCase& c, std::ostream* os) { *os << c.name; }
};

class ReadBackTest : public ::testing::TestWithParam<ReadBackCase> {};

// Only the first column varies. Each expected text begins with the input itself, unchanged, and
// then adds the heading and three numbers.
TEST_P(ReadBackTest, KeepsTheUserTextByteForByte) {
  const ReadBackCase& c = GetParam();
  MessageLog log;
  const CalculationResult result = Calculate(RequestWith("3", c.column, ".1\n.2\n.3"), log.show());
  EXPECT_EQ(result.InputFld1, c.expected);
}

// A line break, a lone "\r" and a tab all separate loadings. Lines that are empty or not numbers
// read as 0, a decimal comma is accepted, and 1.5 is reported as typed although it exceeds 1. In
// the last row the bytes before ".1" make that line no number, so it reads 0 too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBackTest,
    ::testing::Values(
        ReadBackCase{"TrailingLineBreakGivesTwoEmptyLines", ".1\n.2\n.3\n",
                     ".1\n.2\n.3\n\r\n\r\nData as read\r\n0.1\r\n0.2\r\n0.3\r\n"},
        ReadBackCase{"MixedBreaksAndTabsKept", ".1\r.2\t.3\r\n",
                     ".1\r.2\t.3\r\n\r\n\r\nData as read\r\n0.1\r\n0.2\r\n0.3\r\n"},
        ReadBackCase{"UnclampedAndZeroForWordsAndEmptyLines", "1.5\n\nword",
                     "1.5\n\nword\r\n\r\nData as read\r\n1.5\r\n0\r\n0\r\n"},
        ReadBackCase{"PastedNotations", " .45\n1e-3\n0,25",
                     " .45\n1e-3\n0,25\r\n\r\nData as read\r\n0.45\r\n0.001\r\n0.25\r\n"},
        ReadBackCase{"MinusZeroReadsBackAsZero", "-0\n1\n-1", "-0\n1\n-1\r\n\r\nData as read\r\n0\r\n1\r\n-1\r\n"},
        ReadBackCase{"NonAsciiKept", "\xC2\xB1.1\n.2\n.3",
                     "\xC2\xB1.1\n.2\n.3\r\n\r\nData as read\r\n0\r\n0.2\r\n0.3\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two flags are separate because the chi-square can be skipped while everything else is still
// written.
struct FieldsCase {
  const char* name;
  CalculationRequest request;
  std::vector<std::string_view> messages;
  bool resultsWritten;  // rOutFld, sOutFld and both columns
  bool chiWritten;      // ChiOutFld and pOutFld
  friend void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }
};

class ChangedFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ChangedFieldsTest, WritesOnlyTheFieldsTheCalculationReached) {
  const FieldsCase& c = GetParam();
  MessageLog log;
  const CalculationResult result = Calculate(c.request, log.show());
  // Compares the complete list, so an extra message or a changed order fails as well.
  EXPECT_EQ(log.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
  // These four are set together or not at all. The loop takes pointers so that the optionals are
  // not copied.
  for (const auto* field : {&result.rOutFld, &result.sOutFld, &result.InputFld1, &result.InputFld2}) {
    EXPECT_EQ(field->has_value(), c.resultsWritten);
  }
  EXPECT_EQ(result.ChiOutFld.has_value(), c.chiWritten);
  EXPECT_EQ(result.pOutFld.has_value(), c.chiWritten);
}

// The first three rows end the request and leave every field unset. Four subjects skip just the
// chi-square. In "MessagesInTheirOrder" the column "0\n" has an empty second line, which brings
// the accuracy message in addition to the all-zero one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedFieldsTest,
    ::testing::Values(
        FieldsCase{"EndsAtVariableCount", RequestWith("1", ".5\n.6", ".5\n.6"), {m::kVariablesRange}, false, false},
        FieldsCase{"EndsAtSalience", RequestWith("2", ".5\n.6", ".5\n.6", "100", "100", "1"),
                   {m::kSalienceRange}, false, false},
        FieldsCase{"EndsWithoutData", RequestWith("2", ".5\n.6", ""), {m::kNoDataFactor2}, false, false},
        FieldsCase{"FourSubjectsSkipsTheChiSquare", RequestWith("2", ".5\n.6", ".4\n.6", "4", "100"),
                   {m::kSubjectsTooFew}, true, false},
        FieldsCase{"MessagesInTheirOrder", RequestWith("2", "0\n", "0\n0", "4", "100"),
                   {m::kSubjectsTooFew, m::kAccuracyFactor1, m::kAllZeroFactor1, m::kAllZeroFactor2}, true, false},
        FieldsCase{"AccuracyAndAllZeroDoNotStopIt", RequestWith("2", "0\n0", ".5\n9"),
                   {m::kAccuracyFactor2, m::kAllZeroFactor1}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Identical columns give a chi-square of 0, below the first row of the table, so the p field is
// set to "" rather than left unset.
TEST(Calculate, EmptyPTextEmptiesTheField) {
  MessageLog log;
  const CalculationResult result = Calculate(RequestWith("2", ".5\n.6", ".5\n.6"), log.show());
  EXPECT_EQ(result.ChiOutFld, "0");
  EXPECT_EQ(result.pOutFld, "");
}

}  // namespace
}  // namespace tandelo
