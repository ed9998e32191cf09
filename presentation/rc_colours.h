// The colours of the rc matrix, for the Compare Solutions window, its pictures and the web
// page alike: a diverging scale from blue (rc -1) through white (0) to red (+1), with a text
// colour that stays readable on every cell.
#pragma once

namespace tandelo::presentation {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The cell colour of an rc; values beyond -1..1 (rounding) take the colour of the end,
// NaN is a light grey.
Rgb CongruenceRgb(double rc);

// Whether white text reads better than black on the background.
bool WantsLightText(Rgb background);

// The colour of a problem's text: a dark red, readable on white.
inline constexpr Rgb kProblemRed{168, 0, 0};

}  // namespace tandelo::presentation
