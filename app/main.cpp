// Opens the main window and runs the event loop.
#include <QApplication>

#include "ui/main/control_wnd.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tandelo"));
  tandelo::ControlWnd();
  return QApplication::exec();
}
