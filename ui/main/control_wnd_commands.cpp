// The main window's commands and events besides Calculate: Clear, the help button, its
// activation and closing, and its part of the menu bar.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/shared/menu.h"
#include "ui/main/control_wnd.h"
#include "ui/shared/picture_canvas.h"

namespace tandelo::ui {

// Runs after buildForm, which creates the two controls connected here.
void ControlWnd::bindCommands() {
  tandelo::Menu().installOn(*this);
  connect(ClearBtn, &QPushButton::clicked, this, &ControlWnd::ClearBtn_Action);
  // A signal has no use for the handler's result, so the lambda drops it.
  connect(Canvas1, &PictureCanvas::mouseDown, this,
          [this](QPoint at) { Canvas1_MouseDown(at.x(), at.y()); });
  AddMenuHandlers();
}

// The salience field is emptied too; the default text that buildForm puts there does not come
// back.
void ControlWnd::ClearBtn_Action() {
  Nvariables->clear();
  InputFld1->clear();
  InputFld2->clear();
  rOutFld->clear();
  ChiOutFld->clear();
  pOutFld->clear();
  Nsubjects1->clear();
  Nsubjects2->clear();
  sFld->clear();
  sOutFld->clear();
  Nvariables->setFocus();
}

// The position is ignored: a press anywhere on the picture counts.
bool ControlWnd::Canvas1_MouseDown(int /*x*/, int /*y*/) {
  emit descriptionRequested();
  return false;
}

void ControlWnd::Event_Activate() { emit activated(); }

// Makes the running event loop return, even while other windows are open.
void ControlWnd::Event_Close() { QCoreApplication::exit(0); }

// The item for this window itself is disabled. The others are set explicitly because the menu
// items are shared and another window's handler may have run last.
void ControlWnd::Event_EnableMenuItems() {
  tandelo::ControlMenuItem()->setEnabled(false);
  tandelo::DescriptionMenuItem()->setEnabled(true);
  tandelo::AboutMenuItem()->setEnabled(true);
  tandelo::CompareMenuItem()->setEnabled(true);
  tandelo::CompareGroupsMenuItem()->setEnabled(true);
}

void ControlWnd::AddMenuHandlers() {
  shell::Menu& menu = tandelo::Menu();
  menu.setEnablingHandler(*this, [this] { Event_EnableMenuItems(); });
  menu.addHandler(*this, QStringLiteral("DescriptionMenuItem"),
                  [this] { return DescriptionMenuItem_Action(); });
  menu.addHandler(*this, QStringLiteral("AboutHalm"), [this] { return AboutHalm_Action(); });
}

bool ControlWnd::DescriptionMenuItem_Action() {
  emit descriptionRequested();
  return false;
}

bool ControlWnd::AboutHalm_Action() {
  emit aboutRequested();
  return false;
}

// Only listens: the event still goes to the base class, which does its own work on activation.
bool ControlWnd::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Event_Activate();
  return QMainWindow::event(event);
}

// The base class runs first because it may decide whether the close is accepted. A refused close
// leaves the program running.
void ControlWnd::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) Event_Close();
}

}  // namespace tandelo::ui
