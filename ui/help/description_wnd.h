// The Description window: the built-in help text, which the user may read, edit and print,
// and from its menu bar the way back to the main window and to the About window. Closing it
// discards it with any edits; the next request builds it afresh.
#pragma once

#include <QMainWindow>

#include "ui/help/description_printer.h"

class QPlainTextEdit;
class QTextEdit;

namespace tandelo::ui {

class DescriptionWnd : public QMainWindow {
  Q_OBJECT
 public:
  explicit DescriptionWnd(PrintDialog printDialog = DesktopPrintDialog(),
                          QWidget* parent = nullptr);

  // Sets the title line of the help text in bold and leaves it selected.
  void Event_Open();

  // Enables ControlMenuItem, then AboutMenuItem, then CompareMenuItem and
  // CompareGroupsMenuItem; nothing else.
  void Event_EnableMenuItems();

  // The menu commands of this window. None counts as handled, so the application's handler
  // of the same item, where there is one, runs after it.
  // Brings the main window forward, leaving this one open behind it.
  bool ControlMenuItem_Action();
  // Shows the About window.
  bool AboutMenuItem_Action();
  // Prints the help text as it stands, the pages chosen in the print dialog.
  bool Print_Action();

 signals:
  // What this window asks of the other windows; whoever owns the windows answers.
  void mainWindowRequested();
  void aboutRequested();

 private:
  void buildForm();
  void AddMenuHandlers();

  PrintDialog printDialog_;

  // Controls, in the order they are created; the second lies in front of the first.
  QPlainTextEdit* DescribeFld = nullptr;
  QTextEdit* DescribeFld2 = nullptr;
};

}  // namespace tandelo::ui
