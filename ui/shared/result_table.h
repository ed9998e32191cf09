// A result table of the presentation layer in a window's QTableWidget: its headings, each
// row's name in the row header, every cell read-only with its tooltip, figures right-aligned
// and words left, a congruence on its colour.
#pragma once

#include "presentation/group_tables.h"

class QTableWidget;

namespace tandelo::ui {

// Replaces what `table` held; its columns as wide as their contents.
void ShowResultTable(QTableWidget& table, const presentation::GroupTable& shown);

}  // namespace tandelo::ui
