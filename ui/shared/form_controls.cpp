#include "ui/shared/form_controls.h"

#include <QPushButton>

namespace tandelo::ui {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& accessibleName) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(accessibleName);
  button->setAutoDefault(true);
  return button;
}

}  // namespace tandelo::ui
