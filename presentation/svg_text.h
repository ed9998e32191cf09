// What the SVG pictures write alike: colours as "#rrggbb" and texts escaped for XML.
#pragma once

#include <string>
#include <string_view>

#include "presentation/rc_colours.h"

namespace tandelo::presentation {

std::string HexColour(Rgb colour);
std::string EscapedXml(std::string_view text);

// A coordinate to a tenth of a pixel: "12.5", "300".
std::string Px(double value);

// Where a picture with axes lies, in pixels: its size and the frame of its plot.
struct PictureFrame {
  double width = 0.0;
  double height = 0.0;
  double plotLeft = 0.0;
  double plotTop = 0.0;
  double plotRight = 0.0;
  double plotBottom = 0.0;
};

// The start of a picture's SVG document: the element of that size in sans-serif text of the
// colour given, its title, its background and the title written in bold at its top left
// above the plot. The caller adds the rest and "</svg>".
std::string SvgDocumentStart(const PictureFrame& frame, std::string_view title, Rgb text, Rgb background);

}  // namespace tandelo::presentation
