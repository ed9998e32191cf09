#include "ui/shared/anchored_form.h"

#include <algorithm>

namespace tandelo::ui {

AnchoredForm::AnchoredForm(QSize designSize, QWidget* parent)
    : QWidget(parent), designSize_(designSize) {
  resize(designSize);
}

void AnchoredForm::anchor(QWidget* control, QRect geometry) {
  const QMargins distances(geometry.left(), geometry.top(),
                           designSize_.width() - geometry.left() - geometry.width(),
                           designSize_.height() - geometry.top() - geometry.height());
  anchored_.push_back({control, distances});
  place(anchored_.back());
}

void AnchoredForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const Anchored& anchored : anchored_) place(anchored);
}

void AnchoredForm::place(const Anchored& anchored) const {
  const QMargins& d = anchored.distances;
  const int width = std::max(0, this->width() - d.left() - d.right());
  const int height = std::max(0, this->height() - d.top() - d.bottom());
  anchored.control->setGeometry(d.left(), d.top(), width, height);
}

}  // namespace tandelo::ui
