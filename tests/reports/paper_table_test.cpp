// The parts of the tables for a paper that the read-back test of the command line does not
// reach one by one: APA's figures, the escapes of each markup, how a table fits the page, and
// the row a bootstrap's intervals of rc take.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "reports/apa_numbers.h"
#include "reports/markup_text.h"
#include "reports/paper_table.h"
#include "reports/paper_tables.h"
#include "solutions/loading_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/variable_alignment.h"

namespace tandelo::reports {
namespace {

const std::string kMinus = "\u2212";

TEST(ApaNumbers, DropTheLeadingZeroOnlyWhereAFigureCannotExceedOne) {
  const struct {
    double value;
    int decimals;
    Reach reach;
    std::string text;
  } cases[] = {
      {0.7834, 2, Reach::UpToOne, ".78"},
      {-0.456, 2, Reach::UpToOne, kMinus + ".46"},
      {0.9961, 2, Reach::UpToOne, "1.00"},      // rounds up to 1
      {1.0234, 3, Reach::UpToOne, "1.023"},     // an oblique pattern's loading beyond 1
      {-0.0041, 2, Reach::UpToOne, ".00"},      // no minus on what shows as zero
      {0.5512, 2, Reach::Beyond, "0.55"},       // a chi-square keeps its zero
      {-61.1739, 2, Reach::Beyond, kMinus + "61.17"},
      {13.0, 0, Reach::Beyond, "13"},
      {std::nan(""), 2, Reach::UpToOne, "\u2014"},
  };
  for (const auto& c : cases) EXPECT_EQ(ApaFigure(c.value, c.decimals, c.reach), c.text) << c.value;
}

TEST(ApaNumbers, PBelowOneThousandthIsSaidSoAndNeverReadsZero) {
  const struct {
    double p;
    int decimals;
    std::string text;
  } cases[] = {
      {0.00049, 2, "< .001"}, {0.001, 2, ".001"}, {0.0049, 2, ".005"}, {0.0449, 2, ".04"},
      {0.0449, 3, ".045"},    {0.5, 2, ".50"},     {1.0, 3, "1.000"},   {std::nan(""), 2, "\u2014"},
  };
  for (const auto& c : cases) EXPECT_EQ(ApaP(c.p, c.decimals), c.text) << c.p;
  EXPECT_EQ(ApaCount(999), "999");
  EXPECT_EQ(ApaCount(1000), "1,000");
  EXPECT_EQ(ApaCount(1234567), "1,234,567");
}

// Every special of a markup comes out as text, every byte that is not UTF-8 as a replacement.
TEST(MarkupText, EscapesEverySpecialOfItsMarkup) {
  const struct {
    std::string (*escape)(std::string_view);
    std::string text;
    std::string escaped;
  } cases[] = {
      {XmlText, "a & b <i>\"", "a &amp; b &lt;i&gt;&quot;"},
      {XmlText, "bell\x07 bad\xff", "bell\uFFFD bad\uFFFD"},
      {XmlText, "tab\tline\n", "tab\tline\n"},
      {LatexText, "50% a_1 & #2 $3", "50\\% a\\_1 \\& \\#2 \\$3"},
      {LatexText, "{x} \\y ^ ~", "\\{x\\} \\textbackslash{}y \\textasciicircum{} \\textasciitilde{}"},
      {LatexText, "a--b <<c>> ``d'' !`", "a-{}-b <{}<c>{}> `{}`d'{}' !{}`"},
      {LatexText, "\u2212.45 \u03C7\u00B2 line\nbreak \xff", "$-$.45 $\\chi$\\textsuperscript{2} line break ?"},
      {MarkdownText, "a|b *c* _d_ [e] <f> `g`", "a\\|b \\*c\\* \\_d\\_ \\[e\\] \\<f\\> \\`g\\`"},
      {MarkdownText, "R & D R&D &amp; &#60; ~x~ $y", "R & D R\\&D \\&amp; \\&#60; \\~x\\~ \\$y"},
      {MarkdownText, "two\nlines", "two lines"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.escape(c.text), c.escaped) << c.text;
}

PaperTable TableOfColumns(std::size_t columns) {
  PaperTable table;
  TableRow header = {StubCell("Variable")};
  TableRow row = {StubCell("item")};
  for (std::size_t c = 1; c < columns; ++c) {
    header.push_back(HeadingCell("F" + std::to_string(c)));
    row.push_back(FigureCell(kMinus + ".99", true));
  }
  table.header = {header};
  table.body = {row};
  return table;
}

TEST(FitOnPage, TurnsThePageSidewaysAndSetsSmallerTypeOnlyWhereATableNeedsIt) {
  const PaperTable narrow = TableOfColumns(7);
  const PaperTable wide = TableOfColumns(45);
  const PageFit upright = FitOnPage(std::span(&narrow, 1));
  EXPECT_FALSE(upright.landscape);
  EXPECT_EQ(upright.typePoints, 10);
  const PageFit sideways = FitOnPage(std::span(&wide, 1));
  EXPECT_TRUE(sideways.landscape);
  EXPECT_LT(sideways.typePoints, 10);
  double width = 0.0;
  for (const double column : ColumnWidthsPoints(wide, sideways.typePoints)) width += column;
  EXPECT_LE(width, kPageHeightPoints - 2 * kMarginPoints);
  // A cell across columns widens them to hold it.
  PaperTable spanning = narrow;
  spanning.header.insert(spanning.header.begin(), {HeadingCell(""), HeadingCell(std::string(60, 'x'), false, 6)});
  EXPECT_GT(ColumnWidthsPoints(spanning, 10)[1], ColumnWidthsPoints(narrow, 10)[1]);
}

// The row of the bootstrap's intervals: there when an interval is given, in its pair's columns.
TEST(ComparisonTable, GivesEachMatchedPairItsIntervalOfRcWhenABootstrapMadeOne) {
  const auto a = solutions::ParseLoadingMatrix(",F1,F2\nv1,.7,.1\nv2,.6,.2\nv3,.1,.8\nv4,.2,.7\n", "a.csv");
  const auto b = solutions::ParseLoadingMatrix(",G1,G2\nv1,.1,.7\nv2,.2,.6\nv3,.8,.1\nv4,.6,.3\n", "b.csv");
  const solutions::TwoSolutionComparison made = solutions::CompareTwoSolutions(
      solutions::AlignVariables(a, b), std::nullopt, std::nullopt, {}, {.cutoff = 0.3});
  const auto intervalRow = [](const PaperTable& table) -> const TableRow* {
    for (const TableRow& row : table.body) {
      if (PlainText(row.front().text) == "rc 95% CI") return &row;
    }
    return nullptr;
  };
  EXPECT_EQ(intervalRow(ComparisonTable(made, {})), nullptr);
  const std::vector<std::optional<RcInterval>> intervals = {RcInterval{.lower = 0.912, .upper = 0.997},
                                                            std::nullopt};
  const PaperTable table = ComparisonTable(made, {}, intervals);
  const TableRow* row = intervalRow(table);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->size(), 3U);
  EXPECT_EQ(PlainText((*row)[1].text), "[.91, 1.00]");
  EXPECT_EQ((*row)[1].span, 2U);
  EXPECT_EQ(PlainText((*row)[2].text), "\u2014");
}

}  // namespace
}  // namespace tandelo::reports
