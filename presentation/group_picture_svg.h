// The group × factor rc table of a comparison of many groups as an SVG picture: the target's
// factors across, the groups down (the target's marked), each cell its rc with its verdict on
// the colour of the rc scale, and the colour key.
#pragma once

#include <string>

#include "solutions/group_comparison.h"

namespace tandelo::presentation {

std::string GroupPictureSvg(const solutions::GroupComparison& comparison);

}  // namespace tandelo::presentation
