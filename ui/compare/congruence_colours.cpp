#include "ui/compare/congruence_colours.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace tandelo::ui {
namespace {

// ColorBrewer's eleven-class red-blue scheme, chosen because it stays distinguishable for
// the common forms of colour blindness; its middle grey is replaced by white so that an rc
// of 0 reads as "no colour". From rc = -1 to rc = +1 in steps of 0.2.
constexpr std::array<QRgb, 11> kAnchors = {
    0x053061, 0x2166ac, 0x4393c3, 0x92c5de, 0xd1e5f0, 0xffffff,
    0xfddbc7, 0xf4a582, 0xd6604d, 0xb2182b, 0x67001f,
};

int Mix(int from, int to, double share) {
  return static_cast<int>(std::lround(from + (to - from) * share));
}

}  // namespace

QColor CongruenceColour(double rc) {
  if (std::isnan(rc)) return QColor(220, 220, 220);
  const double position = (std::fmin(std::fmax(rc, -1.0), 1.0) + 1.0) * 5.0;  // 0 to 10
  const auto lower = static_cast<std::size_t>(std::fmin(std::floor(position), 9.0));
  const double share = position - static_cast<double>(lower);
  const QColor from(kAnchors[lower]);
  const QColor to(kAnchors[lower + 1]);
  return QColor(Mix(from.red(), to.red(), share), Mix(from.green(), to.green(), share),
                Mix(from.blue(), to.blue(), share));
}

QColor TextColourOn(const QColor& background) {
  // Relative luminance after ITU-R BT.709, on the sRGB values (close enough to choose).
  const double luminance =
      0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
  return luminance < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace tandelo::ui
