// The Description window: the help text, and from its menu bar the way back to the main
// window and to the About window. For now it holds an empty text area; the help text and
// its printing are added here.
#pragma once

#include <QMainWindow>

class QTextEdit;

namespace tandelo::ui {

class DescriptionWnd : public QMainWindow {
  Q_OBJECT
 public:
  explicit DescriptionWnd(QWidget* parent = nullptr);

  // Enables ControlMenuItem and AboutMenuItem.
  void Event_EnableMenuItems();
  // Both return false: the command does not count as handled.
  bool ControlMenuItem_Action();
  bool AboutMenuItem_Action();

 private:
  void AddMenuHandlers();

  QTextEdit* DescribeFld2 = nullptr;
};

}  // namespace tandelo::ui

namespace tandelo {

// The one Description window, built (and shown) on the first call.
ui::DescriptionWnd& DescriptionWnd();

}  // namespace tandelo
