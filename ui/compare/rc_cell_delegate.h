// Draws a cell of the rc matrix: its colour stays visible when the cell is current, and a
// matched pair gets a black frame.
#pragma once

#include <QStyledItemDelegate>

namespace tandelo::ui {

class RcCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tandelo::ui
