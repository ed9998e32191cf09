// On a dark desktop the main, About, Description and Compare Solutions windows still draw
// black text on white: with a dark palette set on the application before any window is
// built, every kind of control in each window keeps the window's own colours, no colour of
// the desktop's reaches any control, and a rendered label is black on white.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <chrono>
#include <memory>

#include "ui/shared/pictures.h"
#include "ui/about/about_wnd.h"
#include "ui/compare/compare_wnd.h"
#include "ui/help/description_wnd.h"
#include "ui/main/control_wnd.h"
#include "ui/shared/form_palette.h"
#include "ui/shared/form_style.h"

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

bool IsTextRole(QPalette::ColorRole role) {
  switch (role) {
    case QPalette::WindowText:
    case QPalette::Text:
    case QPalette::ButtonText:
    case QPalette::BrightText:
    case QPalette::HighlightedText:
    case QPalette::ToolTipText:
    case QPalette::PlaceholderText:
    case QPalette::Link:
    case QPalette::LinkVisited:
    case QPalette::Light:
    case QPalette::Midlight: return true;
    default: return false;
  }
}

// A dark desktop: light text on dark grounds, each role of each group in a tint of its own,
// so that any colour a control takes from it can be told apart.
QPalette DarkDesktop() {
  QPalette dark;
  for (const QPalette::ColorGroup group : kGroups) {
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto role = static_cast<QPalette::ColorRole>(r);
      if (role == QPalette::NoRole) continue;
      const int hue = (r * 17 + int(group) * 5) % 360;
      dark.setColor(group, role, QColor::fromHsv(hue, 90, IsTextRole(role) ? 235 : 45));
    }
  }
  return dark;
}

QColor ColourOf(const QWidget* control, QPalette::ColorRole role,
                QPalette::ColorGroup group = QPalette::Active) {
  return control->palette().color(group, role);
}

template <class Control = QWidget>
Control* Find(const QWidget& window, const char* name) {
  auto* found = window.findChild<Control*>(QString::fromLatin1(name));
  if (!found) qFatal("no control %s", name);
  return found;
}

// The window and every control in it, its drop-down menus included: which colour roles
// still hold the desktop's colour. Pop-ups that Qt makes by itself (a text field's context
// menu, the menu bar's overflow menu, tooltips) are the desktop's own and follow it.
QStringList DesktopColoursIn(const QWidget& window) {
  const QPalette desktop = DarkDesktop();
  QList<const QWidget*> widgets{&window};
  for (const QWidget* child : window.findChildren<QWidget*>())
    if (!child->isWindow() || child->testAttribute(Qt::WA_WindowPropagation)) widgets << child;
  QStringList found;
  for (const QWidget* widget : widgets)
    for (const QPalette::ColorGroup group : kGroups)
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = static_cast<QPalette::ColorRole>(r);
        if (role != QPalette::NoRole && ColourOf(widget, role, group) == desktop.color(group, role))
          found << QStringLiteral("%1 role %2 group %3")
                       .arg(widget->objectName())
                       .arg(r)
                       .arg(int(group));
      }
  return found;
}

// Checks what a user reads in a text field: black on white, selected text white on blue.
void ExpectBlackOnWhiteField(const QWidget* field) {
  QCOMPARE(ColourOf(field, QPalette::Base), QColor(Qt::white));
  QCOMPARE(ColourOf(field, QPalette::Text), QColor(Qt::black));
  QCOMPARE(ColourOf(field, QPalette::HighlightedText), QColor(Qt::white));
  QCOMPARE(ColourOf(field, QPalette::Highlight).lightness() < 160, true);
}

void ExpectLightMenuBar(const QMainWindow& window) {
  const QMenuBar* bar = window.menuBar();
  QCOMPARE(ColourOf(bar, QPalette::Window), QColor(Qt::white));
  QCOMPARE(ColourOf(bar, QPalette::WindowText), QColor(Qt::black));
  QCOMPARE(ColourOf(bar, QPalette::ButtonText), QColor(Qt::black));
}

}  // namespace

class DarkDesktopTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    tandelo::SetPictureFolders({QStringLiteral(TANDELO_RESOURCES_DIR)});
    tandelo::ui::SetSplashDuration(std::chrono::hours(1));
    QApplication::setPalette(DarkDesktop());
  }

  void mainWindowKeepsItsColours() {
    tandelo::ui::ControlWnd window(tandelo::ui::UserAlerts{[](const QString&) {}, [] {}});
    QCOMPARE(ColourOf(&window, QPalette::Window), QColor(Qt::white));
    QCOMPARE(ColourOf(Find(window, "StaticText1"), QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(ColourOf(Find(window, "StaticText3"), QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(ColourOf(Find(window, "StaticText4"), QPalette::WindowText),
             tandelo::ui::TitleColour());
    QCOMPARE(ColourOf(Find(window, "Rectangle1"), QPalette::Window), tandelo::ui::TitleColour());
    // A result caption is disabled: dimmed, yet dark on white.
    QCOMPARE(ColourOf(Find(window, "StaticText8"), QPalette::WindowText, QPalette::Disabled),
             tandelo::ui::DimmedTextColour());
    for (const char* entry : {"Nvariables", "sFld", "InputFld1", "InputFld2"})
      ExpectBlackOnWhiteField(Find(window, entry));
    QCOMPARE(ColourOf(Find(window, "rOutFld"), QPalette::Base), QColor(Qt::white));
    QCOMPARE(ColourOf(Find(window, "rOutFld"), QPalette::Text), tandelo::ui::ResultColour());
    for (const char* button : {"CalculateBtn", "ClearBtn"}) {
      QCOMPARE(ColourOf(Find(window, button), QPalette::Button).lightness() > 200, true);
      QCOMPARE(ColourOf(Find(window, button), QPalette::ButtonText), QColor(Qt::black));
    }
    ExpectLightMenuBar(window);
    QCOMPARE(DesktopColoursIn(window), QStringList());
  }

  void aboutWindowKeepsItsColours() {
    tandelo::ui::AboutWnd window;
    QCOMPARE(ColourOf(&window, QPalette::Window), QColor(Qt::white));
    QCOMPARE(ColourOf(Find(window, "StaticText1"), QPalette::WindowText),
             tandelo::ui::TitleColour());
    QCOMPARE(ColourOf(Find(window, "StaticText5"), QPalette::WindowText),
             tandelo::ui::NoticeColour(tandelo::ui::TitleColour()));
    QCOMPARE(DesktopColoursIn(window), QStringList());
  }

  void descriptionWindowKeepsItsColours() {
    tandelo::ui::DescriptionWnd window([](int) { return std::unique_ptr<QPrinter>(); });
    QCOMPARE(ColourOf(&window, QPalette::Window), QColor(Qt::white));
    ExpectBlackOnWhiteField(Find(window, "DescribeFld"));
    ExpectBlackOnWhiteField(Find(window, "DescribeFld2"));
    ExpectLightMenuBar(window);
    QCOMPARE(DesktopColoursIn(window), QStringList());
  }

  void compareSolutionsWindowKeepsItsColours() {
    tandelo::ui::CompareWnd window{tandelo::ui::WindowServices{}};
    QCOMPARE(ColourOf(&window, QPalette::Window), QColor(Qt::white));
    for (const char* field : {"subjectsA", "subjectsB", "cutoff", "permutations", "seed"})
      ExpectBlackOnWhiteField(Find(window, field));
    for (const char* table : {"tableA", "tableB", "rcMatrix", "pairs"})
      ExpectBlackOnWhiteField(Find(window, table));
    QCOMPARE(ColourOf(Find(window, "compare"), QPalette::ButtonText), QColor(Qt::black));
    ExpectLightMenuBar(window);
    QCOMPARE(DesktopColoursIn(window), QStringList());
  }

  void aLabelIsDrawnBlackOnWhite() {
    tandelo::ui::ControlWnd window(tandelo::ui::UserAlerts{[](const QString&) {}, [] {}});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage drawn = Find(window, "StaticText1")->grab().toImage();
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        const int lightness = drawn.pixelColor(x, y).lightness();
        darkest = std::min(darkest, lightness);
        lightest = std::max(lightest, lightness);
      }
    QCOMPARE(drawn.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(lightest, 255);
    QVERIFY2(darkest < 40, qPrintable(QString::number(darkest)));
  }
};

QTEST_MAIN(DarkDesktopTest)
#include "dark_desktop_test.moc"
