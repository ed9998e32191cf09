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

}  // namespace tandelo::presentation
