// The two ways the main window reaches the user outside its own controls: a modal message
// and the system beep. Tests hand the window their own.
#pragma once

#include <QString>
#include <functional>

namespace tandelo::ui {

struct UserAlerts {
  // Shows one text with an OK button; returns once the user has dismissed it.
  std::function<void(const QString& text)> showMessage;
  std::function<void()> beep;
};

// A modal message box titled "Tandelo" over the active window, and QApplication::beep.
UserAlerts DesktopAlerts();

}  // namespace tandelo::ui
