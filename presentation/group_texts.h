// The texts of a comparison of many groups with one target, as the Compare Groups window and
// the text report show them. UTF-8 throughout.
#pragma once

#include <cstddef>
#include <string>

#include "solutions/group_comparison.h"

namespace tandelo::presentation {

// A group's label, with " (target)" after the group that is the target.
std::string GroupName(const solutions::GroupResult& group);

// A cell of the group × factor table: the rc with its verdict in a word, "+ .9912  equal".
std::string RcWithVerdict(const solutions::GroupFactor& factor);

// Everything about one group's factor on a few lines, for that cell's tooltip.
std::string FactorTooltip(const solutions::GroupComparison& comparison, const solutions::GroupResult& group,
                          std::size_t factor);

// Each flagged loading of a group on a line, "Word meaning, F1: 0.812 against 0.400"; empty
// when the group has none.
std::string FlaggedCellsTooltip(const solutions::GroupComparison& comparison, const solutions::GroupResult& group);

}  // namespace tandelo::presentation
