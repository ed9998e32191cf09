// The program as a whole, under its own application object: start-up, the About window
// stepping aside, activation, the Window menu with each window in front (as a menu opens
// or a shortcut is pressed), the commands and the help picture reaching their windows,
// Clear, and the ways the program ends.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/application.h"
#include "ui/shared/bring_to_front.h"
#include "ui/shared/menu.h"
#include "app/startup.h"
#include "ui/about/about_wnd.h"
#include "ui/compare/compare_wnd.h"
#include "ui/help/description_wnd.h"
#include "ui/main/control_wnd.h"

namespace {

using Window = std::function<QWidget&()>;

QWidget& Main() { return tandelo::ControlWnd(); }
QWidget& Description() { return tandelo::DescriptionWnd(); }
QWidget& About() { return tandelo::AboutWnd(); }
QWidget& Compare() { return tandelo::CompareWnd(); }

bool Exists(const char* className) {
  for (const QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits(className)) return true;
  return false;
}

bool BecameActive(QWidget& window) { return QTest::qWaitForWindowActive(&window); }

// Runs the event loop with `act` as its first event; gives up after ten seconds.
int ExitStatusAfter(const std::function<void()>& act) {
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(10000);
  QTimer::singleShot(0, qApp, act);
  return QCoreApplication::exec();
}

}  // namespace

using Action = std::function<void()>;
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Action)

