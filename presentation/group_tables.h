// The three result tables of a comparison of many groups, as the Compare Groups window and the
// web page show them: Factors (each group's rc with each of the target's factors), Groups
// (each group's whole congruence, chance share, RMSR, loadings beyond ±1 and flagged cells)
// and Variables (each variable's congruence in each group); and the line above them. UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solutions/group_comparison.h"

namespace tandelo::presentation {

struct GroupTableCell {
  std::string text;
  std::optional<double> rc;  // a congruence the cell is coloured by (CellColourOf); none: plain
  std::string tooltip;       // empty: none
  bool words = false;        // words (a verdict, a name), aligned left where figures align right
};

struct GroupTable {
  std::vector<std::string> columns;
  std::vector<std::string> rows;                   // each row's heading
  std::vector<std::vector<GroupTableCell>> cells;  // row by row
};

// Groups down (the target's marked), the target's factors across: each rc with its verdict in
// a word, the chi-square, p levels, s and chance share in its tooltip.
GroupTable FactorTableOf(const solutions::GroupComparison& comparison);
// A row per group: subjects, whole congruence, its chance share, RMSR, loadings beyond ±1,
// flagged cells (each listed in the tooltip).
GroupTable GroupsTableOf(const solutions::GroupComparison& comparison);
// Variables down, groups across: each variable's congruence.
GroupTable VariableTableOf(const solutions::GroupComparison& comparison);

// What was compared: the groups, the target (the consensus with its iterations and fit), the
// variables and factors, and on a line of its own what was left out.
std::string GroupsSummary(const solutions::GroupComparison& comparison);

}  // namespace tandelo::presentation
