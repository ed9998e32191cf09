#include "presentation/rc_colours.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace tandelo::presentation {
namespace {

// ColorBrewer's eleven-class red-blue scheme, chosen because it stays distinguishable for
// the common forms of colour blindness; its middle grey is replaced by white so that an rc
// of 0 reads as "no colour". From rc = -1 to rc = +1 in steps of 0.2.
constexpr std::array<Rgb, 11> kAnchors = {{
    {0x05, 0x30, 0x61}, {0x21, 0x66, 0xac}, {0x43, 0x93, 0xc3}, {0x92, 0xc5, 0xde},
    {0xd1, 0xe5, 0xf0}, {0xff, 0xff, 0xff}, {0xfd, 0xdb, 0xc7}, {0xf4, 0xa5, 0x82},
    {0xd6, 0x60, 0x4d}, {0xb2, 0x18, 0x2b}, {0x67, 0x00, 0x1f},
}};

// Rounded half away from zero, as std::lround does for the value (never negative here), but
// without a call into the C library: WebAssembly has no instruction for lround, and the
// page colours every cell of a large matrix with this.
int Mix(int from, int to, double share) {
  const double value = from + (to - from) * share;
  const double whole = std::floor(value);
  return static_cast<int>(whole) + (value - whole >= 0.5 ? 1 : 0);
}

}  // namespace

Rgb CongruenceRgb(double rc) {
  if (std::isnan(rc)) return {220, 220, 220};
  const double position = (std::fmin(std::fmax(rc, -1.0), 1.0) + 1.0) * 5.0;  // 0 to 10
  const auto lower = static_cast<std::size_t>(std::fmin(std::floor(position), 9.0));
  const double share = position - static_cast<double>(lower);
  const Rgb from = kAnchors[lower];
  const Rgb to = kAnchors[lower + 1];
  return {Mix(from.red, to.red, share), Mix(from.green, to.green, share), Mix(from.blue, to.blue, share)};
}

bool WantsLightText(Rgb background) {
  // Relative luminance after ITU-R BT.709, on the sRGB values (close enough to choose).
  const auto share = [](int channel) { return static_cast<float>(channel) / 255.0f; };
  const double luminance = 0.2126 * share(background.red) + 0.7152 * share(background.green) +
                           0.0722 * share(background.blue);
  return luminance < 0.5;
}

}  // namespace tandelo::presentation
