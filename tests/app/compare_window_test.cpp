// The Compare Solutions window as the program opens it: from the Window menu or its
// shortcut, one window at most, built afresh after it was closed, and a reflected pair sent
// from it calculated in the main window, which comes forward with its results.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QThreadPool>
#include <functional>

#include "app/application.h"
#include "engine/congruence.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "requests/field_readers.h"
#include "ui/compare/compare_wnd.h"
#include "ui/compare/solution_pane.h"
#include "ui/help/description_wnd.h"
#include "ui/main/control_wnd.h"
#include "ui/shared/bring_to_front.h"
#include "ui/shared/menu.h"

namespace {

using tandelo::ui::CompareWnd;
namespace solutions = tandelo::solutions;

using Window = std::function<QWidget&()>;

QWidget& Main() { return tandelo::ControlWnd(); }
QWidget& Description() { return tandelo::DescriptionWnd(); }

QString DataFile(const char* name) {
  return QStringLiteral(TANDELO_COMPARE_TEST_DATA "/") + QString::fromLatin1(name);
}

// The Compare Solutions window in front, or null.
CompareWnd* FrontCompareWindow() { return qobject_cast<CompareWnd*>(QApplication::activeWindow()); }

// Chooses the Window menu's item with `front` in front, as a user does; the Compare
// Solutions window once it is in front, or null.
CompareWnd* ChooseCompareItem(QWidget& front) {
  tandelo::shell::BringToFront(front);
  if (!QTest::qWaitForWindowActive(&front)) return nullptr;
  tandelo::Menu().prepare(&front);
  if (!tandelo::CompareMenuItem()->isEnabled()) return nullptr;
  tandelo::CompareMenuItem()->trigger();
  if (!QTest::qWaitFor([] { return FrontCompareWindow() != nullptr; })) return nullptr;
  return FrontCompareWindow();
}

void LoadStudies(CompareWnd& window) {
  window.PaneA().OpenFile(DataFile("study1.csv"));
  window.PaneB().OpenFile(DataFile("study2.tsv"));
  window.findChild<QLineEdit*>(QStringLiteral("subjectsA"))->setText(QStringLiteral("300"));
  window.findChild<QLineEdit*>(QStringLiteral("subjectsB"))->setText(QStringLiteral("250"));
  window.findChild<QLineEdit*>(QStringLiteral("cutoff"))->setText(QStringLiteral(".30"));
}

QString Lines(std::span<const double> loadings, double sign) {
  QStringList lines;
  for (double loading : loadings) lines << QString::fromStdString(tandelo::GeneralText(sign * loading));
  return lines.join(QLatin1Char('\n'));
}

QString Text(const QWidget& window, const char* name) {
  if (const auto* column = window.findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
    return column->toPlainText();
  if (const auto* area = window.findChild<QTextEdit*>(QString::fromLatin1(name))) return area->toPlainText();
  return window.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

}  // namespace

Q_DECLARE_METATYPE(Window)

class CompareWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theShortcutOpensTheOneWindowFromEitherWindow_data() {
    QTest::addColumn<Window>("front");
    QTest::addColumn<QString>("focus");  // the control the keys go to; empty: the window
    QTest::newRow("main window") << Window(Main) << QString();
    QTest::newRow("main window, caret in a loading column") << Window(Main) << "InputFld1";
    QTest::newRow("Description window, caret in the help text") << Window(Description) << "DescribeFld2";
  }
  void theShortcutOpensTheOneWindowFromEitherWindow() {
    QFETCH(Window, front);
    QFETCH(QString, focus);
    QWidget& window = front();
    tandelo::shell::BringToFront(window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* target = focus.isEmpty() ? &window : window.findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    const QString before = focus.isEmpty() ? QString() : Text(window, qPrintable(focus));

    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    QTRY_VERIFY(FrontCompareWindow());
    QCOMPARE(FrontCompareWindow(), &tandelo::CompareWnd());
    // The keys went to the menu item, not into the text.
    if (!focus.isEmpty()) QCOMPARE(Text(window, qPrintable(focus)), before);
  }

  void closingDiscardsTheWindowAndStopsItsWork() {
    QPointer<CompareWnd> first = ChooseCompareItem(Main());
    QVERIFY(first);
    QCOMPARE(ChooseCompareItem(Description()), first.data());

    // Solutions large enough that the most random orders keep the worker busy for a minute.
    first->PaneA().OpenFile(DataFile("wide1.tsv"));
    first->PaneB().OpenFile(DataFile("wide2.tsv"));
    first->findChild<QLineEdit*>(QStringLiteral("permutations"))
        ->setText(QString::number(tandelo::requests::kMostPermutations));
    first->Compare();
    QVERIFY(first->Comparing());
    first->close();
    QTRY_VERIFY(first.isNull());
    QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);

    CompareWnd* second = ChooseCompareItem(Main());
    QVERIFY(second);
    QVERIFY(!second->PaneA().Matrix());
    QCOMPARE(second->findChild<QLineEdit*>(QStringLiteral("permutations"))->text(), QStringLiteral("0"));
  }

  void aReflectedPairIsCalculatedInTheMainWindowInFront() {
    CompareWnd* compare = ChooseCompareItem(Main());
    QVERIFY(compare);
    LoadStudies(*compare);
    QSignalSpy shown(compare, &CompareWnd::comparisonShown);
    compare->Compare();
    QVERIFY(shown.wait(20000));

    const solutions::Comparison& comparison = compare->Outcome()->Compared();
    const auto& pairs = comparison.Matched().pairs;
    const auto reflected = std::find_if(pairs.begin(), pairs.end(), [](const auto& pair) { return pair.reflected; });
    QVERIFY(reflected != pairs.end());
    auto* view = compare->findChild<QTableView*>(QStringLiteral("pairs"));
    const QRect cell = view->visualRect(view->model()->index(static_cast<int>(reflected - pairs.begin()), 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());

    QWidget& main = Main();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(Text(main, "Nvariables"), QStringLiteral("17"));
    QCOMPARE(Text(main, "Nsubjects1"), QStringLiteral("300"));
    QCOMPARE(Text(main, "Nsubjects2"), QStringLiteral("250"));
    QCOMPARE(Text(main, "sFld"), QStringLiteral(".30"));
    QCOMPARE(Text(main, "rOutFld"), QString::fromStdString(tandelo::CongruenceText(reflected->indices.rc)));
    QCOMPARE(Text(main, "sOutFld"), QString::fromStdString(tandelo::SalienceText(reflected->indices.s)));
    QVERIFY(!Text(main, "ChiOutFld").isEmpty());
    QVERIFY(!Text(main, "pOutFld").isEmpty());
    // Each column holds what was sent, B's times -1, then the main window's read-back.
    QVERIFY(Text(main, "InputFld1").startsWith(Lines(comparison.A().Factor(reflected->a), 1.0) + '\n'));
    QVERIFY(Text(main, "InputFld2").startsWith(Lines(comparison.B().Factor(reflected->b), -1.0) + '\n'));
    QVERIFY(Text(main, "InputFld2").contains(QStringLiteral("Data as read")));
    // The comparison stays open behind it.
    QVERIFY(compare->isVisible());
  }
};

int main(int argc, char* argv[]) {
  tandelo::shell::HandleAboutMenu application(argc, argv);
  application.AddMenuHandlers();
  CompareWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "compare_window_test.moc"
