// The shared menu bar: what each window's bar shows, that every window shares one set of
// items, how enabling and choosing reach the front window and the application, and the
// Edit items working on the focused text control.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "ui/shared/edit_commands.h"
#include "ui/shared/menu.h"

using tandelo::shell::EditCommand;

namespace {

// What a user reads in one menu: captions, a shortcut after a tab, "---" for a separator.
QStringList Shown(const QMenu& menu) {
  QStringList lines;
  for (const QAction* action : menu.actions()) {
    if (!action->isVisible()) continue;
    if (action->isSeparator()) {
      lines << QStringLiteral("---") + action->text();
      continue;
    }
    QString line = action->text();
    if (!action->shortcut().isEmpty())
      line += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
    lines << line;
  }
  return lines;
}

// A separator that QMenu hides at either end of a menu is not shown.
QStringList Trimmed(QStringList lines) {
  while (!lines.isEmpty() && lines.front() == QLatin1String("---")) lines.pop_front();
  while (!lines.isEmpty() && lines.back() == QLatin1String("---")) lines.pop_back();
  return lines;
}

}  // namespace

class MenuTest : public QObject {
  Q_OBJECT

 private slots:
  void itemsStandInBarOrderWithTheirNames() {
    const QStringList expected{
        "Print",         "FileQuit",    "UntitledMenu7",   "EditUndo",
        "UntitledMenu1", "EditCut",     "EditCopy",        "EditPaste",
        "EditClear",     "UntitledMenu6", "ControlMenuItem", "DescriptionMenuItem",
        "CompareMenuItem", "CompareGroupsMenuItem", "AboutMenuItem", "UntitledMenu5", "AboutHalm",
        "UntitledMenu4"};
    QStringList names;
    for (const QAction* action : tandelo::Menu().items()) names << action->objectName();
    QCOMPARE(names, expected);
    for (const QString& name : expected) QCOMPARE(tandelo::Menu().item(name)->objectName(), name);
    QVERIFY(tandelo::Menu().item(QStringLiteral("NoSuchItem")) == nullptr);
  }

