// The buttons the comparison windows and the Factor Data dialog build their forms with: each with
// its object name (for tests and accessibility tools) and the accessible name of its caption.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace tandelo::ui {

// A button that answers Return itself when focused; elsewhere Return runs the window's default.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& accessibleName);

}  // namespace tandelo::ui
