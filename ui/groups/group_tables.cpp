#include "ui/groups/group_tables.h"

#include <QTableWidget>

#include "presentation/group_tables.h"
#include "ui/groups/group_result_texts.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

QStringList Texts(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << Utf8(text);
  return list;
}

// A table of the presentation layer's cells: each right-aligned, a congruence on its colour.
void Show(QTableWidget& table, const presentation::GroupTable& shown) {
  table.clear();
  table.setRowCount(static_cast<int>(shown.rows.size()));
  table.setColumnCount(static_cast<int>(shown.columns.size()));
  table.setHorizontalHeaderLabels(Texts(shown.columns));
  table.setVerticalHeaderLabels(Texts(shown.rows));
  for (std::size_t r = 0; r < shown.cells.size(); ++r) {
    for (std::size_t c = 0; c < shown.cells[r].size(); ++c) {
      const presentation::GroupTableCell& cell = shown.cells[r][c];
      auto* item = new QTableWidgetItem(Utf8(cell.text));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (cell.rc) {
        item->setBackground(Colour(*cell.rc));
        item->setForeground(TextOn(*cell.rc));
      }
      if (!cell.tooltip.empty()) item->setToolTip(Utf8(cell.tooltip));
      table.setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table.resizeColumnsToContents();
}

}  // namespace

void ShowFactorTable(QTableWidget& table, const solutions::GroupComparison& comparison) {
  Show(table, presentation::FactorTableOf(comparison));
}

void ShowGroupTable(QTableWidget& table, const solutions::GroupComparison& comparison) {
  Show(table, presentation::GroupsTableOf(comparison));
}

void ShowVariableTable(QTableWidget& table, const solutions::GroupComparison& comparison) {
  Show(table, presentation::VariableTableOf(comparison));
}

}  // namespace tandelo::ui
