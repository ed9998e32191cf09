// The Compare Groups window as the program opens it: from the Window menu of the main and the
// Compare Solutions windows or the shortcut, one window at most; and a group double-clicked
// there shown against its target in Compare Solutions, rotated toward it.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "app/application.h"
#include "ui/compare/compare_wnd.h"
#include "ui/compare/solution_pane.h"
#include "ui/groups/group_inputs.h"
#include "ui/groups/groups_wnd.h"
#include "ui/main/control_wnd.h"
#include "ui/shared/bring_to_front.h"
#include "ui/shared/menu.h"

namespace {

using tandelo::ui::CompareWnd;
using tandelo::ui::GroupsWnd;

GroupsWnd* FrontGroupsWindow() { return qobject_cast<GroupsWnd*>(QApplication::activeWindow()); }

// Chooses Window > Compare Groups with `front` in front, as a user does.
GroupsWnd* ChooseGroupsItem(QWidget& front) {
  tandelo::shell::BringToFront(front);
  if (!QTest::qWaitForWindowActive(&front)) return nullptr;
  tandelo::Menu().prepare(&front);
  if (!tandelo::CompareGroupsMenuItem()->isEnabled()) return nullptr;
  tandelo::CompareGroupsMenuItem()->trigger();
  if (!QTest::qWaitFor([] { return FrontGroupsWindow() != nullptr; })) return nullptr;
  return FrontGroupsWindow();
}

}  // namespace

class GroupsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenuItemAndTheShortcutOpenTheOneWindow() {
    GroupsWnd* fromMain = ChooseGroupsItem(tandelo::ControlWnd());
    QVERIFY(fromMain);
    QCOMPARE(ChooseGroupsItem(tandelo::CompareWnd()), fromMain);
    tandelo::Menu().prepare(fromMain);
    QVERIFY(!tandelo::CompareGroupsMenuItem()->isEnabled());
    QVERIFY(tandelo::CompareMenuItem()->isEnabled());

    QWidget& main = tandelo::ControlWnd();
    tandelo::shell::BringToFront(main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(FrontGroupsWindow(), fromMain);
  }

  void aGroupIsShownAgainstItsTargetInCompareSolutions() {
    GroupsWnd* groups = ChooseGroupsItem(tandelo::ControlWnd());
    QVERIFY(groups);
    QStringList files;
    for (const char* name : {"north", "south", "east", "west"}) {
      files << QStringLiteral(TANDELO_FOUR_GROUPS "/") + QString::fromLatin1(name) + QStringLiteral(".csv");
    }
    groups->Inputs().OpenFiles(files);
    groups->Inputs().Table().item(0, tandelo::ui::GroupInputs::kSubjects)->setText(QStringLiteral("210"));
    groups->Inputs().Table().item(2, tandelo::ui::GroupInputs::kSubjects)->setText(QStringLiteral("240"));
    groups->findChild<QComboBox*>(QStringLiteral("target"))->setCurrentText(QStringLiteral("north"));
    const auto setting = [](QWidget& window, const char* key) {
      return window.findChild<QLineEdit*>(QString::fromLatin1(key));
    };
    setting(*groups, "cutoff")->setText(QStringLiteral(".30"));
    setting(*groups, "permutations")->setText(QStringLiteral("999"));
    setting(*groups, "seed")->setText(QStringLiteral("42"));
    QSignalSpy shown(groups, &GroupsWnd::comparisonShown);
    groups->Compare();
    QVERIFY(shown.wait(20000));
    // Edited after the run: the group goes across with the run's settings.
    setting(*groups, "permutations")->setText(QStringLiteral("5"));

    groups->SendGroup(2);
    CompareWnd& compare = tandelo::CompareWnd();
    QVERIFY(QTest::qWaitForWindowActive(&compare));
    QVERIFY(compare.PaneA().Matrix());
    QVERIFY(compare.PaneB().Matrix());
    QCOMPARE(compare.PaneA().Matrix()->factorNames, (std::vector<std::string>{"Verbal", "Speed", "Memory"}));
    QCOMPARE(compare.PaneB().Matrix()->factorNames, (std::vector<std::string>{"F1", "F2", "F3"}));
    QCOMPARE(compare.findChild<QLineEdit*>(QStringLiteral("subjectsA"))->text(), QStringLiteral("210"));
    QCOMPARE(compare.findChild<QLineEdit*>(QStringLiteral("subjectsB"))->text(), QStringLiteral("240"));
    QCOMPARE(setting(compare, "cutoff")->text(), QStringLiteral(".30"));
    QCOMPARE(setting(compare, "permutations")->text(), QStringLiteral("999"));
    QCOMPARE(setting(compare, "seed")->text(), QStringLiteral("42"));
    QSignalSpy compared(&compare, &CompareWnd::comparisonShown);
    compare.Compare();
    QVERIFY(compared.wait(20000));
    // Rotated toward north, east's factors agree with the groups window's figures.
    const auto* rotated = compare.Outcome()->Rotated();
    QVERIFY(rotated);
    for (std::size_t k = 0; k < 3; ++k) {
      QCOMPARE(rotated->comparison.Matched().pairs[k].indices.rc, groups->Outcome()->groups[2].factors[k].indices.rc);
    }
    QVERIFY(rotated->permutationTest && rotated->permutationTest->permutations == 999);
  }
};

int main(int argc, char* argv[]) {
  tandelo::shell::HandleAboutMenu application(argc, argv);
  application.AddMenuHandlers();
  GroupsWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "groups_window_test.moc"
