// The yardstick for start-up: the least a Qt Widgets program does to show one window of the
// About window's size. Given an argument, the window shows it as one line of text, which
// tells how much of a program's start-up goes to the fonts any text needs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(300, 220);
  if (argc > 1) (new QLabel(QString::fromLocal8Bit(argv[1]), &window))->move(20, 20);
  window.show();
  return QApplication::exec();
}
