// The rc colour scale: the anchors of the scheme at their rc, and every colour between them
// rounded half away from zero, as the window, the SVG export and the web page all draw it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "presentation/rc_colours.h"

namespace tandelo::presentation {
namespace {

TEST(CongruenceRgb, GivesTheAnchorsAtTheirRc) {
  struct Case {
    double rc;
    Rgb rgb;
  };
  const Case cases[] = {
      {-1.0, {0x05, 0x30, 0x61}}, {0.0, {0xff, 0xff, 0xff}}, {1.0, {0x67, 0x00, 0x1f}},
      {-2.0, {0x05, 0x30, 0x61}}, {2.0, {0x67, 0x00, 0x1f}}, {NAN, {220, 220, 220}},
  };
  for (const Case& c : cases) {
    const Rgb rgb = CongruenceRgb(c.rc);
    EXPECT_EQ(rgb.red, c.rgb.red) << c.rc;
    EXPECT_EQ(rgb.green, c.rgb.green) << c.rc;
    EXPECT_EQ(rgb.blue, c.rgb.blue) << c.rc;
  }
}

// Between two anchors a channel is from + (to - from) * share, rounded as std::lround rounds:
// checked on a fine grid that holds values exactly halfway between two integers.
TEST(CongruenceRgb, RoundsEveryChannelHalfAwayFromZero) {
  const Rgb white = CongruenceRgb(0.0);
  const Rgb nextUp = CongruenceRgb(0.2);  // the anchor above white
  for (int step = 0; step <= 4096; ++step) {
    const double share = step / 4096.0;
    const Rgb rgb = CongruenceRgb(share * 0.2);
    const auto expected = [&](int from, int to) {
      return static_cast<int>(std::lround(from + (to - from) * ((share * 0.2 + 1.0) * 5.0 - 5.0)));
    };
    ASSERT_EQ(rgb.red, expected(white.red, nextUp.red)) << step;
    ASSERT_EQ(rgb.green, expected(white.green, nextUp.green)) << step;
    ASSERT_EQ(rgb.blue, expected(white.blue, nextUp.blue)) << step;
  }
}

}  // namespace
}  // namespace tandelo::presentation
