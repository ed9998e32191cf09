// What the SVG pictures write alike: colours as "#rrggbb" and texts escaped for XML.
#pragma once

#include <string>
#include <string_view>

#include "presentation/rc_colours.h"

namespace tandelo::presentation {

std::string HexColour(Rgb colour);
std::string EscapedXml(std::string_view text);

}  // namespace tandelo::presentation
