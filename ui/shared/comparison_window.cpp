#include "ui/shared/comparison_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "ui/shared/count_keys.h"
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
  statusBar()->setObjectName(QStringLiteral("statusLine"));
  statusBar()->setAccessibleName(QStringLiteral("Status"));
}

void ComparisonWindow::tellSaved(SaveKind kind, const QString& path) { statusBar()->showMessage(SavedText(kind, path)); }

void ComparisonWindow::refuseNonDigits(QLineEdit& field, const QString& name,
                                       const std::function<void(const QString& why)>& tell) {
  RefuseNonDigitKeys(field, [this, name, tell](const QString& key) {
    if (services_.beep) services_.beep();
    tell(RefusedKeyText(name, key));
  });
}

void ComparisonWindow::placeOnScreen(QSize wanted) {
  // The frame is unknown until the desktop has drawn it: room for a title bar and borders.
  constexpr int kTitleBar = 40;
  constexpr int kBorders = 16;
  const QRect free = screen()->availableGeometry();
  const QSize size = wanted.boundedTo(free.size() - QSize(kBorders, kTitleBar + kBorders)).expandedTo(minimumSizeHint());
  resize(size);
  // move() places the frame, which adds the title bar and the borders to the size.
  move(free.left() + std::max(0, (free.width() - size.width() - kBorders) / 2),
       free.top() + std::max(0, (free.height() - size.height() - kTitleBar - kBorders) / 2));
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
