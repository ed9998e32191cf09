#include "ui/compare/fault_text.h"

#include "ui/shared/qt_text.h"

namespace tandelo::ui {

QString FaultText(const solutions::InputError& error) {
  const solutions::TextPlace place = error.Place();
  const QString problem = Utf8(error.Problem());
  if (place.line <= 0) return problem;
  return QStringLiteral("Line %1, column %2: %3").arg(place.line).arg(place.column).arg(problem);
}

}  // namespace tandelo::ui
