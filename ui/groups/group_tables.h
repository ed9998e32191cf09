// The result tables of the Compare Groups window, filled from a comparison of many groups.
#pragma once

#include "solutions/group_comparison.h"

class QTableWidget;

namespace tandelo::ui {

// Groups down, the target's factors across: each rc to four decimals with its verdict on its
// colour, its chi-square, p levels, s and chance share in the tooltip.
void ShowFactorTable(QTableWidget& table, const solutions::GroupComparison& comparison);
// A row per group: subjects, whole congruence, its chance share, RMSR, loadings beyond -1 to
// 1, flagged cells.
void ShowGroupTable(QTableWidget& table, const solutions::GroupComparison& comparison);
// Variables down, groups across: each variable's congruence on the colour scale.
void ShowVariableTable(QTableWidget& table, const solutions::GroupComparison& comparison);

}  // namespace tandelo::ui
