// The coloured rc matrix as a picture: factor names, a cell per pair coloured by its rc,
// the matched pairs framed, and a colour key. Drawn the same way for PNG, SVG and print.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include "presentation/rc_picture.h"
#include "ui/compare/comparison_run.h"

class QImage;
class QPainter;

namespace tandelo::ui {

class RcMatrixPicture {
 public:
  explicit RcMatrixPicture(const ComparisonOutcome& outcome, QFont font = QFont());

  // The picture's size in device-independent pixels.
  QSize Size() const { return size_; }
  // Paints the picture with its top-left corner at the painter's origin.
  void Paint(QPainter& painter) const;

 private:
  void paintCells(QPainter& painter) const;
  void paintNames(QPainter& painter) const;
  void paintKey(QPainter& painter) const;

  const ComparisonOutcome& outcome_;
  presentation::RcPicture picture_;  // the cells, frames and names, as the page's picture has them
  QFont font_;
  std::size_t rows_;
  std::size_t columns_;
  bool cellTexts_;  // small matrices show each rc in its cell
  int cellWidth_;
  int cellHeight_;
  int nameWidth_;   // room for A's names on the left
  int nameHeight_;  // room for B's names on top
  int top_;         // below the title
  QSize size_;
};

// The picture as an image, at twice its size for sharp text unless that makes it enormous.
QImage MatrixImage(const ComparisonOutcome& outcome);

}  // namespace tandelo::ui
