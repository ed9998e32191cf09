// The parts of the tables for a paper that the read-back test of the command line does not
// reach one by one: APA's figures, the escapes of each markup, how a table fits the page, and
// the rows a bootstrap's intervals of rc take.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "reports/apa_numbers.h"
#include "reports/markup_text.h"
#include "reports/paper_table.h"
#include "reports/paper_tables.h"
#include "solutions/bootstrap_result.h"
#include "solutions/group_comparison.h"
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

// A bootstrap as the factoring library leaves it, with the intervals of rc given by group:
// NaN bounds where every replicate of the group failed.
struct DrawnGroup {
  std::string label;
  std::vector<solutions::Interval> rc;  // each factor's, then the whole congruence's
  std::size_t heywoodCases = 0;
};

solutions::Bootstrap BootstrapOf(const std::vector<DrawnGroup>& drawn, double level, std::size_t replicates) {
  solutions::Bootstrap bootstrap;
  bootstrap.settings.replicates = replicates;
  bootstrap.settings.level = level;
  for (const DrawnGroup& group : drawn) {
    solutions::GroupBootstrap& made = bootstrap.groups.emplace_back();
    made.label = group.label;
    made.replicates.resize(replicates);
    made.failed[static_cast<std::size_t>(solutions::ReplicateFault::HeywoodCase)] = group.heywoodCases;
    for (std::size_t k = 0; k + 1 < group.rc.size(); ++k) made.factors.push_back({.rc = group.rc[k]});
    made.whole.rc = group.rc.back();
  }
  return bootstrap;
}

const TableRow* RowLabelled(const PaperTable& table, std::string_view label, std::size_t after = 0) {
  for (std::size_t r = after; r < table.body.size(); ++r) {
    if (PlainText(table.body[r].front().text) == label) return &table.body[r];
  }
  return nullptr;
}

std::vector<std::string> CellTexts(const TableRow& row) {
  std::vector<std::string> texts;
  for (const TableCell& cell : row) texts.push_back(PlainText(cell.text) + "/" + std::to_string(cell.span));
  return texts;
}

const double kNaN = std::nan("");

// The row of the bootstrap's intervals: there with a bootstrap, in its pair's columns, from
// B's replicates toward A (the second group's), a dash where they gave none.
TEST(ComparisonTable, GivesEachMatchedPairItsIntervalOfRcWhenABootstrapMadeOne) {
  const auto a = solutions::ParseLoadingMatrix(",F1,F2\nv1,.7,.1\nv2,.6,.2\nv3,.1,.8\nv4,.2,.7\n", "a.csv");
  const auto b = solutions::ParseLoadingMatrix(",G1,G2\nv1,.1,.7\nv2,.2,.6\nv3,.8,.1\nv4,.6,.3\n", "b.csv");
  const solutions::TwoSolutionComparison made = solutions::CompareTwoSolutions(
      solutions::AlignVariables(a, b), std::nullopt, std::nullopt, {}, {.cutoff = 0.3});
  EXPECT_EQ(RowLabelled(ComparisonTable(made, {}), "rc 95% CI"), nullptr);
  const solutions::Bootstrap bootstrap = BootstrapOf(
      {{"1", {{kNaN, 0.1, 0.2}, {kNaN, 0.3, 0.4}, {}}},
       {"2", {{kNaN, 0.912, 0.997}, {kNaN, kNaN, kNaN}, {}}, 3}},
      0.95, 200);
  const PaperTable table = ComparisonTable(made, {}, &bootstrap);
  const TableRow* row = RowLabelled(table, "rc 95% CI");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(CellTexts(*row), (std::vector<std::string>{"rc 95% CI/1", "[.91, 1.00]/2", "\u2014/2"}));
  const std::string note = PlainText(table.note);
  EXPECT_NE(note.find("200 bootstrap replicates of B's cases"), std::string::npos) << note;
  EXPECT_NE(note.find("2.5% and 97.5% quantiles"), std::string::npos) << note;
  EXPECT_NE(note.find("Replicates that failed, left out of the intervals: B, 3 Heywood cases."), std::string::npos)
      << note;
}

// Below each group's figures, the intervals of its rc with each factor and of its whole
// congruence, each from under its rc across its factor's columns; a dash for a group whose every replicate failed or that was
// not drawn again; the level as given in the label.
TEST(GroupTable, GivesEachGroupARowOfItsIntervalsWhenABootstrapMadeThem) {
  std::vector<solutions::GroupInput> groups;
  for (const char* label : {"north", "south", "east"}) {
    groups.push_back({label, solutions::ParseLoadingMatrix(",F1,F2\nv1,.7,.1\nv2,.6,.2\nv3,.1,.8\nv4,.2,.7\n",
                                                           std::string(label) + ".csv")});
  }
  const solutions::GroupComparison compared =
      solutions::CompareGroups(groups, {.target = "north", .permutations = 9, .threads = 1});
  const solutions::Bootstrap bootstrap = BootstrapOf(
      {{"north", {{kNaN, 0.9712, 0.9951}, {kNaN, 0.9434, 0.99}, {kNaN, 0.96, 0.99}}},
       {"south", {{kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}}, 1000}},
      0.975, 1000);
  const PaperTable table = GroupTable(compared, {.decimals = 3}, &bootstrap);
  ASSERT_EQ(table.body.size(), 6U);
  const std::string label = "rc 97.5% CI";
  const std::vector<std::vector<std::string>> expected = {
      {label + "/1", "[.971, .995]/3", "[.943, .990]/3", "[.960, .990]/3"},
      {label + "/1", "\u2014/3", "\u2014/3", "\u2014/3"},
      {label + "/1", "\u2014/3", "\u2014/3", "\u2014/3"},
  };
  const char* const names[] = {"north (target)", "south", "east"};
  for (std::size_t g = 0; g < expected.size(); ++g) {
    EXPECT_EQ(PlainText(table.body[2 * g].front().text), names[g]);
    const TableRow& row = table.body[2 * g + 1];
    EXPECT_EQ(CellTexts(row), expected[g]) << compared.groups[g].label;
    // Each interval starts under its rc: its cell is set flush left across the columns beside it.
    for (const TableCell& cell : row) EXPECT_EQ(cell.align, CellAlign::Left);
  }
  // Each interval row covers every column of the header.
  for (const TableRow& row : table.body) {
    std::size_t columns = 0;
    for (const TableCell& cell : row) columns += cell.span;
    EXPECT_EQ(columns, table.ColumnCount());
  }
  const std::string note = PlainText(table.note);
  EXPECT_NE(note.find("CI = 97.5% percentile interval of rc and of the whole congruence over 1,000 bootstrap "
                      "replicates of each group's cases"),
            std::string::npos)
      << note;
  EXPECT_NE(note.find("1.25% and 98.75% quantiles"), std::string::npos) << note;
  EXPECT_NE(note.find("Replicates that failed, left out of the intervals: south, 1,000 Heywood cases."),
            std::string::npos)
      << note;
  EXPECT_EQ(note.find("north,"), std::string::npos) << note;
  EXPECT_EQ(RowLabelled(GroupTable(compared, {}), "rc 95% CI"), nullptr);
}

}  // namespace
}  // namespace tandelo::reports
