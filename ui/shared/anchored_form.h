// A window's client area laid out at fixed positions, whose controls are anchored to all
// four edges: they grow and shrink with the area and keep their distance to every edge.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace tandelo::ui {

class AnchoredForm : public QWidget {
  Q_OBJECT
 public:
  explicit AnchoredForm(QSize designSize, QWidget* parent = nullptr);

  // Places `control` at `geometry`, given for the design size, and keeps its distances.
  void anchor(QWidget* control, QRect geometry);

  QSize sizeHint() const override { return designSize_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Anchored {
    QWidget* control;
    QMargins distances;  // to the left, top, right and bottom edges
  };

  void place(const Anchored& anchored) const;

  QSize designSize_;
  std::vector<Anchored> anchored_;
};

}  // namespace tandelo::ui
