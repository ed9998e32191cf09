// A main window whose message box and beep are recorded instead of shown and sounded.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <memory>

#include "ui/main/control_wnd.h"

namespace tandelo::ui::testing {

struct WindowFixture {
  QStringList messages;
  int beeps = 0;
  std::unique_ptr<ControlWnd> window;

  WindowFixture() {
    window = std::make_unique<ControlWnd>(UserAlerts{
        .showMessage = [this](const QString& text) { messages << text; },
        .beep = [this] { ++beeps; },
    });
  }

  template <class Control = QWidget>
  Control* control(const char* name) const {
    auto* found = window->findChild<Control*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }

  QLineEdit* field(const char* name) const { return control<QLineEdit>(name); }
  QPlainTextEdit* column(const char* name) const { return control<QPlainTextEdit>(name); }

  // Shows the window and makes it the active one, so focus and Tab behave as on a desktop.
  bool showActive() const {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }
};

}  // namespace tandelo::ui::testing
