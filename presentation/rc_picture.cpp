#include "presentation/rc_picture.h"

#include "engine/number_text.h"

namespace tandelo::presentation {

CellColour CellColourOf(double rc) {
  const Rgb background = CongruenceRgb(rc);
  return {background, WantsLightText(background)};
}

std::string RcCellText(double rc) { return PictureText(rc, "+.00"); }

std::vector<KeyStep> ColourKey() {
  constexpr int kSteps = 10;  // 2 / kKeyStep
  std::vector<KeyStep> key;
  for (int step = 0; step <= kSteps; ++step) {
    const double rc = -1.0 + kKeyStep * step;
    const std::string_view label = step == 0 ? "-1" : step == kSteps / 2 ? "0" : step == kSteps ? "+1" : "";
    key.push_back({rc, CongruenceRgb(rc), label});
  }
  return key;
}

RcPicture RcPictureOf(const solutions::Comparison& comparison) {
  RcPicture picture{comparison.A().factorNames, comparison.B().factorNames, {}, {}};
  picture.cells.reserve(picture.Rows() * picture.Columns());
  for (std::size_t fa = 0; fa < picture.Rows(); ++fa) {
    for (std::size_t fb = 0; fb < picture.Columns(); ++fb) {
      const double rc = comparison.Congruence(fa, fb);
      picture.cells.push_back({rc, CellColourOf(rc), RcCellText(rc), false});
    }
  }
  for (const solutions::MatchedPair& pair : comparison.Matched().pairs) {
    picture.frames.emplace_back(pair.a, pair.b);
    picture.cells[pair.a * picture.Columns() + pair.b].matched = true;
  }
  return picture;
}

}  // namespace tandelo::presentation
