// The coloured rc matrix as an SVG picture: names, a cell per pair (with its rc when
// `cellTexts`), the matched pairs framed, the colour key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "presentation/rc_picture.h"

namespace tandelo::presentation {

std::string RcPictureSvg(const RcPicture& picture, bool cellTexts);

// The start of an rc picture: the SVG document of that size, its face, a white ground and the
// title at the top left.
std::string RcPictureOpening(std::size_t width, std::size_t height, std::string_view title);

// The colour key of the rc scale, from -1 to +1, with its labels, `top` pixels down; 48
// pixels high.
std::string ColourKeySvg(std::size_t top);

}  // namespace tandelo::presentation
