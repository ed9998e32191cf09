/*
 * Restyles a label in place by copying its palette or font, changing that copy and setting it
 * back, which keeps the label's other settings.
 */
#include "ui/compare/result_style.h"

#include <QLabel>

namespace tandelo::ui {

void SetProblemColour(QLabel& label, bool problem) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, problem ? QColor(168, 0, 0) : QColor(Qt::black));
  label.setPalette(palette);
}

void MakeHeading(QLabel& label) {
  QFont font = label.font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.1);
  label.setFont(font);
}

}  // namespace tandelo::ui
