// A canvas that paints a picture as its backdrop, at its natural size from the top-left
// corner, and reports mouse presses. A null picture leaves it empty.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace tandelo::ui {

class PictureCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PictureCanvas(QPixmap backdrop, QWidget* parent = nullptr);
  const QPixmap& backdrop() const { return backdrop_; }

 signals:
  void mouseDown(QPoint position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPixmap backdrop_;
};

}  // namespace tandelo::ui
