// What the SVG pictures and the tables' markup write alike: colours as "#rrggbb", texts as
// valid UTF-8 and escaped for XML.
#pragma once

#include <string>
#include <string_view>

#include "presentation/rc_colours.h"

namespace tandelo::presentation {

std::string HexColour(Rgb colour);

// The text with every byte that is not part of valid UTF-8 replaced by U+FFFD, so that a name
// read from a file in another encoding still makes a readable document.
std::string ValidUtf8(std::string_view text);

// ValidUtf8, with & < > " escaped and the characters XML forbids (controls other than tab,
// line feed and carriage return; U+FFFE, U+FFFF) replaced by U+FFFD: always well-formed.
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
