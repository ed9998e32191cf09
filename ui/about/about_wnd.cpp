#include "ui/about/about_wnd.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "ui/shared/menu.h"
#include "ui/shared/pictures.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/form_style.h"
#include "ui/shared/picture_canvas.h"

namespace tandelo::ui {

namespace {

std::chrono::milliseconds& Splash() {
  static std::chrono::milliseconds duration{4000};
  return duration;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  const QFont& font, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  label->setFont(font);
  label->setFocusPolicy(Qt::NoFocus);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

std::chrono::milliseconds SplashDuration() { return Splash(); }

void SetSplashDuration(std::chrono::milliseconds duration) { Splash() = duration; }

QString RightsNotice() {
  return QStringLiteral("Copyright \u00A9 2026 The Tandelo developers. MIT License.");
}

QColor NoticeColour(QColor title) {
  constexpr int kTitleChannel = 221;
  constexpr int kNoticeChannel = 196;
  auto darken = [](int channel) { return channel == kTitleChannel ? kNoticeChannel : channel; };
  return QColor(darken(title.red()), darken(title.green()), darken(title.blue()));
}

AboutWnd::AboutWnd(QWidget* parent) : QDialog(parent) {
  buildForm();
  // Quit answers its shortcut here too, although this window shows no menu bar.
  addAction(tandelo::Menu().item(QStringLiteral("FileQuit")));
}

void AboutWnd::buildForm() {
  setObjectName(QStringLiteral("AboutWnd"));
  setPalette(FormPalette());
  setWindowTitle(QString());
  resize(300, 220);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setAutoFillBackground(true);

  QFont noticeFont = FormFont(9);
  noticeFont.setFamily(QStringLiteral("Times"));
  StaticText5 = MakeLabel(this, "StaticText5", RightsNotice(), QRect(1, 201, 298, 15),
                          noticeFont, NoticeColour(TitleColour()));

  Canvas1 = new PictureCanvas(FactorsImageSmall(), this);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));
  Canvas1->setGeometry(100, 65, 100, 95);
  Canvas1->setEnabled(false);
  Canvas1->setFocusPolicy(Qt::NoFocus);
  // A press on the picture is a press in the window.
  Canvas1->setAttribute(Qt::WA_TransparentForMouseEvents);

  const QString title = QStringLiteral("Factorial Tandelo");
  StaticText1 = MakeLabel(this, "StaticText1", title, QRect(1, 5, 298, 37),
                          FittedFont(FormFont(28, true), {title}, 298, 37), TitleColour());

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(SplashDuration());
  Timer1->start();
  connect(Timer1, &QTimer::timeout, this, &AboutWnd::Timer1_Action);
}

void AboutWnd::stepAside() {
  hide();
  emit steppedAside();
}

void AboutWnd::Timer1_Action() { stepAside(); }

bool AboutWnd::Event_KeyDown(const QString& /*key*/) {
  stepAside();
  return false;
}

bool AboutWnd::Event_MouseDown(int /*x*/, int /*y*/) {
  stepAside();
  return false;
}

void AboutWnd::keyPressEvent(QKeyEvent* event) {
  // Every key steps aside, Escape included, which a dialog would otherwise take as reject.
  if (!Event_KeyDown(event->text())) event->ignore();
}

void AboutWnd::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!Event_MouseDown(at.x(), at.y())) event->ignore();
}

}  // namespace tandelo::ui
