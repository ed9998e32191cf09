// The coloured rc matrix as an SVG picture: names, a cell per pair (with its rc when
// `cellTexts`), the matched pairs framed, the colour key.
#pragma once

#include <string>

#include "presentation/rc_picture.h"

namespace tandelo::presentation {

std::string RcPictureSvg(const RcPicture& picture, bool cellTexts);

}  // namespace tandelo::presentation