  void eachWindowShowsTheCaptionedMenus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("File: Print and Quit") << "FileMenu" << QStringList{"Print", "Quit\tCtrl+Q"};
    QTest::newRow("Edit: the four editing commands")
        << "UntitledMenu0"
        << QStringList{"Undo\tCtrl+Z", "---", "Cut\tCtrl+X", "Copy\tCtrl+C", "Paste\tCtrl+V"};
    QTest::newRow("Window: the windows, then both About items, set apart")
        << "WindowMenu"
        << QStringList{"Control", "Description", "Compare Solutions\u2026\tCtrl+Shift+C",
                       "Compare Groups\u2026\tCtrl+Shift+G", "About Tandelo", "---", "About Tandelo"};
  }

  void eachWindowShowsTheCaptionedMenus() {
    QFETCH(QString, menu);
    QFETCH(QStringList, shown);
    QMainWindow window;
    tandelo::Menu().installOn(window);
    QStringList titles;
    for (const QAction* entry : window.menuBar()->actions()) titles << entry->text();
    QCOMPARE(titles, (QStringList{"File", "Edit", "Window"}));
    const auto* found = window.menuBar()->findChild<QMenu*>(menu);
    QVERIFY(found);
    QCOMPARE(Trimmed(Shown(*found)), shown);
  }

  void everyWindowSharesTheSameItems() {
    QCOMPARE(&tandelo::Menu(), &tandelo::Menu());
    QMainWindow first, second;
    tandelo::Menu().installOn(first);
    tandelo::Menu().installOn(second);
    auto control = [](QMainWindow& window) {
      return window.menuBar()->findChild<QMenu*>("WindowMenu")->actions().front();
    };
    QCOMPARE(control(first), control(second));
    QCOMPARE(control(first), tandelo::ControlMenuItem());
  }

  void preparingRunsTheFrontWindowsAndTheApplicationsEnabling() {
    auto& menu = tandelo::Menu();
    QMainWindow front, other;
    QStringList ran;
    menu.setEnablingHandler(front, [&] {
      ran << "front";
      tandelo::ControlMenuItem()->setEnabled(true);
    });
    menu.setEnablingHandler(other, [&] { ran << "other"; });
    menu.setEnablingHandler(*qApp, [&] {
      ran << "application";
      tandelo::AboutHalm()->setEnabled(true);
    });
    tandelo::DescriptionMenuItem()->setEnabled(true);  // left over from an earlier window

    menu.prepare(&front);
    QCOMPARE(ran, (QStringList{"front", "application"}));
    QVERIFY(tandelo::ControlMenuItem()->isEnabled());
    QVERIFY(tandelo::AboutHalm()->isEnabled());
    QVERIFY(!tandelo::DescriptionMenuItem()->isEnabled());
    QVERIFY(menu.item("Print")->isEnabled());
    QVERIFY(menu.item("FileQuit")->isEnabled());

    ran.clear();
    menu.prepare(nullptr);
    QCOMPARE(ran, QStringList{"application"});
    QVERIFY(!tandelo::ControlMenuItem()->isEnabled());
    menu.setEnablingHandler(*qApp, {});
  }

  void choosingAsksTheFrontWindowThenTheApplication_data() {
    QTest::addColumn<bool>("frontHandles");
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("front leaves it unhandled: the application runs too")
        << false << QStringList{"front", "application"};
    QTest::newRow("front handles it: the application does not run") << true
                                                                     << QStringList{"front"};
  }

  void choosingAsksTheFrontWindowThenTheApplication() {
    QFETCH(bool, frontHandles);
    QFETCH(QStringList, ran);
    auto& menu = tandelo::Menu();
    QMainWindow front, other;
    QStringList log;
    menu.addHandler(front, "AboutMenuItem", [&] { log << "front"; return frontHandles; });
    menu.addHandler(other, "AboutMenuItem", [&] { log << "other"; return false; });
    menu.addHandler(*qApp, "AboutMenuItem", [&] { log << "application"; return false; });
    menu.choose("AboutMenuItem", &front);
    QCOMPARE(log, ran);
    menu.addHandler(*qApp, "AboutMenuItem", [] { return false; });
  }

  void aClosedWindowsHandlersAreGone() {
    auto& menu = tandelo::Menu();
    int runs = 0;
    auto window = std::make_unique<QMainWindow>();
    QMainWindow* front = window.get();
    menu.addHandler(*window, "DescriptionMenuItem", [&] { return ++runs, false; });
    menu.setEnablingHandler(*window, [&] { ++runs; });
    window.reset();
    QMainWindow stranger;
    menu.choose("DescriptionMenuItem", &stranger);
    menu.prepare(&stranger);
    QCOMPARE(runs, 0);
    Q_UNUSED(front);
  }

  void editItemsFollowTheFocusedControl_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("canCut");
    QTest::addColumn<bool>("canCopy");
    QTest::addColumn<bool>("canPaste");
    QTest::newRow("text field with a selection") << "field" << false << true << true << true << true;
    QTest::newRow("text field without a selection")
        << "field" << false << false << false << false << true;
    QTest::newRow("read-only field: copy only") << "field" << true << true << false << true << false;
    QTest::newRow("text area with a selection") << "area" << false << true << true << true << true;
    QTest::newRow("read-only area: copy only") << "area" << true << true << false << true << false;
    QTest::newRow("no text control") << "button" << false << false << false << false << false;
  }

  void editItemsFollowTheFocusedControl() {
    QFETCH(QString, kind);
    QFETCH(bool, readOnly);
    QFETCH(bool, selected);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QMainWindow window;
    tandelo::Menu().installOn(window);
    QWidget* focus = nullptr;
    if (kind == "field") {
      auto* field = new QLineEdit(QStringLiteral(".42"), &window);
      field->setReadOnly(readOnly);
      if (selected) field->selectAll();
      focus = field;
    } else if (kind == "area") {
      auto* area = new QPlainTextEdit(QStringLiteral(".42"), &window);
      area->setReadOnly(readOnly);
      if (selected) area->selectAll();
      focus = area;
    } else {
      focus = new QWidget(&window);
      focus->setFocusPolicy(Qt::StrongFocus);
    }
    window.setCentralWidget(focus);
    focus->setFocus();
    QCOMPARE(window.focusWidget(), focus);

    tandelo::Menu().prepare(&window);
    QTEST(tandelo::Menu().item("EditCut")->isEnabled(), "canCut");
    QTEST(tandelo::Menu().item("EditCopy")->isEnabled(), "canCopy");
    QTEST(tandelo::Menu().item("EditPaste")->isEnabled(), "canPaste");
  }

  void editCommandsChangeTheFocusedText() {
    QLineEdit field(QStringLiteral(".42"));
    field.selectAll();
    tandelo::shell::Perform(&field, EditCommand::Cut);
    QCOMPARE(field.text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(".42"));
    QVERIFY(tandelo::shell::CanPerform(&field, EditCommand::Undo));
    tandelo::shell::Perform(&field, EditCommand::Undo);
    QCOMPARE(field.text(), QStringLiteral(".42"));

    QPlainTextEdit area;
    tandelo::shell::Perform(&area, EditCommand::Paste);
    tandelo::shell::Perform(&area, EditCommand::Paste);
    QCOMPARE(area.toPlainText(), QStringLiteral(".42.42"));
  }
};

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
