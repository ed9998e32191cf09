#include "ui/compare/congruence_colours.h"

#include "reports/rc_colours.h"

namespace tandelo::ui {

QColor CongruenceColour(double rc) {
  const reports::Rgb colour = reports::CongruenceRgb(rc);
  return QColor(colour.red, colour.green, colour.blue);
}

QColor TextColourOn(const QColor& background) {
  return reports::WantsLightText({background.red(), background.green(), background.blue()}) ? QColor(Qt::white)
                                                                                            : QColor(Qt::black);
}

}  // namespace tandelo::ui
