// The entry fields and buttons the comparison windows build their settings from: each with its
// object name (for tests and accessibility tools) and the accessible name of its label.
#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace tandelo::ui {

// A right-aligned field as wide as `widthInDigits` digits (never narrower), with a tooltip.
QLineEdit* MakeField(QWidget* parent, const char* name, const QString& text, const QString& accessibleName,
                     const QString& tip, int widthInDigits);

// A button that answers Return itself when focused; elsewhere Return runs the window's default.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& accessibleName);

}  // namespace tandelo::ui
