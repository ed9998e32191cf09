/*
 * Turns a series of observed and simulated values into a picture of points, ticks and labels, and
 * that picture into SVG text. The first two tests read the layout alone, before any colour is
 * chosen; the last passes it on to the SVG writer with the dark colours.
 */
#include "presentation/scree_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandelo::presentation {
namespace {

// The values run from -0.02 to 4.93, so the axis must reach below zero, and the title holds
// characters that XML reserves.
ScreeSeries Bfi() {
  return {.title = "Parallel analysis: <all> & more",
          .observed = {4.93, 2.21, 1.40, 1.12, 0.96, 0.43, 0.08, -0.02},
          .simulated = {0.45, 0.33, 0.27, 0.22, 0.18, 0.14, 0.10, 0.07},
          .suggestedFactors = 6,
          .simulations = 20};
}

TEST(ScreePicture, LaysEachFactorInItsSlotAndTheValuesOnRoundTicks) {
  const ScreePicture picture = ScreePictureOf(Bfi());
  ASSERT_EQ(picture.observed.size(), 8u);
  ASSERT_EQ(picture.simulated.size(), 8u);
  // Larger values lie higher; both lines share each factor's x.
  EXPECT_LT(picture.observed[0].y, picture.observed[1].y);
  EXPECT_DOUBLE_EQ(picture.observed[3].x, picture.simulated[3].x);
  // y grows downward, so plotTop is the smallest y allowed; the 1e-9 lets a point lie on the edge
  // despite rounding.
  EXPECT_GT(picture.observed[0].y, picture.plotTop - 1e-9);
  EXPECT_LT(picture.observed[7].y, picture.plotBottom + 1e-9);
  // From -1 (below the negative value) to 5 in steps of 1.
  std::vector<std::string> labels;
  for (const ScreeTick& tick : picture.valueTicks) labels.push_back(tick.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"-1", "0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(picture.factorTicks.size(), 8u);
  EXPECT_EQ(picture.suggestion, "Suggested: 6 factors");
  EXPECT_EQ(picture.simulatedLabel, "Simulated (mean of 20)");
}

TEST(ScreePicture, ThinsTheFactorLabelsOfALongScree) {
  ScreeSeries series = Bfi();
  // Both lines get the same new length.
  series.observed.assign(90, 0.5);
  series.simulated.assign(90, 0.25);
  series.suggestedFactors = 1;
  const ScreePicture picture = ScreePictureOf(series);
  // A label at every fourth of the 90 factors would make 23, at every fifth 18.
  EXPECT_LE(picture.factorTicks.size(), 21u);
  EXPECT_EQ(picture.factorTicks.front().label, "1");
  EXPECT_EQ(picture.suggestion, "Suggested: 1 factor");
}

TEST(ScreePicture, SvgEscapesTheTitleAndUsesTheColoursGiven) {
  const std::string svg = ScreePictureSvg(ScreePictureOf(Bfi()), DarkScreeColours());
  EXPECT_NE(svg.find("Parallel analysis: &lt;all&gt; &amp; more"), std::string::npos);
  // The raw title must not appear anywhere else in the SVG either.
  EXPECT_EQ(svg.find("<all>"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#242424\""), std::string::npos);
  EXPECT_NE(svg.find("Suggested: 6 factors"), std::string::npos);
}

}  // namespace
}  // namespace tandelo::presentation
