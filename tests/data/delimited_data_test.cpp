// Raw data from delimited text: numbers, missing cells and text columns, the separators and
// decimal marks of spreadsheets and R, and the faults told with their places.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "tests/data/refusal.h"

namespace tandelo::data {
namespace {

using testing_support::RefusalOf;

// A numeric column's values with NaN written as "NA", so that whole columns compare at once.
std::vector<std::string> ValueTexts(const DataColumn& column) {
  // NaN is unequal even to itself, so comparing the doubles directly would fail on any missing
  // cell. std::to_string writes six decimals, which turns 2.5 into "2.500000" and -1e-3 into
  // "-0.001000".
  std::vector<std::string> texts;
  for (const double value : column.values) texts.push_back(std::isnan(value) ? "NA" : std::to_string(value));
  return texts;
}

TEST(DelimitedData, ReadsNumbersMissingCellsAndATextColumn) {
  const DataTable table = ReadDelimitedData(
      "id,score,city\n"
      "1, 2.5 ,Lyon\n"
      "2,NA,\n"
      "3,.,NA\n"
      "4,,Oslo\n"
      "5,-1e-3,.\n",
      "survey.csv");
  EXPECT_EQ(table.source, "survey.csv");
  EXPECT_EQ(table.caseCount, 5U);
  ASSERT_EQ(table.columns.size(), 3U);
  EXPECT_EQ(table.columns[0].name, "id");
  EXPECT_EQ(table.columns[0].values, (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ValueTexts(table.columns[1]), (std::vector<std::string>{"2.500000", "NA", "NA", "NA", "-0.001000"}));
  EXPECT_TRUE(table.columns[1].texts.empty());

  const DataColumn& city = table.columns[2];
  // A column is either numeric, with values and no texts, or text, with texts and no values. In a
  // text column a missing cell is an empty string, whether it was written as nothing, "NA" or ".".
  EXPECT_FALSE(city.numeric);
  EXPECT_TRUE(city.values.empty());
  EXPECT_EQ(city.texts, (std::vector<std::string>{"Lyon", "", "", "Oslo", ""}));
  EXPECT_EQ(city.firstTextCase, 1U);
  EXPECT_EQ(city.firstTextPlace.line, 2);
  EXPECT_EQ(city.firstTextPlace.column, 9);
  // Find must return the table's own column, not a copy, since the addresses are compared.
  EXPECT_EQ(table.Find("city"), &city);
  EXPECT_EQ(table.IndexOf("score"), 1U);
  EXPECT_FALSE(table.IndexOf("City"));
}

// Until B2 is reached, "1,50" could still be the number 1.5. The reader must therefore be able to
// give back the original spelling; rebuilding it from the number would lose the final zero.
TEST(DelimitedData, AColumnTurningTextLateKeepsItsEarlierCellsAsWritten) {
  const DataTable table = ReadDelimitedData("g;x\n1,50;1\n2;2\nNA;3\nB2;4\n", "groups.csv");
  const DataColumn& g = table.columns[0];
  EXPECT_FALSE(g.numeric);
  EXPECT_EQ(g.texts, (std::vector<std::string>{"1,50", "2", "", "B2"}));
  EXPECT_EQ(g.firstTextCase, 4U);
  EXPECT_EQ(g.firstTextPlace.line, 5);
  EXPECT_EQ(g.firstTextPlace.column, 1);
  EXPECT_EQ(table.columns[1].values, (std::vector<double>{1, 2, 3, 4}));
}

struct LayoutCase {
  const char* name;
  std::string text;
  std::vector<std::string> xValues;  // column x's values as ValueTexts writes them, or its texts
  // Says which form xValues takes: number texts with six decimals when true, the cells as read
  // when false.
  bool xNumeric = true;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// A comma is a decimal mark only where something else separates the cells, so a quoted "1,5" in a
// comma file makes the column text. A row of bare commas counts as blank, even when it has more
// cells than the header. The minus sign's literal is split in two because the digit 2 would
// otherwise be read as part of the hex escape.
const LayoutCase kLayoutCases[] = {
    {"DecimalCommaWithSemicolons", "x;y\n1,5;2\n-0,25;3\n", {"1.500000", "-0.250000"}},
    {"DecimalCommaWithTabs", "x\ty\n1,5\t2\n", {"1.500000"}},
    {"DecimalPointWithSemicolons", "x;y\n1.5;2\n", {"1.500000"}},
    {"QuotedDecimalCommaInACommaFileIsText", "x,y\n\"1,5\",2\n3,4\n", {"1,5", "3"}, false},
    {"ByteOrderMarkCrLfAndBlankLines", "\xEF\xBB\xBFx,y\r\n\r\n1,2\r\n,,\r\n3,4\r\n", {"1.000000", "3.000000"}},
    {"UnicodeMinus", "x,y\n\xE2\x88\x92" "2,1\n", {"-2.000000"}},
    {"ShortRowsMissTheirLastCells", "y,x\n1\n2,3\n", {"NA", "3.000000"}},
    {"QuotedHeaderAndMissingMarkers", "\"x\",\"y\"\n\"NA\",1\n\"2\",.\n", {"NA", "2.000000"}},
    {"QuotedTextsWithSeparatorsQuotesAndLineBreaks", "x,y\n\"a,b\",1\n\"say \"\"hi\"\"\",2\n\"two\nlines\",3\n",
     {"a,b", "say \"hi\"", "two\nlines"}, false},
    {"InfinityAndNotANumberAreText", "x,y\nInf,1\n", {"Inf"}, false},
};

class DelimitedLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(DelimitedLayoutTest, ReadsColumnX) {
  const LayoutCase& c = GetParam();
  const DataTable table = ReadDelimitedData(c.text, "data.csv");
  const DataColumn* x = table.Find("x");
  // Has to stop the test here, as the lines below use the pointer.
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->numeric, c.xNumeric);
  EXPECT_EQ(x->numeric ? ValueTexts(*x) : x->texts, c.xValues);
  // Also shows that blank rows are not counted as cases, while a short row is.
  EXPECT_EQ(table.caseCount, c.xValues.size());
}

INSTANTIATE_TEST_SUITE_P(DelimitedData, DelimitedLayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
  const char* name;
  std::string text;
  std::string message;  // what() in full: source, place and problem
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// A place is line and column, both from 1, and points at the cause: the first cell too many, the
// opening quote that is never closed, or the first character after a closing quote. A fault of the
// whole text, such as a missing header, has no place.
const FaultCase kFaultCases[] = {
    {"Empty", "", "data.csv: holds no rows; a header row of column names is needed"},
    {"BlankLinesOnly", "\n \n,,\n", "data.csv: holds no rows; a header row of column names is needed"},
    {"HeaderOnly", "a,b\n\n", "data.csv: holds no row of data below the header row"},
    {"UnnamedColumn", "a,,b\n1,2,3\n", "data.csv:1:3: column 2 has no name in the header row"},
    {"NameTwice", "a;b;a\n1;2;3\n", "data.csv:1:5: the name 'a' is given to column 1 and to column 3"},
    {"RowLongerThanHeader", "a,b\n1,2\n1,2,3\n", "data.csv:3:5: this row has 3 cells, the header row names 2 columns"},
    {"QuoteNeverClosed", "a,b\n1,\"2\n", "data.csv:2:3: this quoted cell is never closed"},
    {"TextAfterClosingQuote", "a,b\n\"1\"x,2\n", "data.csv:2:4: text after the closing quote of a quoted cell"},
};

class DelimitedFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(DelimitedFaultTest, IsToldWithItsPlace) {
  const FaultCase& c = GetParam();
  EXPECT_EQ(RefusalOf([&] { ReadDelimitedData(c.text, "data.csv"); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(DelimitedData, DelimitedFaultTest, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the last extension decides, so "survey.sav.csv" is delimited text and the dot in "dir.v2"
// does no harm. A bare "sav" has no extension at all. Whatever is not recognised falls back to
// delimited text.
TEST(DataFiles, TheFormatComesFromTheExtensionInAnyCase) {
  EXPECT_EQ(DataFileFormatOf("survey.sav"), DataFileFormat::Spss);
  EXPECT_EQ(DataFileFormatOf("dir.v2/SURVEY.ZSAV"), DataFileFormat::SpssCompressed);
  EXPECT_EQ(DataFileFormatOf("survey.Dta"), DataFileFormat::Stata);
  EXPECT_EQ(DataFileFormatOf("survey.sas7bdat"), DataFileFormat::SasData);
  EXPECT_EQ(DataFileFormatOf("survey.xpt"), DataFileFormat::SasTransport);
  for (const char* name : {"survey.csv", "survey.tsv", "survey.txt", "sav", "survey.sav.csv", "survey"}) {
    EXPECT_EQ(DataFileFormatOf(name), DataFileFormat::Delimited) << name;
  }
}

TEST(DataFiles, ReadsDelimitedTextByAnyOtherName) {
  const std::string text = "a;b\n1,5;2\n";
  // The bytes are handed over as a view of text, which is a named variable so that it outlives the
  // call.
  const DataTable table =
      ReadDataFile({reinterpret_cast<const unsigned char*>(text.data()), text.size()}, "export.txt");
  EXPECT_EQ(table.source, "export.txt");
  EXPECT_EQ(table.columns[0].values, std::vector<double>{1.5});
}

}  // namespace
}  // namespace tandelo::data
