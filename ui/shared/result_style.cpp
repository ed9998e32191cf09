#include "ui/shared/result_style.h"

#include <QLabel>

#include "presentation/rc_colours.h"
#include "ui/shared/cell_colours.h"

namespace tandelo::ui {

void SetProblemColour(QLabel& label, bool problem) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, problem ? ToQColor(presentation::kProblemRed) : QColor(Qt::black));
  label.setPalette(palette);
}

void MakeHeading(QLabel& label) {
  QFont font = label.font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.1);
  label.setFont(font);
}

}  // namespace tandelo::ui
