// The rc picture's model and its SVG: a cell's colour, text and light text agree with the
// colour scale, the frames are the matched pairs, and the key steps through the scale's
// anchors the same in every picture.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "presentation/rc_picture.h"
#include "presentation/rc_picture_svg.h"
#include "tests/presentation/comparison_fixture.h"

namespace tandelo::presentation {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(RcPicture, HoldsEachCellAndFramesTheMatchedPairs) {
  const solutions::TwoSolutionComparison made = testing::Compare({.b = testing::kSolutionWide});
  const solutions::Comparison& comparison = made.Compared();
  const RcPicture picture = RcPictureOf(comparison);
  ASSERT_EQ(picture.Rows(), 2u);
  ASSERT_EQ(picture.Columns(), 3u);
  EXPECT_EQ(picture.columnNames, comparison.B().factorNames);
  for (std::size_t fa = 0; fa < 2; ++fa) {
    for (std::size_t fb = 0; fb < 3; ++fb) {
      const RcCell& cell = picture.At(fa, fb);
      EXPECT_EQ(cell.rc, comparison.Congruence(fa, fb));
      const Rgb colour = CongruenceRgb(cell.rc);
      EXPECT_EQ(cell.colour.background.red, colour.red);
      EXPECT_EQ(cell.colour.background.blue, colour.blue);
      EXPECT_EQ(cell.colour.lightText, WantsLightText(colour));
      // "+.93", "-.12": the rc to two decimals with its sign.
      ASSERT_TRUE(cell.text.front() == '+' || cell.text.front() == '-') << cell.text;
      double size = 0.0;
      std::from_chars(cell.text.data() + 1, cell.text.data() + cell.text.size(), size);
      EXPECT_NEAR(cell.text.front() == '-' ? -size : size, cell.rc, 0.005) << cell.text;
    }
  }
  ASSERT_EQ(picture.frames.size(), comparison.Matched().pairs.size());
  std::size_t matchedCells = 0;
  for (const RcCell& cell : picture.cells) matchedCells += cell.matched ? 1 : 0;
  EXPECT_EQ(matchedCells, picture.frames.size());
  for (const auto& [row, column] : picture.frames) EXPECT_TRUE(picture.At(row, column).matched);
}

TEST(RcPicture, KeyStepsThroughTheAnchorsOfTheScale) {
  const std::vector<KeyStep> key = ColourKey();
  ASSERT_EQ(key.size(), 11u);
  EXPECT_EQ(key.front().label, "-1");
  EXPECT_EQ(key[5].label, "0");
  EXPECT_EQ(key.back().label, "+1");
  for (std::size_t step = 0; step < key.size(); ++step) {
    EXPECT_NEAR(key[step].rc, -1.0 + kKeyStep * static_cast<double>(step), 1e-12);
    if (step % 5 != 0) {
      EXPECT_TRUE(key[step].label.empty());
    }
  }
  // Halfway between two steps the scale is their mean: a gradient through the steps is it.
  const Rgb middle = CongruenceRgb((key[7].rc + key[8].rc) / 2);
  EXPECT_NEAR(middle.green, (key[7].colour.green + key[8].colour.green) / 2.0, 1.0);
}

TEST(RcPictureSvg, DrawsEveryCellFrameAndKeyStep) {
  const solutions::TwoSolutionComparison made = testing::Compare({});
  const RcPicture picture = RcPictureOf(made.Compared());
  for (const bool texts : {true, false}) {
    SCOPED_TRACE(texts);
    const std::string svg = RcPictureSvg(picture, texts);
    EXPECT_EQ(Count(svg, "stroke=\"#000000\""), picture.frames.size());
    EXPECT_EQ(Count(svg, "height=\"18\""), ColourKey().size());
    EXPECT_EQ(Count(svg, ">" + picture.At(0, 0).text + "<") > 0, texts);
    EXPECT_EQ(Count(svg, "<svg "), 1u);
  }
}

TEST(RcPictureSvg, EscapesNames) {
  RcPicture picture = RcPictureOf(testing::Compare({}).Compared());
  picture.rowNames[0] = "a<b & \"c\"";
  const std::string svg = RcPictureSvg(picture, true);
  EXPECT_NE(svg.find("a&lt;b &amp; &quot;c&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("a<b"), std::string::npos);
}

}  // namespace
}  // namespace tandelo::presentation
