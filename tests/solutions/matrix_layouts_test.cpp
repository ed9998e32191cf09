// Loadings as statistics programs print or copy them: each layout read to the same matrix
// as a clean table of the same loadings, with one line saying what was read; and the faults
// a user must be told about.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"

namespace tandelo::solutions {
namespace {

// Binary mode keeps CRLF line ends as they are in the file, which the SpssEnglishCrLf case needs.
std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(TANDELO_LAYOUT_DATA) + "/" + name, std::ios::binary);
  // An unopened file is recorded here under its name. ASSERT_TRUE cannot be used, as it returns
  // without a value, so the empty text still goes on to the parser.
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// `printed` and `clean` hold names of files that Fixture reads, not the texts themselves.
// `description` must match the output of DescribeReading to the letter.
struct LayoutCase {
  const char* name;
  const char* printed;  // the program's text
  const char* clean;    // the same loadings as a plain CSV, hidden ones as 0
  MatrixLayout layout;
  std::vector<std::string> factors;
  const char* description;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// Three cases share r_printed.csv: the R printout and both SPSS tables hold the same loadings, so
// a decimal comma or CRLF line ends must make no difference to the numbers. Cells left blank by
// the program count as 0 and are reported, because the true loading was small but not known.
const LayoutCase kLayoutCases[] = {
    {"RPrinted", "r_printed.txt", "r_printed.csv", MatrixLayout::kRPrinted, {"Factor1", "Factor2", "Factor3"},
     "R printed loadings: 8 variables x 3 factors; 8 blank cells read as 0 (hidden below a cut-off when printed; "
     "print every loading for exact figures); text above 'Loadings:' ignored; SS loadings block ignored"},
    {"PsychFa", "psych_fa.txt", "psych_fa.csv", MatrixLayout::kPsychPrinted, {"MR1", "MR2", "MR3"},
     "psych fa printout: 8 variables x 3 factors; 16 blank cells read as 0 (hidden below a cut-off when printed; "
     "print every loading for exact figures); columns h2, u2, com dropped; the rest of the printout ignored"},
    {"SpssGermanDecimalComma", "spss_german.tsv", "r_printed.csv", MatrixLayout::kSpssTable, {"1", "2", "3"},
     "SPSS table: 8 variables x 3 factors; 8 blank cells read as 0 (hidden below a cut-off when printed; "
     "print every loading for exact figures); 3 footnote lines ignored"},
    {"SpssEnglishCrLf", "spss_english.tsv", "r_printed.csv", MatrixLayout::kSpssTable, {"1", "2", "3"},
     "SPSS table: 8 variables x 3 factors; 8 blank cells read as 0 (hidden below a cut-off when printed; "
     "print every loading for exact figures); 3 footnote lines ignored"},
    {"JamoviUnicodeMinus", "jamovi.txt", "jamovi.csv", MatrixLayout::kJamoviJaspTable, {"1", "2", "3"},
     "jamovi or JASP table: 8 variables x 3 factors; 15 blank cells read as 0 (hidden below a cut-off when printed; "
     "print every loading for exact figures); column Uniqueness dropped; 1 footnote line ignored"},
    {"JaspPatternAboveOne", "jasp.txt", "jasp.csv", MatrixLayout::kJamoviJaspTable,
     {"Factor 1", "Factor 2", "Factor 3"},
     "jamovi or JASP table: 8 variables x 3 factors; 16 blank cells read as 0 (hidden below a cut-off when printed; "
     "print every loading for exact figures); column Uniqueness dropped; 1 loading beyond -1 to 1, the largest "
     "1.021; 1 footnote line ignored"},
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, ReadsTheSameMatrixAsTheCleanTableAndSaysWhatItRead) {
  const LayoutCase& c = GetParam();
  const LoadingMatrix printed = ParseLoadingMatrix(Fixture(c.printed), c.printed);
  const LoadingMatrix clean = ParseLoadingMatrix(Fixture(c.clean), c.clean);
  EXPECT_EQ(printed.reading.layout, c.layout);
  // Checked against the case and not the clean table, since one clean file serves printouts whose
  // factors are named differently, "Factor1" in R and "1" in SPSS.
  EXPECT_EQ(printed.factorNames, c.factors);
  EXPECT_EQ(printed.variableNames, clean.variableNames);
  // Both texts must give the very same doubles, so no tolerance is used.
  EXPECT_EQ(printed.loadings, clean.loadings);
  EXPECT_EQ(DescribeReading(printed), c.description);
  // Named, the layout reads the same.
  EXPECT_EQ(ParseLoadingMatrix(Fixture(c.printed), c.printed, c.layout).loadings, clean.loadings);
}

// Each printout becomes a test of its own, so a failure names the layout that broke.
INSTANTIATE_TEST_SUITE_P(MatrixLayouts, LayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatrixLayouts, ReadsAWideRPrintoutWrappedIntoBlocksOfColumns) {
  // R wraps a wide table: a second header with the next factors, the variables again.
  const std::string text =
      "Loadings:\n"
      "            Factor1 Factor2\n"
      "a long name -0.664   0.204 \n"
      "b            0.615         \n"
      "            Factor3 Factor4\n"
      "a long name          0.779 \n"
      "b           -0.483  -0.596 \n";
  // Names may hold blanks and loadings may be missing, so splitting rows at blanks would not do:
  // in the row "b" of the first block only the position under the header shows that 0.615 belongs
  // to Factor1.
  const LoadingMatrix matrix = ParseLoadingMatrix(text, "wide");
  EXPECT_EQ(matrix.factorNames, (std::vector<std::string>{"Factor1", "Factor2", "Factor3", "Factor4"}));
  EXPECT_EQ(matrix.variableNames, (std::vector<std::string>{"a long name", "b"}));
  // Factor by factor across both blocks: Factor2 is 0.204 and 0, as b is blank there, and Factor3
  // is 0 and -0.483, as the long name is blank there. These are the two blanks counted below.
  EXPECT_EQ(matrix.loadings, (std::vector<double>{-0.664, 0.615, 0.204, 0, 0, -0.483, 0.779, -0.596}));
  EXPECT_EQ(matrix.reading.blanksReadAsZero, 2u);
}

TEST(MatrixLayouts, ReadsRightAlignedPsychColumnsAndDropsTheItemColumnOfASortedPrintout) {
  const std::string text =
      "Standardized loadings (pattern matrix) based upon correlation matrix\n"
      "       item   MR1   MR2   h2   u2 com\n"
      "symbol    5 -0.04  0.91 0.82 0.18 1.0\n"
      "vocab     1  0.91  0.02 0.79 0.21 1.0\n"
      "\n"
      "                       MR1  MR2\n"
      "SS loadings           2.12 2.11\n";
  // The item numbers 5 and 1 stand before the factors and look like loadings, so that column has
  // to be recognised by its heading. The SS loadings block repeats the factor names but must not
  // be taken for a further block of columns.
  const LoadingMatrix matrix = ParseLoadingMatrix(text, "sorted");
  EXPECT_EQ(matrix.factorNames, (std::vector<std::string>{"MR1", "MR2"}));
  // Rows stay in the printed order and are not put back by item number: symbol, item 5, comes
  // first.
  EXPECT_EQ(matrix.loadings, (std::vector<double>{-0.04, 0.91, 0.91, 0.02}));
  // Dropped columns are listed from left to right, whichever side of the factors they stand on.
  EXPECT_EQ(matrix.reading.droppedColumns, (std::vector<std::string>{"item", "h2", "u2", "com"}));
}

TEST(MatrixLayouts, DropsColumnsThatAreNoFactorsFromAPlainTableToo) {
  // Dropping a column depends on its heading, not on the layout, so a plain CSV loses its
  // Communality column and says so in the description.
  const LoadingMatrix matrix = ParseLoadingMatrix(",F1,F2,Communality\nv1,.5,.1,.26\nv2,.2,.6,.4\n", "plain");
  EXPECT_EQ(matrix.reading.layout, MatrixLayout::kDelimited);
  EXPECT_EQ(matrix.factorNames, (std::vector<std::string>{"F1", "F2"}));
  EXPECT_EQ(DescribeReading(matrix), "delimited table: 2 variables x 2 factors; column Communality dropped");
  // H2 among H1 and H3 is a factor, not a communality.
  EXPECT_EQ(ParseLoadingMatrix(",H1,H2,H3\nv1,.5,.1,.2\nv2,.2,.6,.1\n", "series").factorNames,
            (std::vector<std::string>{"H1", "H2", "H3"}));
  // Here h2 stands beside MR1 and MR2 and belongs to no series of its own, so it is dropped
  // together with u2.
  EXPECT_EQ(ParseLoadingMatrix(",MR1,MR2,h2,u2\nv1,.5,.1,.26,.74\nv2,.2,.6,.4,.6\n", "psych").factorNames,
            (std::vector<std::string>{"MR1", "MR2"}));
}

// Like the cases of the plain tables, but with texts that imitate a program's printout and break
// at one place.
struct BadLayoutCase {
  const char* name;
  std::string text;
  const char* message;
};

void PrintTo(const BadLayoutCase& c, std::ostream* out) { *out << c.name; }

const BadLayoutCase kBadLayoutCases[] = {
    {"SpssTableCutMidRow", "Rotated Component Matrix\n\tComponent\t\n\t1\t2\nv1\t.812\t.104\nv2\t.4",
     "t:5:1: this row has 2 cells, the header row calls for 3"},
    {"TitleWithNoTable", "Rotated Component Matrix\n\tComponent\n", "t:2:1: a title but no rows of loadings below it"},
    {"RLoadingsWithNoHeader", "Loadings:\n\n", "t:1:1: no header row of factor names below 'Loadings:'"},
    {"RNumberUnderNoFactor", "Loadings:\n     F1    F2\nv1   0.5         0.3\nv2   0.1   0.2\n",
     "t:3:18: '0.3' stands under no factor name of the header"},
    {"RWordAmongLoadings", "Loadings:\n     F1    F2\nv1   0.5   high\nv2   0.1   0.2\n",
     "t:3:12: 'high' is not a number (factor 'F2')"},
    {"RWrappedBlockWithOtherVariables",
     "Loadings:\n     F1\nv1   0.5\nv2   0.1\n     F2\nv1   0.5\nv3   0.1\n",
     "t:7:1: the variables of this block of columns differ from the first block's ('v2' expected)"},
    {"JaspRowWithoutName", "Factor Loadings\n\tFactor 1\tFactor 2\nv1\t0.5\t\n\t0.4\t0.3\n",
     "t:4:1: a variable without a name"},
    {"JamoviFootnoteRightBelowTheHeader", "Factor Loadings\n\t1\t2\tUniqueness\nNote. nothing\n",
     "t:3:1: a row of loadings, a variable's name first, is needed here"},
};

class BadLayoutTest : public testing::TestWithParam<BadLayoutCase> {};

TEST_P(BadLayoutTest, NamesLineAndColumn) {
  const BadLayoutCase& c = GetParam();
  try {
    // No layout is named, so the parser has to recognise it from the text before it can report the
    // fault in that layout's terms.
    ParseLoadingMatrix(c.text, "t");
    ADD_FAILURE() << "no error";
  } catch (const InputError& error) {
    // The whole message is compared, so the line and column are tested along with the wording.
    EXPECT_STREQ(error.what(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(MatrixLayouts, BadLayoutTest, testing::ValuesIn(kBadLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatrixLayouts, ANamedLayoutThatIsNotThereIsAnError) {
  // This text reads well as a plain comma-separated table, but a layout the caller names is
  // binding: the parser must report that it is not there and not fall back to another.
  EXPECT_THROW(ParseLoadingMatrix("F1,F2\n.5,.1\n.2,.3\n", "t", MatrixLayout::kRPrinted), InputError);
  EXPECT_THROW(ParseLoadingMatrix("F1,F2\n.5,.1\n.2,.3\n", "t", MatrixLayout::kPsychPrinted), InputError);
  // A plain tab-separated table named as SPSS's needs its header's first cell empty.
  EXPECT_THROW(ParseLoadingMatrix("F1\tF2\n.5\t.1\n.2\t.3\n", "t", MatrixLayout::kSpssTable), InputError);
}

}  // namespace
}  // namespace tandelo::solutions
