/*
 * Fills a table widget in one pass: the old contents are dropped, the grid is sized, the headings
 * are set and a fresh item is made for each cell. The sizes have to come before the headings and
 * items, because QTableWidget ignores those that fall outside its current rows and columns.
 */
#include "ui/shared/result_table.h"

#include <QStringList>
#include <QTableWidget>
#include <string>
#include <vector>

#include "presentation/rc_picture.h"
#include "ui/shared/cell_colours.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

QStringList Texts(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << Utf8(text);
  return list;
}

}  // namespace

void ShowResultTable(QTableWidget& table, const presentation::GroupTable& shown) {
  table.clear();
  table.setRowCount(static_cast<int>(shown.rows.size()));
  table.setColumnCount(static_cast<int>(shown.columns.size()));
  table.setHorizontalHeaderLabels(Texts(shown.columns));
  table.setVerticalHeaderLabels(Texts(shown.rows));
  for (std::size_t r = 0; r < shown.cells.size(); ++r) {
    for (std::size_t c = 0; c < shown.cells[r].size(); ++c) {
      const presentation::GroupTableCell& cell = shown.cells[r][c];
      // setItem hands the item to the table, which deletes it on the next clear, so nothing here
      // frees it.
      auto* item = new QTableWidgetItem(Utf8(cell.text));
      // Read-only because Qt::ItemIsEditable is left out.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setTextAlignment((cell.words ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      // A cell without an rc keeps the widget's own colours.
      if (cell.rc) {
        const presentation::CellColour colour = presentation::CellColourOf(*cell.rc);
        item->setBackground(BackgroundOf(colour));
        item->setForeground(TextColourOf(colour));
      }
      if (!cell.tooltip.empty()) item->setToolTip(Utf8(cell.tooltip));
      table.setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table.resizeColumnsToContents();
}

}  // namespace tandelo::ui
