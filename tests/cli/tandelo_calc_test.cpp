// tandelo-calc seen from outside: what it prints and how it exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/messages.h"
#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"

namespace tandelo::test {
namespace {

using nlohmann::json;
namespace msg = tandelo::messages;

// Status 0 covers any run that gets through, with or without messages.
// SmallSampleLeavesChiSquareUnchanged prints one and still exits with 0. Status 1 means that a
// check stopped the run before a field changed.
constexpr int kRanToEnd = 0;
constexpr int kCheckEnded = 1;

// These are the JSON keys of the report. The four results are compared by value, while the outcome
// tests ask of the two columns only whether they are null.
const char* const kResultFields[] = {"rOutFld", "ChiOutFld", "pOutFld", "sOutFld"};
const char* const kColumnFields[] = {"InputFld1", "InputFld2"};

// Extraction skips any run of spaces, tabs and line breaks, so leading and trailing blanks yield
// no empty words, and a blank text yields an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The break also follows the last line, so {"a", "b"} with LF becomes "a\nb\n", and an empty list
// becomes an empty text.
std::string Lines(const std::vector<std::string>& lines, const std::string& lineBreak) {
  std::string text;
  for (const std::string& line : lines) text += line + lineBreak;
  return text;
}

// What the calculation appends below a column: the heading and one CR LF line per loading.
std::string WithReadBack(const std::string& columnText, const std::string& readLoadings) {
  // The column goes in untouched and the two CR LF pairs come on top of its own last break. A
  // column ".5\n" read as "0.5" becomes ".5\n\r\n\r\nData as read\r\n0.5\r\n".
  return columnText + "\r\n\r\nData as read\r\n" + Lines(Words(readLoadings), "\r\n");
}

// The plain table, as a person reads it.
std::string Table(const std::string& rc, const std::string& chi, const std::string& p,
                  const std::string& s) {
  // Each label is padded to 12 characters so that the values line up. The tests compare the whole
  // output, so a change of padding in the program has to be made here too.
  return "rc          " + rc + "\nchi-square  " + chi + "\np <=        " + p +
         "\ns           " + s + "\n";
}

// Turns a JSON field into the word the plain table shows. Null (the run left the field alone) and
// an empty string (the run set it to nothing) are different outcomes and need different words. A
// field that is neither null nor a string makes get throw, which fails the test.
std::string PlainText(const json& field) {
  if (field.is_null()) return "unchanged";
  const std::string text = field.get<std::string>();
  return text.empty() ? "(empty)" : text;
}

// ---------------------------------------------------------------------------------------------
// The four worked samples, loadings typed one per line.

struct WorkedSample {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // The counts and the salience are kept as text because they go onto the command line exactly as
  // written here, ".30" included.
  const char* variables;
  const char* subjects1;
  const char* subjects2;
  const char* salience;
  const char* factor1;      // as typed
  const char* factor2;
  const char* readBack1;    // as read back
  const char* readBack2;
  // Results are expected as display text, not as numbers, so sign, spacing and the number of
  // decimals are all part of the comparison, as in "+ .9985".
  const char* rc;
  const char* chiSquare;
  const char* p;
  const char* s;
};

// GoogleTest finds this overload through the type's namespace and prints the case by name in a
// failure, instead of dumping the bytes of the struct.
void PrintTo(const WorkedSample& c, std::ostream* out) { *out << c.name; }

// Each column holds as many loadings as the variable count says, for example 11 in Sample3. The
// read-back lines hold the same numbers in the program's own notation: a zero goes before the
// point and trailing zeros are dropped, so ".70" comes back as "0.7" and "-.090" as "-0.09".
const WorkedSample kWorkedSamples[] = {
    {"Sample1", "5", "100", "100", ".30",
     ".996 .007 .982 .449 -.004",
     ".981 .015 .963 .524 -.022",
     "0.996 0.007 0.982 0.449 -0.004",
     "0.981 0.015 0.963 0.524 -0.022",
     "+ .9985", "7.335", ".01", "1.000"},
    {"Sample2", "13", "100", "100", ".30",
     "-.089 .004 -.090 .090 .801 .809 .901 .591 .919 .164 .077 -.177 -.061",
     ".248 .089 -.011 .121 .324 .214 .243 .291 .198 .757 .651 .703 .619",
     "-0.089 0.004 -0.09 0.09 0.801 0.809 0.901 0.591 0.919 0.164 0.077 -0.177 -0.061",
     "0.248 0.089 -0.011 0.121 0.324 0.214 0.243 0.291 0.198 0.757 0.651 0.703 0.619",
     "+ .3613", "29.83", ".001", "0.200"},
    {"Sample3", "11", "128", "97", ".40",
     ".83 .68 .65 .70 .73 .48 .42 .48 .53 .61 .42",
     ".79 .65 .74 .70 .79 .59 .59 .63 .55 .50 .37",
     "0.83 0.68 0.65 0.7 0.73 0.48 0.42 0.48 0.53 0.61 0.42",
     "0.79 0.65 0.74 0.7 0.79 0.59 0.59 0.63 0.55 0.5 0.37",
     "+ .9904", "1.082", ".50", "0.952"},
    {"Sample4", "13", "1940", "1460", ".30",
     ".60 .67 .47 .67 .65 .64 .55 .37 .75 .49 .79 .78 .79",
     ".61 .69 .49 .71 .63 .64 .58 .31 .75 .52 .78 .78 .77",
     "0.6 0.67 0.47 0.67 0.65 0.64 0.55 0.37 0.75 0.49 0.79 0.78 0.79",
     "0.61 0.69 0.49 0.71 0.63 0.64 0.58 0.31 0.75 0.52 0.78 0.78 0.77",
     "+ .9992", "1.328", ".25", "1.000"},
};

// Turns a sample into two files and a command line. Both tests below go through Run, so they
// differ only in the extra options and in what they read from the result.
class WorkedSampleTest : public testing::TestWithParam<WorkedSample> {
 protected:
  // Typed columns end their lines in LF, while the read-back the program appends uses CR LF. The
  // expected fields therefore mix both kinds of break.
  std::string Column(const char* loadings) const { return Lines(Words(loadings), "\n"); }

