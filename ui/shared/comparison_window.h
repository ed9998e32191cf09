// What both comparison windows (Compare Solutions, Compare Groups) are built on: the desktop's
// services, their part of the menu bar (the other windows' items enabled, the main window and
// the description asked for, File > Print), Return and Escape (Compare on Return, Cancel of a
// running comparison on Escape), and a running comparison cancelled when the window closes.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <functional>
#include <span>

#include "requests/option_table.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/save_flow.h"
#include "ui/shared/window_services.h"

class QAction;

namespace tandelo::ui {

class ComparisonWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Checks the inputs and starts the comparison off the window's thread (the Compare button,
  // Return). A problem is shown in the window and nothing is computed.
  virtual void Compare() = 0;
  // Stops a running comparison (the Cancel button, Escape); the inputs stay as they are.
  virtual void CancelComparison() = 0;
  virtual bool Comparing() const = 0;

 signals:
  // A comparison's results are on screen.
  void comparisonShown();
  // What this window asks of the other windows; whoever owns the windows answers.
  void mainWindowRequested();
  void descriptionRequested();

 protected:
  // `otherComparison` is the other comparison window's menu item, enabled while this one is
  // in front.
  ComparisonWindow(WindowServices services, QAction* (*otherComparison)(), QWidget* parent);

  // Sizes the window to `wanted`, or less where the screen's free area is smaller, leaving
  // room for the window's frame, and places it in the middle of that area, its title bar
  // within it: a window the desktop places itself may hang below the screen's edge.
  void placeOnScreen(QSize wanted);

  // Says in the status line where a Save Report or Save Picture wrote its file.
  void tellSaved(SaveKind kind, const QString& path);

  // The count fields (each named by its option row's key) refuse a typed key that is not a
  // digit at once: a beep, and `tell` gets why, naming the field as `rows` label it.
  template <typename Request>
  void takeDigitsOnly(const QList<QLineEdit*>& fields, std::span<const requests::OptionRow<Request>> rows,
                      const std::function<void(const QString& why)>& tell) {
    for (QLineEdit* field : fields) {
      const requests::OptionRow<Request>* row = requests::FindRow(rows, field->objectName().toStdString());
      refuseNonDigits(*field, row ? Utf8(row->label) : field->accessibleName(), tell);
    }
  }

  // Prints the results on screen (the Print button, File > Print).
  virtual void printReport() = 0;
  // Whether the focused control answers Return itself (a table that sends its row elsewhere).
  virtual bool focusTakesReturn() const = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  WindowServices services_;

 private:
  void refuseNonDigits(QLineEdit& field, const QString& name, const std::function<void(const QString& why)>& tell);
};

}  // namespace tandelo::ui
