// The About window's form: title, picture and notice in their places and colours, its size,
// and its white ground.
#include "ui/about/about_wnd.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

#include "ui/shared/pictures.h"
#include "ui/shared/form_style.h"
#include "ui/shared/picture_canvas.h"

namespace {

QLabel* Label(const QWidget& window, const char* name) {
  auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
  if (!label) qFatal("no label %s", name);
  return label;
}

}  // namespace

class AboutWndTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    tandelo::SetPictureFolders({QStringLiteral(TANDELO_RESOURCES_DIR)});
    // Built directly, the window must not step aside (and build the main window) meanwhile.
    tandelo::ui::SetSplashDuration(std::chrono::hours(1));
  }

  void formShowsTitlePictureAndNotice() {
    tandelo::ui::AboutWnd window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QString());
    QCOMPARE(window.size(), QSize(300, 220));

    QLabel* title = Label(window, "StaticText1");
    QCOMPARE(title->text(), QStringLiteral("Factorial Tandelo"));
    QCOMPARE(title->geometry(), QRect(1, 5, 298, 37));
    QVERIFY(title->font().bold());
    QCOMPARE(title->palette().color(QPalette::WindowText), tandelo::ui::TitleColour());

    QLabel* notice = Label(window, "StaticText5");
    QCOMPARE(notice->text(), tandelo::ui::RightsNotice());
    QCOMPARE(notice->geometry(), QRect(1, 201, 298, 15));
    QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(26, 90, 196));

    auto* picture = window.findChild<tandelo::ui::PictureCanvas*>(QStringLiteral("Canvas1"));
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), QRect(100, 65, 100, 95));
    QVERIFY(!picture->backdrop().isNull());
    // The one picture the main window's title area shows too, read once.
    QCOMPARE(picture->backdrop().cacheKey(), tandelo::FactorsImageSmall().cacheKey());

    const QImage drawn = window.grab().toImage();
    for (const QPoint blank : {QPoint(10, 100), QPoint(290, 60), QPoint(150, 180)})
      QCOMPARE(drawn.pixelColor(blank * drawn.devicePixelRatio()), QColor(Qt::white));
  }

  // Stepping aside hides the window and asks, once, for the main window; it builds none.
  void steppingAsideAsksForTheMainWindow() {
    tandelo::ui::AboutWnd window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy asked(&window, &tandelo::ui::AboutWnd::steppedAside);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isHidden());
    QCOMPARE(asked.count(), 1);
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
  }
};

QTEST_MAIN(AboutWndTest)
#include "about_wnd_test.moc"