  // The column files are written while the argument list is being built, so they exist before the
  // program starts. The extra options go last.
  CalcRun Run(std::vector<std::string> extra) const {
    const WorkedSample& sample = GetParam();
    std::vector<std::string> arguments{
        "--variables", sample.variables, "--subjects1", sample.subjects1,
        "--subjects2", sample.subjects2, "--salience",  sample.salience,
        "--factor1",   scratch_.Write("factor1.txt", Column(sample.factor1)),
        "--factor2",   scratch_.Write("factor2.txt", Column(sample.factor2))};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunCalc(arguments);
  }

  // GoogleTest builds a new fixture for every test, so each test has its own directory object and
  // the fixed file names need not differ between tests.
  ScratchDirectory scratch_;
};

// Standard error must be empty as well: a message on a sample that should run without one is a
// failure even if the four results are right.
TEST_P(WorkedSampleTest, PlainTableShowsTheFourResults) {
  const WorkedSample& sample = GetParam();
  const CalcRun run = Run({});
  EXPECT_EQ(run.exitStatus, kRanToEnd);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.standardOutput, Table(sample.rc, sample.chiSquare, sample.p, sample.s));
}

// The fields are compared as one object, so a field too many or too few fails the test just as a
// wrong value does.
TEST_P(WorkedSampleTest, JsonHoldsResultsAndReadBack) {
  const WorkedSample& sample = GetParam();
  const CalcRun run = Run({"--json"});
  EXPECT_EQ(run.exitStatus, kRanToEnd);
  EXPECT_EQ(run.standardError, "");
  const json report = ParseJson(run);
  // The key has to hold an empty array. A null, or an object, would not compare equal.
  EXPECT_EQ(report["messages"], json::array());
  EXPECT_EQ(report["ended"], true);
  // nlohmann::json makes an object of a braced list when each element is a pair that starts with a
  // string. An entry of another shape would turn the whole list into an array.
  const json expectedFields = {
      {"rOutFld", sample.rc},
      {"ChiOutFld", sample.chiSquare},
      {"pOutFld", sample.p},
      {"sOutFld", sample.s},
      {"InputFld1", WithReadBack(Column(sample.factor1), sample.readBack1)},
      {"InputFld2", WithReadBack(Column(sample.factor2), sample.readBack2)},
  };
  EXPECT_EQ(report["fields"], expectedFields);
}

INSTANTIATE_TEST_SUITE_P(WorkedSamples, WorkedSampleTest, testing::ValuesIn(kWorkedSamples),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Messages, which fields change, and the exit status.

struct OutcomeCase {
  // As with the samples, this ends the test's name and must stay unique and free of punctuation.
  const char* name;
  std::vector<std::string> options;  // besides the two columns
  const char* factor1;
  const char* factor2;
  // In the order the program gives them. The JSON test compares the list and the plain test the
  // text joined from it, so a swapped pair fails both.
  std::vector<std::string_view> messages;
  int exitStatus;
  // Null stands for a field the run left unchanged, which is not the same as a field set to "".
  const char* resultFields;  // rOutFld, ChiOutFld, pOutFld, sOutFld as a JSON object
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

// Sample1's loadings again, already broken into lines, because the outcome cases write their
// column texts to the files without any conversion.
const char* const kSample1Factor1 = ".996\n.007\n.982\n.449\n-.004\n";
const char* const kSample1Factor2 = ".981\n.015\n.963\n.524\n-.022\n";
// Must stay above kOutcomeCases, which copies it: both are filled at start-up, in the order in
// which they are defined in the file.
const std::vector<std::string> kSample1Counts = {"--variables", "5", "--subjects1", "100",
                                                 "--subjects2", "100", "--salience", ".30"};
const char* const kAllUnchanged =
    R"({"rOutFld": null, "ChiOutFld": null, "pOutFld": null, "sOutFld": null})";

// A message alone does not end a run. Four subjects leave chi-square and p null but still give rc
// and s, whereas a salience of 1 after the same message ends with nothing changed. In the two
// salience cases rc, chi-square and p agree and only s moves, from 1.000 to 0.000, because the
// cut-off decides whether .05 and -.05 count. Their rc is .2475 / .2525 = .9802: the sum of
// products over the root of the product of the two sums of squares.
const OutcomeCase kOutcomeCases[] = {
    {"VariableCountOfOneEnds", {"--variables", "1"}, kSample1Factor1, kSample1Factor2,
     {msg::kVariablesRange}, kCheckEnded, kAllUnchanged},
    {"CountsDefaultToEmptySoTheVariableCheckEnds", {}, kSample1Factor1, kSample1Factor2,
     {msg::kVariablesRange}, kCheckEnded, kAllUnchanged},
    {"SmallSampleThenBadSalienceEnds",
     {"--variables", "5", "--subjects1", "4", "--subjects2", "100", "--salience", "1"},
     kSample1Factor1, kSample1Factor2, {msg::kSubjectsTooFew, msg::kSalienceRange}, kCheckEnded,
     kAllUnchanged},
    {"EmptyFactor1FileEnds", kSample1Counts, "", kSample1Factor2, {msg::kNoDataFactor1},
     kCheckEnded, kAllUnchanged},
    {"SmallSampleLeavesChiSquareUnchanged",
     {"--variables", "5", "--subjects1", "4", "--subjects2", "100", "--salience", ".30"},
     kSample1Factor1, kSample1Factor2, {msg::kSubjectsTooFew}, kRanToEnd,
     R"({"rOutFld": "+ .9985", "ChiOutFld": null, "pOutFld": null, "sOutFld": "1.000"})"},
    {"LoadingAboveOneRunsToTheEndWithError", kSample1Counts, ".996\n1.5\n.982\n.449\n-.004\n",
     kSample1Factor2, {msg::kAccuracyFactor1}, kRanToEnd,
     R"({"rOutFld": " error", "ChiOutFld": "74.513", "pOutFld": ".001", "sOutFld": "0.857"})"},
    {"AllZeroColumnsRunToTheEnd",
     {"--variables", "2", "--subjects1", "100", "--subjects2", "100"}, "0\n0\n", "0\n0\n",
     {msg::kAllZeroFactor1, msg::kAllZeroFactor2}, kRanToEnd,
     R"({"rOutFld": "0.0000", "ChiOutFld": "0", "pOutFld": "", "sOutFld": "undefined"})"},
    // .05 is hyperplane under the default cut-off of .10, salient under an empty salience text.
    {"SalienceDefaultsToPointTen",
     {"--variables", "2", "--subjects1", "100", "--subjects2", "100"}, ".05\n.5\n", "-.05\n.5\n",
     {}, kRanToEnd,
     R"({"rOutFld": "+ .9802", "ChiOutFld": ".243", "pOutFld": ".75", "sOutFld": "1.000"})"},
    {"EmptySalienceTextIsACutOffOfZero",
     {"--variables", "2", "--subjects1", "100", "--subjects2", "100", "--salience="},
     ".05\n.5\n", "-.05\n.5\n", {}, kRanToEnd,
     R"({"rOutFld": "+ .9802", "ChiOutFld": ".243", "pOutFld": ".75", "sOutFld": "0.000"})"},
    {"NegativeOptionValuesAreTexts",
     {"--variables", "5", "--subjects1", "-100", "--subjects2", "100", "--salience", "-.3"},
     kSample1Factor1, kSample1Factor2, {msg::kSubjectsTooFew}, kRanToEnd,
     R"({"rOutFld": "+ .9985", "ChiOutFld": null, "pOutFld": null, "sOutFld": "1.000"})"},
};

class OutcomeTest : public testing::TestWithParam<OutcomeCase> {
 protected:
  // Writes both columns and runs the case in one mode. A second call in the same test writes the
  // same contents to the same names again.
  CalcRun Run(const std::string& mode) const {
    const OutcomeCase& c = GetParam();
    std::vector<std::string> arguments = c.options;
    // The factor options are added here for every case, so a case must not bring its own.
    arguments.insert(arguments.end(),
                     {"--factor1", scratch_.Write("factor1.txt", c.factor1), "--factor2",
                      scratch_.Write("factor2.txt", c.factor2)});
    // An empty mode means plain output. Passing it on would hand the program an empty string as an
    // extra argument.
    if (!mode.empty()) arguments.push_back(mode);
    return RunCalc(arguments);
  }

  ScratchDirectory scratch_;
};

// The JSON side of each case: messages, the ended flag and the exit status must all tell the same
// story, with nothing on standard error.
TEST_P(OutcomeTest, JsonReportsMessagesInOrderAndChangedFields) {
  const OutcomeCase& c = GetParam();
  const CalcRun run = Run("--json");
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.standardError, "") << "messages belong in the JSON only";
  const json report = ParseJson(run);
  // The views are copied into strings first, so that both sides are JSON arrays of strings and
  // compare element by element.
  EXPECT_EQ(report["messages"], json(std::vector<std::string>(c.messages.begin(), c.messages.end())));
  EXPECT_EQ(report["ended"], c.exitStatus == kRanToEnd);
  const json expected = json::parse(c.resultFields);
  // Null equals null here, so an unchanged field is checked by the same comparison as a value.
  for (const char* field : kResultFields) EXPECT_EQ(report["fields"][field], expected[field]) << field;
  // The column texts change exactly when the run gets to the end. Their contents are left to the
  // sample and read-back tests.
  for (const char* field : kColumnFields) {
    EXPECT_EQ(report["fields"][field].is_null(), c.exitStatus != kRanToEnd) << field;
  }
}

// Takes the expected table from a JSON run of the same case, so this test shows that the two modes
// agree. Whether the values themselves are right is settled by the test above.
TEST_P(OutcomeTest, PlainShowsMessagesOnStandardErrorAndTheSameResults) {
  const OutcomeCase& c = GetParam();
  const json fields = ParseJson(Run("--json"))["fields"];
  const CalcRun run = Run("");
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  std::string expectedMessages;
  // Plain mode puts each message on a line of its own. A case without messages expects an empty
  // standard error.
  for (std::string_view message : c.messages) expectedMessages += std::string(message) + "\n";
  EXPECT_EQ(run.standardError, expectedMessages);
  // PlainText matters most for AllZeroColumnsRunToTheEnd, where p is an empty string and the table
  // has to read "(empty)".
  EXPECT_EQ(run.standardOutput,
            Table(PlainText(fields["rOutFld"]), PlainText(fields["ChiOutFld"]),
                  PlainText(fields["pOutFld"]), PlainText(fields["sOutFld"])));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OutcomeTest, testing::ValuesIn(kOutcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Column texts: bytes in, bytes out.

const std::vector<std::string> kThreeVariables = {"--variables", "3", "--subjects1", "100",
                                                  "--subjects2", "100"};

TEST(ReadBack, KeepsTheUserTextByteForByte) {
  const ScratchDirectory scratch;
  // Mixed line breaks, no final break, a tab, and notes beyond the variables in UTF-8.
  const std::string factor1 = ".5\r\n.25\r.125\n";
  // Only the first three numbers are loadings, and the blank line and the note below them must
  // come back as they are. Take care when editing the note: a hex escape runs on through any hex
  // digits that follow it, and here the backslash of the tab ends it.
  const std::string factor2 = ".5\r\n.25\t.125\r\n\r\nNotiz: Faktorladungen \xC3\xBC\tok";
  std::vector<std::string> arguments = kThreeVariables;
  // The second column is named "-" and comes from standard input, so one run covers both ways of
  // getting a text in.
  arguments.insert(arguments.end(),
                   {"--factor1", scratch.Write("f1", factor1), "--factor2", "-", "--read-back"});

  const CalcRun plain = RunCalc(arguments, factor2);
  EXPECT_EQ(plain.exitStatus, kRanToEnd);
  const std::string expected1 = WithReadBack(factor1, "0.5 0.25 0.125");
  const std::string expected2 = WithReadBack(factor2, "0.5 0.25 0.125");
  // No break is written between the columns, since the read-back of the first already ends in CR
  // LF. The leading line break sets the columns off from the table.
  const std::string columns =
      "\nFactor 1 column:\n" + expected1 + "Factor 2 column:\n" + expected2;
  // Must stop the test rather than just note the failure: the subtraction below is unsigned and
  // would wrap round on a shorter output, and substr would then throw.
  ASSERT_GE(plain.standardOutput.size(), columns.size());
  EXPECT_EQ(plain.standardOutput.substr(plain.standardOutput.size() - columns.size()), columns);

  arguments.push_back("--json");
  // This variable hides the json type for the rest of the test, which is why the report on the
  // next line is declared with auto.
  const CalcRun json = RunCalc(arguments, factor2);
  const auto report = ParseJson(json);
  EXPECT_EQ(report["fields"]["InputFld1"], expected1);
  EXPECT_EQ(report["fields"]["InputFld2"], expected2);
  // Escaped, not raw: the only control characters are the line breaks of the layout.
  EXPECT_EQ(json.standardOutput.find_first_of("\r\t"), std::string::npos);
  // The raw string is four characters, two backslashes and two letters, which is how JSON writes a
  // CR LF inside a string.
  EXPECT_NE(json.standardOutput.find(R"(\r\n)"), std::string::npos);
}

// Asking for the read-back does not force it. When a check ends the run, plain mode puts
// "unchanged" on the heading's own line instead of a column below it.
TEST(ReadBack, ColumnsStayUnchangedWhenACheckEnds) {
  const ScratchDirectory scratch;
  const CalcRun run = RunCalc({"--variables", "100", "--read-back", "--factor1",
                               scratch.Write("f1", ".5\n.5\n"), "--factor2",
                               scratch.Write("f2", ".5\n.5\n")});
  EXPECT_EQ(run.exitStatus, kCheckEnded);
  EXPECT_EQ(run.standardOutput, Table("unchanged", "unchanged", "unchanged", "unchanged") +
                                    "\nFactor 1 column: unchanged\nFactor 2 column: unchanged\n");
}

struct InvalidUtf8Case {
  const char* name;
  // Raw bytes that are not valid UTF-8. Nothing may convert them before they reach the file.
  std::string factor1;
};

void PrintTo(const InvalidUtf8Case& c, std::ostream* out) { *out << c.name; }

class InvalidUtf8Test : public testing::TestWithParam<InvalidUtf8Case> {};

// Bad bytes must neither stop the calculation nor break the JSON. The second column is valid, so
// only the first can bring in a replacement character.
TEST_P(InvalidUtf8Test, JsonStaysValidWithReplacementCharacters) {
  const ScratchDirectory scratch;
  std::vector<std::string> arguments = kThreeVariables;
  arguments.insert(arguments.end(), {"--json", "--factor1", scratch.Write("f1", GetParam().factor1),
                                     "--factor2", scratch.Write("f2", ".5\n.25\n.125\n")});
  const CalcRun run = RunCalc(arguments);
  EXPECT_EQ(run.exitStatus, kRanToEnd);
  const json report = ParseJson(run);
  const std::string column = report["fields"]["InputFld1"].get<std::string>();
  EXPECT_NE(column.find("\xEF\xBF\xBD"), std::string::npos) << "U+FFFD in place of the bad bytes";
  // In CutSequenceAtTheEnd the lone lead byte stands right before the appended text, and the
  // heading must still come through whole.
  EXPECT_NE(column.find("Data as read\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, InvalidUtf8Test,
    testing::Values(InvalidUtf8Case{"StrayBytesInALoadingLine", ".5\n\xFF\xFE\n.125\n"},
                    InvalidUtf8Case{"Latin1NoteBelowTheData", ".5\n.25\n.125\nM\xFCller\n"},
                    InvalidUtf8Case{"CutSequenceAtTheEnd", ".5\n.25\n.125\n\xC3"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Usage errors: one line naming the problem, nothing on standard output.

struct UsageCase {
  const char* name;
  std::vector<std::string> arguments;  // "F1", "F2" and "DIR" stand for files of the test
  // Goes through the same substitution as the arguments, so "DIR" here is looked for as the real
  // path.
  const char* named;                   // what the message must name
};

void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

// The expected '-' keeps its quotes because a bare dash would also match inside any option name.
// The compare case shows that an option can be known and still be refused together with that
// command.
const UsageCase kUsageCases[] = {
    {"UnknownOption", {"--bogus", "--factor1", "F1", "--factor2", "F2"}, "--bogus"},
    {"StrayArgument", {"stray", "--factor1", "F1", "--factor2", "F2"}, "stray"},
    {"OptionWithoutValue", {"--factor1", "F1", "--factor2", "F2", "--variables"}, "--variables"},
    {"MissingFile", {"--factor1", "DIR/absent.txt", "--factor2", "F2"}, "absent.txt"},
    {"DirectoryAsFile", {"--factor1", "F1", "--factor2", "DIR"}, "DIR"},
    {"StandardInputTwice", {"--factor1", "-", "--factor2", "-"}, "'-'"},
    {"MissingFactor1", {"--variables", "5", "--factor2", "F2"}, "--factor1"},
    {"MissingFactor2", {"--factor1", "F1"}, "--factor2"},
    {"SinglePairOptionWithCompare", {"--json", "compare", "F1", "F2"}, "--json"},
};

class UsageErrorTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, ExitsWithTwoAndOneLineOnStandardError) {
  const ScratchDirectory scratch;
  const std::string directory = scratch.path().string();
  // Swaps a placeholder for a real path and writes the file at that moment. F1 and F2 must match
  // the whole argument, whereas DIR is replaced as a prefix, so "DIR/absent.txt" becomes a path in
  // an existing directory to a file nobody wrote.
  const auto substitute = [&](std::string text) {
    if (text == "F1") return scratch.Write("f1", kSample1Factor1);
    if (text == "F2") return scratch.Write("f2", kSample1Factor2);
    if (text.starts_with("DIR")) text.replace(0, 3, directory);
    return text;
  };
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments) arguments.push_back(substitute(argument));

  // Standard input holds a good column, so StandardInputTwice can only fail because "-" is used
  // twice, not for want of data.
  const CalcRun run = RunCalc(arguments, kSample1Factor1);
  EXPECT_EQ(run.exitStatus, kUsageError);
  EXPECT_EQ(run.standardOutput, "");
  // One line break in all, and, by the next check, at the very end: together they allow a single
  // complete line and nothing after it.
  EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1);
  EXPECT_TRUE(run.standardError.ends_with("\n"));
  EXPECT_NE(run.standardError.find(substitute(GetParam().named)), std::string::npos)
      << run.standardError;
}

INSTANTIATE_TEST_SUITE_P(UsageErrors, UsageErrorTest, testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramInformation, VersionPrintsThreePointZero) {
  const CalcRun run = RunCalc({"--version"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, "3.0\n");
  EXPECT_EQ(run.standardError, "");
}

TEST(ProgramInformation, HelpListsOptionsAndExitStatuses) {
  const CalcRun run = RunCalc({"--help"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardError, "");
  // Only the presence of these words is checked, so the help text can be reworded freely as long
  // as they stay in it.
  for (const char* text : {"--factor1", "--factor2", "--json", "--read-back", "--salience",
                           "Exit status"}) {
    EXPECT_NE(run.standardOutput.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace tandelo::test
