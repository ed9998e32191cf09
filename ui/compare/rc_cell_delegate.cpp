#include "ui/compare/rc_cell_delegate.h"

#include <QPainter>

#include "ui/compare/rc_matrix_model.h"

namespace tandelo::ui {

void RcCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  const QRect cell = option.rect;
  painter->fillRect(cell, index.data(Qt::BackgroundRole).value<QColor>());
  const QVariant font = index.data(Qt::FontRole);
  if (font.isValid()) painter->setFont(font.value<QFont>());
  painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
  painter->drawText(cell, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
  if (index.data(RcMatrixModel::kMatchedRole).toBool()) {
    // Black outside, white inside: the frame shows on the palest and the darkest cells.
    painter->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawRect(cell.adjusted(1, 1, -1, -1));
    painter->setPen(QPen(Qt::white, 1));
    painter->drawRect(cell.adjusted(2, 2, -3, -3));
  }
  if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
    // The current cell: a dotted outline inside, in the colour its text has.
    painter->setPen(QPen(index.data(Qt::ForegroundRole).value<QColor>(), 1, Qt::DotLine));
    painter->drawRect(cell.adjusted(3, 3, -4, -4));
  }
  painter->restore();
}

}  // namespace tandelo::ui