class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tandelo::shell::StartUp(tandelo::App()); }

  void startUpOpensTheAboutWindowAlone() {
    QVERIFY(Exists("tandelo::ui::AboutWnd"));
    QVERIFY(tandelo::AboutWnd().isVisible());
    QVERIFY(!Exists("tandelo::ui::ControlWnd"));
    QVERIFY(!Exists("tandelo::ui::DescriptionWnd"));
    QCOMPARE(tandelo::Menu().parent(), qApp);
    QCOMPARE(tandelo::Menu().items().size(), 18u);
    const auto* timer = tandelo::AboutWnd().findChild<QTimer*>("Timer1");
    QVERIFY(timer && timer->isActive() && timer->isSingleShot());
    QCOMPARE(timer->interval(), 4000);
  }

  void theVersionDataIsRegistered() {
    const auto& version = tandelo::App().versionData();
    QCOMPARE(version.major, 3);
    QCOMPARE(version.minor, 0);
    QCOMPARE(version.patch, 0);
    QCOMPARE(version.nonRelease, 0);
    QCOMPARE(version.stage, tandelo::shell::ReleaseStage::Final);
    QCOMPARE(version.shortVersion, QStringLiteral("3.0"));
    QCOMPARE(version.packageInfo, QStringLiteral("Tandelo"));
    QVERIFY(version.longVersion.contains(QStringLiteral("Copyright")));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("3.0"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tandelo"));
  }

  void theAboutWindowStepsAside_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("its timer fires") << "timer";
    QTest::newRow("a key is pressed in it") << "key";
    QTest::newRow("the picture is clicked") << "mouse";
  }

  void theAboutWindowStepsAside() {
    QFETCH(QString, way);
    tandelo::ui::AboutWnd& about = tandelo::AboutWnd();
    tandelo::App().windows().showAbout();
    QVERIFY(BecameActive(about));
    if (way == "timer") about.Timer1_Action();
    if (way == "key") QTest::keyClick(&about, Qt::Key_Space);
    if (way == "mouse") QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(150, 110));
    QVERIFY(about.isHidden());
    QVERIFY(BecameActive(Main()));
    QCOMPARE(&tandelo::AboutWnd(), &about);
  }

  void theTimerStillBringsTheMainWindowForwardAfterAnEarlyDismissal() {
    tandelo::ui::AboutWnd& about = tandelo::AboutWnd();
    QVERIFY(about.findChild<QTimer*>("Timer1")->isActive());
    tandelo::shell::BringToFront(Description());
    QVERIFY(BecameActive(Description()));
    about.Timer1_Action();
    QVERIFY(about.isHidden());
    QVERIFY(BecameActive(Main()));
  }

  void activatingTheMainWindowHidesTheAboutWindow() {
    tandelo::shell::BringToFront(Description());
    QVERIFY(BecameActive(Description()));
    tandelo::App().windows().showAbout();
    QVERIFY(BecameActive(About()));
    tandelo::shell::BringToFront(Main());
    QVERIFY(BecameActive(Main()));
    QVERIFY(About().isHidden());
  }

  void theWindowMenuFollowsTheFrontWindow_data() {
    QTest::addColumn<Window>("front");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("description");
    QTest::addColumn<bool>("aboutItem");
    QTest::addColumn<bool>("aboutHalm");
    QTest::addColumn<bool>("compare");
    QTest::newRow("main window") << Window(Main) << false << true << true << true << true;
    QTest::newRow("Description window") << Window(Description) << true << false << true << true
                                        << true;
    QTest::newRow("Compare Solutions window") << Window(Compare) << true << true << true << true
                                              << false;
    QTest::newRow("About window: only the application's") << Window(About) << false << false
                                                           << false << true << false;
  }

  void theWindowMenuFollowsTheFrontWindow() {
    QFETCH(Window, front);
    tandelo::Menu().prepare(&front());
    QTEST(tandelo::ControlMenuItem()->isEnabled(), "control");
    QTEST(tandelo::DescriptionMenuItem()->isEnabled(), "description");
    QTEST(tandelo::AboutMenuItem()->isEnabled(), "aboutItem");
    QTEST(tandelo::AboutHalm()->isEnabled(), "aboutHalm");
    QTEST(tandelo::CompareMenuItem()->isEnabled(), "compare");
  }

  void eachItemReachesItsWindow_data() {
    QTest::addColumn<Window>("front");
    QTest::addColumn<QString>("item");
    QTest::addColumn<Window>("shown");
    QTest::newRow("Description from the main window")
        << Window(Main) << "DescriptionMenuItem" << Window(Description);
    QTest::newRow("About (application item) from the main window")
        << Window(Main) << "AboutHalm" << Window(About);
    QTest::newRow("About (Window item) from the main window")
        << Window(Main) << "AboutMenuItem" << Window(About);
    QTest::newRow("Control from the Description window")
        << Window(Description) << "ControlMenuItem" << Window(Main);
    QTest::newRow("About (application item) from the Description window")
        << Window(Description) << "AboutHalm" << Window(About);
    QTest::newRow("About (Window item) from the Description window")
        << Window(Description) << "AboutMenuItem" << Window(About);
    QTest::newRow("Compare Solutions from the main window")
        << Window(Main) << "CompareMenuItem" << Window(Compare);
    QTest::newRow("Compare Solutions from the Description window")
        << Window(Description) << "CompareMenuItem" << Window(Compare);
    QTest::newRow("Control from the Compare Solutions window")
        << Window(Compare) << "ControlMenuItem" << Window(Main);
    QTest::newRow("Description from the Compare Solutions window")
        << Window(Compare) << "DescriptionMenuItem" << Window(Description);
    QTest::newRow("About (Window item) from the Compare Solutions window")
        << Window(Compare) << "AboutMenuItem" << Window(About);
  }

  void eachItemReachesItsWindow() {
    QFETCH(Window, front);
    QFETCH(QString, item);
    QFETCH(Window, shown);
    tandelo::shell::BringToFront(front());
    QVERIFY(BecameActive(front()));
    // As when the user opens the menu: the enabled states are brought up to date first.
    tandelo::Menu().prepare(QApplication::activeWindow());
    tandelo::Menu().item(item)->trigger();
    QVERIFY(BecameActive(shown()));
  }

  void theHelpButtonShowsTheOneDescriptionWindow() {
    tandelo::shell::BringToFront(Main());
    QVERIFY(BecameActive(Main()));
    QWidget* description = &Description();
    QVERIFY(!tandelo::ControlWnd().Canvas1_MouseDown(5, 5));
    QVERIFY(BecameActive(Description()));
    QCOMPARE(&Description(), description);
  }

  void aPressOnTheHelpPictureOpensTheDescriptionWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->inherits("tandelo::ui::DescriptionWnd")) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Exists("tandelo::ui::DescriptionWnd"));
    tandelo::ui::ControlWnd& main = tandelo::ControlWnd();
    tandelo::shell::BringToFront(main);
    QVERIFY(BecameActive(main));

    QTest::mouseClick(main.findChild<QWidget*>("Canvas3"), Qt::LeftButton);
    QVERIFY(!Exists("tandelo::ui::DescriptionWnd"));
    QCOMPARE(QApplication::activeWindow(), &main);

    QTest::mouseClick(main.findChild<QWidget*>("Canvas1"), Qt::LeftButton);
    QVERIFY(Exists("tandelo::ui::DescriptionWnd"));
    QVERIFY(BecameActive(Description()));
  }

  // The enabled states are brought up to date for the window in front both when one of its
  // menus opens and when a shortcut is pressed, whatever states another window left.
  void openingAMenuOrPressingAShortcutUpdatesTheItems_data() {
    QTest::addColumn<Window>("front");
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("description");
    QTest::newRow("main window, its Window menu opens") << Window(Main) << false << false << true;
    QTest::newRow("main window, Ctrl+C") << Window(Main) << true << false << true;
    QTest::newRow("Description window, its File menu opens")
        << Window(Description) << false << true << false;
    QTest::newRow("Description window, Ctrl+C") << Window(Description) << true << true << false;
  }

  void openingAMenuOrPressingAShortcutUpdatesTheItems() {
    QFETCH(Window, front);
    QFETCH(bool, byShortcut);
    QFETCH(bool, control);
    QFETCH(bool, description);
    auto& window = static_cast<QMainWindow&>(front());
    tandelo::shell::BringToFront(window);
    QVERIFY(BecameActive(window));
    tandelo::ControlMenuItem()->setEnabled(!control);
    tandelo::DescriptionMenuItem()->setEnabled(!description);
    tandelo::AboutHalm()->setEnabled(false);

    if (byShortcut) {
      QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    } else {
      QMenu* menu = window.menuBar()->findChild<QMenu*>(window.inherits("tandelo::ui::ControlWnd")
                                                            ? "WindowMenu"
                                                            : "FileMenu");
      menu->popup(window.mapToGlobal(QPoint(0, 0)));
      menu->hide();
    }

    QCOMPARE(tandelo::ControlMenuItem()->isEnabled(), control);
    QCOMPARE(tandelo::DescriptionMenuItem()->isEnabled(), description);
    QVERIFY(tandelo::AboutHalm()->isEnabled());  // the application's handler ran too
  }

  void clearEmptiesEveryFieldAndFocusesTheVariableCount() {
    tandelo::ui::ControlWnd& main = tandelo::ControlWnd();
    tandelo::shell::BringToFront(main);
    QVERIFY(BecameActive(main));
    const QStringList lines{"Nvariables", "Nsubjects1", "Nsubjects2", "sFld",
                            "rOutFld",    "ChiOutFld",  "pOutFld",    "sOutFld"};
    for (const QString& name : lines) main.findChild<QLineEdit*>(name)->setText("12");
    for (const char* name : {"InputFld1", "InputFld2"})
      main.findChild<QPlainTextEdit*>(name)->setPlainText(".5\n.4");
    main.findChild<QPlainTextEdit*>("InputFld2")->setFocus();

    QTest::mouseClick(main.findChild<QPushButton*>("ClearBtn"), Qt::LeftButton);

    for (const QString& name : lines) QCOMPARE(main.findChild<QLineEdit*>(name)->text(), "");
    for (const char* name : {"InputFld1", "InputFld2"})
      QCOMPARE(main.findChild<QPlainTextEdit*>(name)->toPlainText(), "");
    QCOMPARE(QApplication::focusWidget(), main.findChild<QLineEdit*>("Nvariables"));
  }

  // Each row runs the event loop to its end; the windows go with it and the next row
  // builds them anew.
  void theProgramEndsWithStatusZero_data() {
    QTest::addColumn<Action>("act");
    QTest::newRow("closing the main window") << Action([] { Main().close(); });
    QTest::newRow("closing it while the Description window is open")
        << Action([] {
             Description();
             Main().close();
           });
    QTest::newRow("closing it while the Compare Solutions window is open")
        << Action([] {
             Compare();
             Main().close();
           });
    QTest::newRow("Quit") << Action(
        [] { tandelo::Menu().item("FileQuit")->trigger(); });
    QTest::newRow("Ctrl+Q in the main window") << Action([] {
      tandelo::shell::BringToFront(Main());
      if (BecameActive(Main())) QTest::keyClick(&Main(), Qt::Key_Q, Qt::ControlModifier);
    });
    QTest::newRow("Ctrl+Q in the Description window") << Action([] {
      tandelo::shell::BringToFront(Description());
      if (BecameActive(Description()))
        QTest::keyClick(&Description(), Qt::Key_Q, Qt::ControlModifier);
    });
  }

  void theProgramEndsWithStatusZero() {
    QFETCH(Action, act);
    // As after start-up: the About window has stepped aside for the main window.
    About().hide();
    Main();
    QCOMPARE(ExitStatusAfter(act), 0);
  }
};


int main(int argc, char* argv[]) {
  tandelo::shell::HandleAboutMenu application(argc, argv);
  ShellTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
