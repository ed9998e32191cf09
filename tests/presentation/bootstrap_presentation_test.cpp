// The bootstrap's sentences, its tables and its picture of each factor's interval, on a small
// result made here: replicates counted with their failures, the quantile rule at another
// level, the tables' cells with what no replicate gave, the rows laid on the scale with the
// verdict bands, and the SVG in the colours given.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "presentation/bootstrap_tables.h"
#include "presentation/bootstrap_texts.h"
#include "presentation/interval_picture.h"

namespace tandelo::presentation {
namespace {

using solutions::FactorInterval;
using solutions::GroupBootstrap;
using solutions::Verdict;

// Shared by the tests below and returned by value, so each may blank bounds, drop factors or add
// loadings in its own copy. Variables and loadings stay empty here until a test fills them.
GroupBootstrap TwoFactors() {
  GroupBootstrap group;
  group.label = "men";
  // The ampersand and angle brackets are deliberate markup characters: the sentences must show
  // them as they are, the SVG must escape them.
  group.targetLabel = "women & <others>";
  group.cases = 805;
  group.factorNames = {"MR1", "MR2"};
  group.replicates.resize(1000);
  // The counts add up to 3, which leaves 1000 - 3 = 997 replicates used, the number the sentence
  // and the picture's caption must give.
  group.failed = {2, 1, 0, 0};  // 2 singular, 1 Heywood
  // Each interval lists the estimate, then its low and high bound; the first verdict reads the
  // estimate, the second the low bound. MR2 makes the two differ: .91 is fair similarity, while
  // .62 is not similar.
  group.factors = {{{0.99, 0.98, 0.995}, Verdict::Equal, Verdict::Equal},
                   {{0.91, 0.62, 0.95}, Verdict::FairSimilarity, Verdict::NotSimilar}};
  group.whole = {{0.97, 0.93, 0.98}, Verdict::Equal, Verdict::FairSimilarity};
  return group;
}

TEST(BootstrapTexts, SayHowTheReplicatesWereDrawnUsedAndRead) {
  const GroupBootstrap group = TwoFactors();
  EXPECT_EQ(ReplicatesUsedSentence(group),
            "997 of 1000 replicates used; 3 failed and were left out: 2 singular matrices, 1 Heywood case");
  GroupBootstrap clean = group;
  // With no failures counted, the sentence must end after the number used, without a "0 failed"
  // part.
  clean.failed = {};
  EXPECT_EQ(ReplicatesUsedSentence(clean), "1000 replicates used");
  EXPECT_EQ(BootstrapGroupTitle(group), "'men' (805 cases), toward 'women & <others>'");

  solutions::Bootstrap bootstrap{.settings = {.replicates = 1000, .seed = 7}};
  EXPECT_EQ(ReplicatesSentence(bootstrap), "1000 replicates of each group: its cases drawn with replacement, seed 7");
  bootstrap.parametric = true;
  EXPECT_NE(ReplicatesSentence(bootstrap).find("(a parametric bootstrap)"), std::string::npos);
  // A level of 0.9 leaves 0.1 outside, half of it in each tail, hence 5% and 95%. The comparison
  // covers the first 70 characters, so it stops inside a word.
  EXPECT_EQ(QuantileRuleSentence(0.9).substr(0, 70),
            "90% percentile intervals of the replicates used: their 5% and 95% quan");

  solutions::ReplicateRotations rotations{.factorRotation = solutions::NamedCriterion::Oblimin,
                                          .fromFullSample = true,
                                          .towardTarget = solutions::RotationMethod::ObliqueTarget};
  EXPECT_NE(ReplicateStartsSentence(rotations).find("from the full sample's rotation"), std::string::npos);
  // Without a criterion there is no rotation to describe, so the sentence must change its wording
  // and not name a default.
  rotations.factorRotation.reset();
  EXPECT_NE(ReplicateStartsSentence(rotations).find("left as extracted"), std::string::npos);

  EXPECT_EQ(CongruenceIntervalText(group.factors[1].rc), "[+ .62, + .95]");
  // The first number is the estimate and isn't shown; the bounds are rounded to three decimals,
  // -0.0514 to -0.051.
  EXPECT_EQ(DifferenceIntervalText({0.0, -0.0514, 0.0321}), "[-0.051, 0.032]");
  // An interval without values must read as undefined, not as a pair of zeros.
  EXPECT_EQ(CongruenceIntervalText({}), "undefined");
}

// Each cell's text, row by row, as a front end shows it.
std::vector<std::vector<std::string>> Texts(const GroupTable& table) {
  std::vector<std::vector<std::string>> texts;
  for (const auto& row : table.cells) {
    // The reference to the new row stays valid while its cells are added, since texts doesn't grow
    // again until the next pass.
    std::vector<std::string>& shown = texts.emplace_back();
    for (const GroupTableCell& cell : row) shown.push_back(cell.text);
  }
  return texts;
}

TEST(BootstrapTables, ShowEachIntervalInColumnsWithWhatNoReplicateGaveUndefined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  GroupBootstrap group = TwoFactors();
  // The estimate and the stored NotSimilar verdict stay in place, so the row must still show + .91
  // but print "undefined" for the low bound's verdict because that bound is NaN.
  group.factors[1].rc = {0.91, nan, nan};  // no replicate gave MR2's rc
  group.variableNames = {"v1", "v2"};
  group.variables = {{0.99, 0.95, 1.0}, {nan, nan, nan}};
  // Both loadings belong to factor index 1, MR2, and differ in their flag, so the flagged table
  // must keep v2 and leave v1 out.
  group.loadings = {{.variable = 0, .factor = 1, .target = 0.3, .difference = {0.01, -0.05, 0.06}},
                    {.variable = 1, .factor = 1, .target = 0.674, .difference = {0.19, 0.113, 0.2951}, .flagged = true}};
  const BootstrapTables tables = BootstrapTablesOf(group, {.level = 0.9, .flagThreshold = 0.1});

  const GroupTable& factors = tables.factors.table;
  EXPECT_EQ(tables.factors.caption, "Each factor's rc with its 90% interval");
  EXPECT_EQ(factors.rows, (std::vector<std::string>{"MR1", "MR2", "whole"}));
  EXPECT_EQ(factors.columns, (std::vector<std::string>{"rc", "low", "high", "verdict", "verdict of the low bound"}));
  EXPECT_EQ(Texts(factors), (std::vector<std::vector<std::string>>{
                                {"+ .99", "+ .98", "+ .995", "equal", "equal"},
                                {"+ .91", "undefined", "undefined", "fair similarity", "undefined"},
                                {"+ .97", "+ .93", "+ .98", "equal", "fair similarity"}}));
  // The full sample's rc on its colour, the bounds plain; the verdicts are words, set left.
  EXPECT_EQ(factors.cells[0][0].rc, 0.99);
  EXPECT_FALSE(factors.cells[0][1].rc || factors.cells[0][2].rc);
  for (std::size_t c = 0; c < factors.columns.size(); ++c) EXPECT_EQ(factors.cells[0][c].words, c >= 3) << c;

  EXPECT_EQ(tables.variables.caption, "Each variable's congruence with its 90% interval");
  EXPECT_EQ(Texts(tables.variables.table), (std::vector<std::vector<std::string>>{
                                               {"+ .99", "+ .95", "+ 1.000"}, {"undefined", "undefined", "undefined"}}));
  // Here the estimate itself is NaN, so even the first column has no rc to colour.
  EXPECT_FALSE(tables.variables.table.cells[1][0].rc);

  // Only the flagged loading, named by its variable; the factor's name is words.
  const GroupTable& flagged = tables.flagged.table;
  EXPECT_EQ(tables.flagged.caption, FlaggedLoadingsHeading(0.1));
  EXPECT_EQ(flagged.rows, std::vector<std::string>{"v2"});
  // The cells run factor, target, difference, low, high; 0.2951 is rounded to 0.295.
  EXPECT_EQ(Texts(flagged), (std::vector<std::vector<std::string>>{{"MR2", "0.674", "0.190", "0.113", "0.295"}}));
  EXPECT_TRUE(flagged.cells[0][0].words);
  EXPECT_FALSE(flagged.cells[0][1].words);

  // Removes v2's loading, the flagged one. The unflagged v1 remains, so the table must be empty
  // although the group still has a loading.
  group.loadings.pop_back();
  const BootstrapTables none = BootstrapTablesOf(group, {.flagThreshold = 0.05});
  EXPECT_TRUE(none.flagged.table.rows.empty());
  EXPECT_EQ(none.flagged.caption, FlaggedLoadingsHeading(0.05) + ": none");
}

TEST(IntervalPicture, LaysEachRowOnTheScaleWithTheBands) {
  const IntervalPicture picture = IntervalPictureOf(TwoFactors(), 0.95);
  // An assertion that ends the test, because the rows are indexed below: two factors and the whole
  // make three.
  ASSERT_EQ(picture.rows.size(), 3u);
  EXPECT_EQ(picture.rows[2].label, "whole");
  // The lowest bound, .62, takes the scale down to .6; ticks every .1 from there to 1.
  EXPECT_DOUBLE_EQ(picture.scaleLow, 0.6);
  EXPECT_EQ(picture.ticks.front().label, "0.6");
  EXPECT_EQ(picture.ticks.back().label, "1");
  EXPECT_EQ(picture.ticks.size(), 5u);
  EXPECT_DOUBLE_EQ(picture.ticks.back().x, picture.plotRight);
  EXPECT_LT(picture.fairLeft, picture.equalLeft);
  const IntervalRow& second = picture.rows[1];
  EXPECT_TRUE(second.defined);
  EXPECT_LT(second.lowX, second.pointX);
  EXPECT_LT(second.pointX, second.highX);
  // Positions are linear between the plot's edges: the scale spans 1 - 0.6 = 0.4, so .62 lies 0.02
  // / 0.4 = 5% of the width from the left.
  EXPECT_DOUBLE_EQ(second.lowX, picture.plotLeft + (0.62 - 0.6) / 0.4 * (picture.plotRight - picture.plotLeft));
  EXPECT_LT(picture.rows[0].y, second.y);
  EXPECT_EQ(second.described,
            "MR2: rc + .91, interval [+ .62, + .95]; fair similarity, not similar from its low bound");
  EXPECT_EQ(picture.caption, "95% percentile intervals of 1000 replicates (997 used)");

  // High intervals keep the scale from .8, ticked every .05.
  GroupBootstrap high = TwoFactors();
  // Without MR2 the lowest bound is the whole's .93. The scale still starts at .8, and steps of
  // .05 up to 1 again give five ticks.
  high.factors.pop_back();
  const IntervalPicture narrow = IntervalPictureOf(high, 0.95);
  EXPECT_DOUBLE_EQ(narrow.scaleLow, 0.8);
  EXPECT_EQ(narrow.ticks.size(), 5u);
}

TEST(IntervalPicture, SvgEscapesTheTitleAndLeavesOutUndefinedRows) {
  GroupBootstrap group = TwoFactors();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An estimate without bounds is not enough to draw: the row stays in the picture's list but
  // counts as undefined.
  group.factors[1].rc = {0.91, nan, nan};
  const IntervalPicture picture = IntervalPictureOf(group, 0.95);
  EXPECT_FALSE(picture.rows[1].defined);
  for (const IntervalColours& colours : {LightIntervalColours(), DarkIntervalColours()}) {
    const std::string svg = IntervalPictureSvg(picture, colours);
    EXPECT_NE(svg.find("women &amp; &lt;others&gt;"), std::string::npos);
    // Finding the escaped label once doesn't rule out a raw copy elsewhere in the SVG, so its
    // absence is checked too.
    EXPECT_EQ(svg.find("<others>"), std::string::npos);
    // The expected fill follows the palette in hand: a red of 255 means the white background,
    // otherwise the dark one.
    EXPECT_NE(svg.find("fill=\"" + std::string(colours.background.red == 255 ? "#ffffff" : "#242424") + "\""),
              std::string::npos);
    // A dot for each defined row: MR1 and the whole.
    std::size_t dots = 0;
    // Moving one character past each match keeps find from returning the same circle again; the
    // loop ends at npos before that step.
    for (std::size_t at = 0; (at = svg.find("<circle", at)) != std::string::npos; ++at) ++dots;
    EXPECT_EQ(dots, 2u);
  }
}

}  // namespace
}  // namespace tandelo::presentation
