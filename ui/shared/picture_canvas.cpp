#include "ui/shared/picture_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace tandelo::ui {

PictureCanvas::PictureCanvas(QPixmap backdrop, QWidget* parent)
    : QWidget(parent), backdrop_(std::move(backdrop)) {
  setFocusPolicy(Qt::NoFocus);
}

void PictureCanvas::paintEvent(QPaintEvent*) {
  if (backdrop_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, backdrop_);
}

void PictureCanvas::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

}  // namespace tandelo::ui
