// The program's real start-up, run once the way the process entry point runs it, with a
// short splash: at first the About window is the only window; then, with no user action,
// its timer makes it step aside and the main window comes forward.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "app/application.h"
#include "app/startup.h"
#include "ui/about/about_wnd.h"
#include "ui/main/control_wnd.h"

namespace {

QStringList Windows(bool visibleOnly) {
  QStringList classes;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (!visibleOnly || window->isVisible()) classes << window->metaObject()->className();
  return classes;
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT
 private slots:
  void theAboutWindowComesAlone() {
    QCOMPARE(Windows(false), QStringList{"tandelo::ui::AboutWnd"});
    QCOMPARE(Windows(true), QStringList{"tandelo::ui::AboutWnd"});
  }

  void afterTheSplashTheMainWindowComesForward() {
    QTRY_VERIFY_WITH_TIMEOUT(Windows(true).contains("tandelo::ui::ControlWnd"), 10000);
    QVERIFY(QTest::qWaitForWindowActive(&tandelo::ControlWnd()));
    QCOMPARE(Windows(true), QStringList{"tandelo::ui::ControlWnd"});
    QVERIFY(tandelo::AboutWnd().isHidden());
  }
};

namespace {

int testStatus = 1;

// Runs as the application object is made; the tests run once the event loop has started.
void TestOnceStarted() {
  QTimer::singleShot(0, qApp, [] {
    StartUpTest test;
    testStatus = QTest::qExec(&test, QCoreApplication::arguments());
    tandelo::ControlWnd().close();  // which ends the program
  });
}
Q_COREAPP_STARTUP_FUNCTION(TestOnceStarted)

}  // namespace

int main(int argc, char* argv[]) {
  tandelo::ui::SetSplashDuration(std::chrono::milliseconds(1000));
  const int programStatus = tandelo::shell::RunTandelo(argc, argv);
  return testStatus != 0 ? testStatus : programStatus;
}

#include "startup_test.moc"
