#include "ui/shared/comparison_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/shared/menu.h"

namespace tandelo::ui {

ComparisonWindow::ComparisonWindow(WindowServices services, QAction* (*otherComparison)(), QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
  shell::Menu& menu = tandelo::Menu();
  menu.installOn(*this);
  menu.setEnablingHandler(*this, [otherComparison] {
    tandelo::ControlMenuItem()->setEnabled(true);
    tandelo::DescriptionMenuItem()->setEnabled(true);
    tandelo::AboutMenuItem()->setEnabled(true);
    otherComparison()->setEnabled(true);
  });
  // Each leaves the command unhandled, for the application's handler after it.
  menu.addHandler(*this, QStringLiteral("ControlMenuItem"), [this] {
    emit mainWindowRequested();
    return false;
  });
  menu.addHandler(*this, QStringLiteral("DescriptionMenuItem"), [this] {
    emit descriptionRequested();
    return false;
  });
  menu.addHandler(*this, QStringLiteral("Print"), [this] {
    printReport();
    return false;
  });
}

void ComparisonWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape && Comparing()) {
    CancelComparison();
    return;
  }
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain && !focusTakesReturn()) {
    Compare();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
  CancelComparison();
  QMainWindow::closeEvent(event);
}

}  // namespace tandelo::ui
