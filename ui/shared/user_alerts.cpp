#include "ui/shared/user_alerts.h"

#include <QApplication>
#include <QMessageBox>

namespace tandelo::ui {

UserAlerts DesktopAlerts() {
  return {
      .showMessage =
          [](const QString& text) {
            QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tandelo"), text,
                            QMessageBox::Ok, QApplication::activeWindow());
            box.exec();
          },
      .beep = [] { QApplication::beep(); },
  };
}

}  // namespace tandelo::ui
