// The yardstick for start-up: the least a Qt Widgets program does to show one window of the
// About window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(300, 220);
  window.show();
  return QApplication::exec();
}
