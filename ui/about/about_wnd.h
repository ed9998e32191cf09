// The About window: the program's title, picture and notice. At start-up it stands alone as
// a splash; it steps aside after four seconds, at a key press or at a click, and each time
// asks for the main window to come forward. The About commands show it again.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <chrono>

class QLabel;
class QTimer;

namespace tandelo::ui {

class PictureCanvas;

class AboutWnd : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWnd(QWidget* parent = nullptr);

  // The three ways the window steps aside: each hides it and emits steppedAside.
  void Timer1_Action();
  // Both return false: the key or the press is not consumed.
  bool Event_KeyDown(const QString& key);
  bool Event_MouseDown(int x, int y);

 signals:
  // The window has hidden itself; the main window is to come forward.
  void steppedAside();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void buildForm();
  void stepAside();

  QLabel* StaticText5 = nullptr;     // rights notice
  PictureCanvas* Canvas1 = nullptr;  // title picture
  QLabel* StaticText1 = nullptr;     // program title
  QTimer* Timer1 = nullptr;          // steps the splash aside
};

// How long the About window stands as a splash before it steps aside by itself: four
// seconds. Tests shorten it; it holds for the About windows built afterwards.
std::chrono::milliseconds SplashDuration();
void SetSplashDuration(std::chrono::milliseconds duration);

// The program's one-line notice of rights.
QString RightsNotice();

// The notice line's colour: the title colour with its 221 channel darkened to 196.
QColor NoticeColour(QColor title);

}  // namespace tandelo::ui
