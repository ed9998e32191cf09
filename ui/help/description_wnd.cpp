#include "ui/help/description_wnd.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTextEdit>

#include "app/bring_to_front.h"
#include "app/menu.h"
#include "ui/help/about_wnd.h"
#include "ui/main/control_wnd.h"

namespace tandelo::ui {

DescriptionWnd::DescriptionWnd(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("DescriptionWnd"));
  tandelo::Menu().installOn(*this);
  setWindowTitle(QStringLiteral("Description"));
  resize(427, 491);
  setMinimumSize(64, 64);
  DescribeFld2 = new QTextEdit(this);
  DescribeFld2->setObjectName(QStringLiteral("DescribeFld2"));
  DescribeFld2->setAccessibleName(QStringLiteral("Description of Tandelo"));
  setCentralWidget(DescribeFld2);
  AddMenuHandlers();
}

void DescriptionWnd::AddMenuHandlers() {
  shell::Menu& menu = tandelo::Menu();
  menu.setEnablingHandler(*this, [this] { Event_EnableMenuItems(); });
  menu.addHandler(*this, QStringLiteral("ControlMenuItem"),
                  [this] { return ControlMenuItem_Action(); });
  menu.addHandler(*this, QStringLiteral("AboutMenuItem"),
                  [this] { return AboutMenuItem_Action(); });
}

void DescriptionWnd::Event_EnableMenuItems() {
  tandelo::ControlMenuItem()->setEnabled(true);
  tandelo::AboutMenuItem()->setEnabled(true);
}

bool DescriptionWnd::ControlMenuItem_Action() {
  shell::BringToFront(tandelo::ControlWnd());
  return false;
}

bool DescriptionWnd::AboutMenuItem_Action() { return ShowAbout(); }

}  // namespace tandelo::ui

namespace tandelo {

ui::DescriptionWnd& DescriptionWnd() {
  static QPointer<ui::DescriptionWnd> window;
  if (!window) {
    window = new ui::DescriptionWnd();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(),
                     [w = window.data()] { delete w; });
    window->show();
  }
  return *window;
}

}  // namespace tandelo
