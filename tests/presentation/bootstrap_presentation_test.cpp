// The bootstrap's sentences and its picture of each factor's interval, on a small result made
// here: replicates counted with their failures, the quantile rule at another level, the rows
// laid on the scale with the verdict bands, and the SVG in the colours given.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "presentation/bootstrap_texts.h"
#include "presentation/interval_picture.h"

namespace tandelo::presentation {
namespace {

using solutions::FactorInterval;
using solutions::GroupBootstrap;
using solutions::Verdict;

GroupBootstrap TwoFactors() {
  GroupBootstrap group;
  group.label = "men";
  group.targetLabel = "women & <others>";
  group.cases = 805;
  group.factorNames = {"MR1", "MR2"};
  group.replicates.resize(1000);
  group.failed = {2, 1, 0, 0};  // 2 singular, 1 Heywood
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
  clean.failed = {};
  EXPECT_EQ(ReplicatesUsedSentence(clean), "1000 replicates used");
  EXPECT_EQ(BootstrapGroupTitle(group), "'men' (805 cases), toward 'women & <others>'");

  solutions::Bootstrap bootstrap{.settings = {.replicates = 1000, .seed = 7}};
  EXPECT_EQ(ReplicatesSentence(bootstrap), "1000 replicates of each group: its cases drawn with replacement, seed 7");
  bootstrap.parametric = true;
  EXPECT_NE(ReplicatesSentence(bootstrap).find("(a parametric bootstrap)"), std::string::npos);
  EXPECT_EQ(QuantileRuleSentence(0.9).substr(0, 70),
            "90% percentile intervals of the replicates used: their 5% and 95% quan");

  solutions::ReplicateRotations rotations{.factorRotation = solutions::NamedCriterion::Oblimin,
                                          .fromFullSample = true,
                                          .towardTarget = solutions::RotationMethod::ObliqueTarget};
  EXPECT_NE(ReplicateStartsSentence(rotations).find("from the full sample's rotation"), std::string::npos);
  rotations.factorRotation.reset();
  EXPECT_NE(ReplicateStartsSentence(rotations).find("left as extracted"), std::string::npos);

  EXPECT_EQ(CongruenceIntervalText(group.factors[1].rc), "[+ .62, + .95]");
  EXPECT_EQ(DifferenceIntervalText({0.0, -0.0514, 0.0321}), "[-0.051, 0.032]");
  EXPECT_EQ(CongruenceIntervalText({}), "undefined");
}

TEST(IntervalPicture, LaysEachRowOnTheScaleWithTheBands) {
  const IntervalPicture picture = IntervalPictureOf(TwoFactors(), 0.95);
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
  EXPECT_DOUBLE_EQ(second.lowX, picture.plotLeft + (0.62 - 0.6) / 0.4 * (picture.plotRight - picture.plotLeft));
  EXPECT_LT(picture.rows[0].y, second.y);
  EXPECT_EQ(second.described,
            "MR2: rc + .91, interval [+ .62, + .95]; fair similarity, not similar from its low bound");
  EXPECT_EQ(picture.caption, "95% percentile intervals of 1000 replicates (997 used)");

  // High intervals keep the scale from .8, ticked every .05.
  GroupBootstrap high = TwoFactors();
  high.factors.pop_back();
  const IntervalPicture narrow = IntervalPictureOf(high, 0.95);
  EXPECT_DOUBLE_EQ(narrow.scaleLow, 0.8);
  EXPECT_EQ(narrow.ticks.size(), 5u);
}

TEST(IntervalPicture, SvgEscapesTheTitleAndLeavesOutUndefinedRows) {
  GroupBootstrap group = TwoFactors();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  group.factors[1].rc = {0.91, nan, nan};
  const IntervalPicture picture = IntervalPictureOf(group, 0.95);
  EXPECT_FALSE(picture.rows[1].defined);
  for (const IntervalColours& colours : {LightIntervalColours(), DarkIntervalColours()}) {
    const std::string svg = IntervalPictureSvg(picture, colours);
    EXPECT_NE(svg.find("women &amp; &lt;others&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("<others>"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"" + std::string(colours.background.red == 255 ? "#ffffff" : "#242424") + "\""),
              std::string::npos);
    // A dot for each defined row: MR1 and the whole.
    std::size_t dots = 0;
    for (std::size_t at = 0; (at = svg.find("<circle", at)) != std::string::npos; ++at) ++dots;
    EXPECT_EQ(dots, 2u);
  }
}

}  // namespace
}  // namespace tandelo::presentation
