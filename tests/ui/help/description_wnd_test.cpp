// The Description window: its form, the bold title and anchoring.
#include "ui/help/description_wnd.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "ui/shared/menu.h"
#include "tests/ui/help/help_area_checks.h"
#include "ui/help/help_text.h"

namespace {

using tandelo::ui::DescriptionWnd;
using tandelo::test::AllCharactersAre;
using tandelo::test::HelpArea;
using tandelo::test::HelpTextAsShown;

// Ends the run when no child has this name and type, so callers can use the pointer without a
// check.
template <class Control>
Control* Find(const QWidget& window, const char* name) {
  auto* found = window.findChild<Control*>(QString::fromLatin1(name));
  if (!found) qFatal("no control %s", name);
  return found;
}

// childAt() gives the deepest widget at a point, which for a text area is its inner viewport and
// not the area itself, so descendants have to count as well.
bool IsPartOf(const QWidget* found, const QWidget* area) {
  return found == area || area->isAncestorOf(found);
}

class DescriptionWndTest : public QObject {
  Q_OBJECT

 private slots:
  void windowSettings() {
    DescriptionWnd window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Description"));
    QCOMPARE(window.centralWidget()->size(), QSize(427, 491));
    QCOMPARE(window.minimumSize(), QSize(64, 64));
    QCOMPARE(window.maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Only the attribute is checked. The windows in these tests live on the stack, so they must
    // not be closed here: the delete that follows a close would hit an object that was never
    // allocated with new.
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
  }

  void backdropArea() {
    DescriptionWnd window;
    auto* backdrop = Find<QPlainTextEdit>(window, "DescribeFld");
    QCOMPARE(backdrop->geometry(), QRect(-1, -1, 427, 478));
    QVERIFY(backdrop->isReadOnly());
    QCOMPARE(backdrop->document()->blockCount(), 2);  // a single line end
    QVERIFY(backdrop->toPlainText().trimmed().isEmpty());
    QCOMPARE(backdrop->font().pixelSize(), 10);
    QCOMPARE(backdrop->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(backdrop->tabChangesFocus());
    QCOMPARE(backdrop->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(backdrop->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(backdrop->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!backdrop->accessibleName().isEmpty());
  }

  void helpArea() {
    DescriptionWnd window;
    QTextEdit* help = HelpArea(window);
    QCOMPARE(help->geometry(), QRect(-1, -1, 429, 476));
    QVERIFY(!help->isReadOnly());
    QVERIFY(help->acceptRichText());
    QCOMPARE(help->toPlainText(), HelpTextAsShown());
    QCOMPARE(help->font().pixelSize(), 12);
    QCOMPARE(help->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(help->tabChangesFocus());
    QCOMPARE(help->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(help->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(help->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(help->accessibleName(), QStringLiteral("Help text"));
    // Made second, it lies in front of the backdrop except for the backdrop's lower strip.
    QWidget* form = window.centralWidget();
    // Both areas cover this point, so the answer shows which one lies in front.
    QVERIFY(IsPartOf(form->childAt(200, 200), help));
    // From a top of -1, the help area's 476 rows end at y 474 and the backdrop's 478 end at 476.
    // The point is in the narrow strip where the backdrop alone is left.
    QVERIFY(IsPartOf(form->childAt(200, 476), Find<QPlainTextEdit>(window, "DescribeFld")));
  }

  void titleIsBoldAndSelectedRestPlain() {
    DescriptionWnd window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTextEdit* help = HelpArea(window);
    const QTextDocument& document = *help->document();
    QVERIFY(AllCharactersAre(document, 0, tandelo::kProgramNameLength, true));
    // Starts exactly where the bold part ends, so one bold character too many or too few fails one
    // of the two checks.
    QVERIFY(AllCharactersAre(document, tandelo::kProgramNameLength, document.characterCount(),
                             false));
    QCOMPARE(help->textCursor().selectionStart(), 0);
    QCOMPARE(help->textCursor().selectionEnd(), tandelo::kProgramNameLength);
    QCOMPARE(help->textCursor().selectedText(), QStringLiteral("Tandelo"));
    // Selecting the title must not scroll the text away from its top.
    QCOMPARE(help->verticalScrollBar()->value(), 0);
    // Opening styles the text; it is not an edit to undo.
    QVERIFY(!document.isUndoAvailable());
  }

  void menuWithTheDescriptionWindowInFront() {
    DescriptionWnd window;
    // Sets the items for the window in front, so it has to run before their states are read.
    tandelo::Menu().prepare(&window);
    QVERIFY(tandelo::ControlMenuItem()->isEnabled());
    QVERIFY(tandelo::AboutMenuItem()->isEnabled());
    QVERIFY(!tandelo::DescriptionMenuItem()->isEnabled());
    QVERIFY(tandelo::Menu().item(QStringLiteral("Print"))->isEnabled());
  }

  void areasFollowEveryEdge_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("wider and taller") << QSize(700, 800);
    QTest::newRow("narrower and lower") << QSize(200, 150);
  }
  void areasFollowEveryEdge() {
    QFETCH(QSize, client);
    DescriptionWnd window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // resize() sets the size of the whole window, while the row gives that of the central widget.
    // Adding the difference leaves room for whatever else the window holds around it.
    window.resize(window.size() + client - window.centralWidget()->size());
    QTRY_COMPARE(window.centralWidget()->size(), client);
    // The change from the opening size, which both areas must follow in full. For 700 by 800 it is
    // 273 by 309, so the backdrop becomes 700 by 787 and the help area 702 by 785. For 200 by 150
    // it is negative, and they shrink to 200 by 137 and 202 by 135.
    const QSize grown = client - QSize(427, 491);
    QCOMPARE(Find<QPlainTextEdit>(window, "DescribeFld")->geometry(),
             QRect(-1, -1, 427 + grown.width(), 478 + grown.height()));
    QCOMPARE(HelpArea(window)->geometry(),
             QRect(-1, -1, 429 + grown.width(), 476 + grown.height()));
  }
};

}  // namespace

QTEST_MAIN(DescriptionWndTest)
#include "description_wnd_test.moc"
