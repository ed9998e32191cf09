// The one owner of the windows: the Description window kept while it is open and built
// afresh after it was closed, and a loading pair sent to the main window, which shows its
// results in front.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "app/application.h"
#include "tests/ui/help/help_area_checks.h"
#include "ui/help/description_wnd.h"
#include "ui/main/control_wnd.h"

namespace {

using tandelo::test::AllCharactersAre;
using tandelo::test::HelpArea;
using tandelo::test::HelpTextAsShown;
using tandelo::ui::DescriptionWnd;

}  // namespace

class WindowOwnerTest : public QObject {
  Q_OBJECT

 private slots:
  void showingAgainKeepsEditsSelectionAndScroll() {
    tandelo::ui::DescriptionWnd& first = tandelo::DescriptionWnd();
    QVERIFY(first.isVisible());
    QTextEdit* help = HelpArea(first);
    QTextCursor cursor = help->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" My note."));
    cursor.setPosition(20);
    help->setTextCursor(cursor);
    help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum() / 2);
    const int scrolled = help->verticalScrollBar()->value();

    QCOMPARE(&tandelo::DescriptionWnd(), &first);
    QVERIFY(help->toPlainText().endsWith(QStringLiteral(" My note.")));
    QCOMPARE(help->textCursor().position(), 20);
    QVERIFY(!help->textCursor().hasSelection());
    QCOMPARE(help->verticalScrollBar()->value(), scrolled);
    first.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Closing discards the window with its edits, also when the next request comes before
  // the event loop has run again.
  void closingDiscardsEdits_data() {
    QTest::addColumn<bool>("eventLoopRunsBetween");
    QTest::newRow("reopened later") << true;
    QTest::newRow("reopened at once") << false;
  }
  void closingDiscardsEdits() {
    QFETCH(bool, eventLoopRunsBetween);
    QPointer<DescriptionWnd> first = &tandelo::DescriptionWnd();
    HelpArea(*first)->setPlainText(QStringLiteral("Edited"));
    QVERIFY(first->close());
    if (eventLoopRunsBetween) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    DescriptionWnd& second = tandelo::DescriptionWnd();
    QVERIFY(first.isNull());
    QVERIFY(second.isVisible());
    QCOMPARE(HelpArea(second)->toPlainText(), HelpTextAsShown());
    QVERIFY(AllCharactersAre(*HelpArea(second)->document(), 0, tandelo::kProgramNameLength, true));
    second.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void aPairSentToTheMainWindowIsCalculatedThereInFront() {
    const tandelo::CalculationRequest pair{
        .Nvariables = "5",
        .Nsubjects1 = "100",
        .Nsubjects2 = "100",
        .sFld = ".30",
        .InputFld1 = ".996\n.007\n.982\n.449\n-.004",
        .InputFld2 = ".981\n.015\n.963\n.524\n-.022",
    };
    tandelo::App().windows().calculateInMain(pair);
    tandelo::ui::ControlWnd& main = tandelo::ControlWnd();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(main.findChild<QLineEdit*>("Nvariables")->text(), "5");
    QCOMPARE(main.findChild<QLineEdit*>("sFld")->text(), ".30");
    QCOMPARE(main.findChild<QLineEdit*>("rOutFld")->text(), "+ .9985");
    QCOMPARE(main.findChild<QLineEdit*>("sOutFld")->text(), "1.000");
    // The columns now hold the read-back of what was sent.
    QVERIFY(main.findChild<QPlainTextEdit*>("InputFld1")->toPlainText().contains(".996"));
  }
};

int main(int argc, char* argv[]) {
  tandelo::shell::HandleAboutMenu application(argc, argv);
  WindowOwnerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_owner_test.moc"
