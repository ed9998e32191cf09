// Loading matrices as spreadsheets, R and statistics packages write them, and the faults a
// user must be told about with file, line and column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"

namespace tandelo::solutions {
namespace {

// One text and the matrix it must give. Loadings run down each factor in turn, so rows "0.5,-0.25"
// and "0.125,1" become 0.5, 0.125, -0.25, 1.
struct GoodCase {
  const char* name;
  std::string text;
  std::vector<std::string> factors;
  std::vector<std::string> variables;  // empty: no name column
  std::vector<double> loadings;        // factor by factor
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

// Most of these write the same small table in another way. SpreadsheetExport joins a byte order
// mark, CRLF line ends, semicolons, decimal commas, a blank line and a last row of separators
// only, none of which may leave a trace in the matrix. RWriteTableHeaderOneShort has two header
// cells above rows of three, so the first column must be taken as names.
const GoodCase kGoodCases[] = {
    {"RWriteCsv", "\"\",\"F1\",\"F2\"\n\"v1\",0.5,-0.25\n\"v2\",0.125,1\n", {"F1", "F2"}, {"v1", "v2"},
     {0.5, 0.125, -0.25, 1}},
    {"RWriteTableHeaderOneShort", "F1\tF2\nv1\t0.5\t-0.25\nv2\t0.125\t1\n", {"F1", "F2"}, {"v1", "v2"},
     {0.5, 0.125, -0.25, 1}},
    {"NoNames", "F1,F2\n.5,-.25\n.125,1\n", {"F1", "F2"}, {}, {0.5, 0.125, -0.25, 1}},
    {"NamedFirstHeaderCell", "item;F1;F2\nv1;0,5;-0,25\nv2;0,125;1\n", {"F1", "F2"}, {"v1", "v2"},
     {0.5, 0.125, -0.25, 1}},
    {"SpreadsheetExport", "\xEF\xBB\xBF;F1;F2\r\n\r\nv1;0,5;-0,25\r\nv2;0,125;1\r\n;;\r\n", {"F1", "F2"},
     {"v1", "v2"}, {0.5, 0.125, -0.25, 1}},
    {"QuotedNamesWithSeparatorsQuotesAndBreaks",
     "\"\",\"a, b\",\"say \"\"hi\"\"\"\n\"line\nbreak\",0.5,0.25\nv2,0.125,0.75\n",
     {"a, b", "say \"hi\""}, {"line\nbreak", "v2"}, {0.5, 0.125, 0.25, 0.75}},
    {"BlanksAroundCellsAndNoFinalLineBreak", " F1 , F2 \n 0.5 , 0.25 \n0.125,0.75", {"F1", "F2"}, {},
     {0.5, 0.125, 0.25, 0.75}},
    {"OneFactorWithDecimalCommaInQuotes", "F1\n\"0,5\"\n-1\n", {"F1"}, {}, {0.5, -1}},
    {"NumbersWithExponentAndSigns", "F1,F2\n+5e-1,-.25\n1.,1E0\n", {"F1", "F2"}, {}, {0.5, 1, -0.25, 1}},
};

class GoodInputTest : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodInputTest, ReadsNamesAndLoadings) {
  const GoodCase& c = GetParam();
  const LoadingMatrix matrix = ParseLoadingMatrix(c.text, "a.csv");
  EXPECT_EQ(matrix.factorNames, c.factors);
  EXPECT_EQ(matrix.variableNames, c.variables);
  // Every case above holds two variables, so a new case must too or bring its own count.
  EXPECT_EQ(matrix.variableCount, 2u);
  // Exact comparison works because the values, such as 0.125 and 0.75, are sums of powers of two
  // and have exact binary forms.
  EXPECT_EQ(matrix.loadings, c.loadings);
}

INSTANTIATE_TEST_SUITE_P(LoadingMatrix, GoodInputTest, testing::ValuesIn(kGoodCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `message` is the complete text a user sees: file, line and column where there is a place to
// point at, then the reason.
struct BadCase {
  const char* name;
  std::string text;
  const char* message;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// Lines and columns count from 1, and the column is where the cell starts: in "0.125,high" the
// word starts at 7. A short row is reported at its start, a long one at its first surplus cell. In
// ColumnCountsCharactersNotBytes two letters of two bytes each and a comma put the x at 4, where
// bytes would give 6. DecimalCommaInCommaFile refuses a quoted "0,5" that the one-factor file
// above may use, since here the comma separates cells.
const BadCase kBadCases[] = {
    {"Word", "F1,F2\n0.5,0.25\n0.125,high\n", "a.csv:3:7: 'high' is not a number (factor 'F2')"},
    {"NotAvailable", ",F1,F2\nv1,0.5,NA\nv2,0.1,0.2\n", "a.csv:2:8: 'NA' is not a number (factor 'F2')"},
    {"TrailingText", "F1,F2\n0.5x,0.25\n0.1,0.2\n", "a.csv:2:1: '0.5x' is not a number (factor 'F1')"},
    {"EmptyCell", "F1,F2\n0.5,\n0.1,0.2\n", "a.csv:2:5: an empty cell (factor 'F2')"},
    {"DecimalCommaInCommaFile", "F1,F2\n\"0,5\",0.25\n0.1,0.2\n",
     "a.csv:2:1: '0,5' is not a number (factor 'F1')"},
    {"HugeNumber", "F1,F2\n1e200,0.25\n0.1,0.2\n", "a.csv:2:1: '1e200' is too large for a loading (factor 'F1')"},
    {"HeaderOfNumbersInPlainCsv", ",1,2\nv1,0.5,0.25\nv2,0.1,0.2\n",
     "a.csv:1:2: the first row holds numbers; a header row of factor names is needed"},
    {"ShortRow", "F1,F2,F3\n0.5,0.25,0.1\n0.1,0.2\n", "a.csv:3:1: this row has 2 cells, the header row calls for 3"},
    {"LongRow", "F1,F2\n0.5,0.25\n0.1,0.2,0.3\n", "a.csv:3:9: this row has 3 cells, the header row calls for 2"},
    {"ColumnCountsCharactersNotBytes", ",F1\n\xC3\xBC\xC3\xBC,x\nv2,0.1\n", "a.csv:2:4: 'x' is not a number (factor 'F1')"},
    {"UnclosedQuote", "F1,F2\n0.5,\"0.25\n0.1,0.2\n", "a.csv:2:5: this quoted cell is never closed"},
    {"TextAfterQuote", "F1,F2\n0.5,\"0.25\"x\n0.1,0.2\n", "a.csv:2:11: text after the closing quote of a quoted cell"},
    {"NoHeaderRow", "0.5,0.25\n0.1,0.2\n0.3,0.4\n",
     "a.csv:1:1: the first row holds numbers; a header row of factor names is needed"},
    {"DuplicateFactor", "F1,F1\n0.5,0.25\n0.1,0.2\n", "a.csv:1:4: factor name 'F1' appears twice in the header row"},
    {"EmptyFactorName", "F1,,F3\n0.5,0.25,0.1\n0.1,0.2,0.3\n", "a.csv:1:4: a factor without a name in the header row"},
    {"OneVariable", "F1,F2\n0.5,0.25\n", "a.csv: at least 2 rows of loadings are needed, found 1"},
    {"EmptyFile", "\n\n", "a.csv: holds no rows; a header row of factor names is needed"},
};

// A fixture of its own, because a parameterised suite takes a single parameter type.
class BadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadInputTest, NamesFileLineAndColumn) {
  const BadCase& c = GetParam();
  try {
    ParseLoadingMatrix(c.text, "a.csv");
    // Runs only if the parser accepted the text, which would otherwise pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const InputError& error) {
    // Compares the characters of both C strings; EXPECT_EQ would compare their addresses.
    EXPECT_STREQ(error.what(), c.message);
  }
}

// The function turns each case's name into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LoadingMatrix, BadInputTest, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::solutions
