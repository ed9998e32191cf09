// The Description window: its form, the bold title, anchoring, and the one window that the
// accessor keeps while it is open and builds afresh after it was closed.
#include "ui/help/description_wnd.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "app/menu.h"
#include "ui/help/help_text.h"

namespace {

using tandelo::ui::DescriptionWnd;

template <class Control>
Control* Find(const QWidget& window, const char* name) {
  auto* found = window.findChild<Control*>(QString::fromLatin1(name));
  if (!found) qFatal("no control %s", name);
  return found;
}

QTextEdit* HelpArea(const QWidget& window) { return Find<QTextEdit>(window, "DescribeFld2"); }

bool IsPartOf(const QWidget* found, const QWidget* area) {
  return found == area || area->isAncestorOf(found);
}

// The help text as a text area hands it back: one line break per CR LF.
QString HelpTextAsShown() {
  return QString(tandelo::HelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Positions [from, to) of the text whose characters are bold, or (when `bold` is false) not.
bool AllCharactersAre(const QTextDocument& document, int from, int to, bool bold) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int start = std::max(from, fragment.position());
      const int end = std::min(to, fragment.position() + fragment.length());
      if (start < end && (fragment.charFormat().fontWeight() >= QFont::Bold) != bold) return false;
    }
  }
  return true;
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
    QVERIFY(IsPartOf(form->childAt(200, 200), help));
    QVERIFY(IsPartOf(form->childAt(200, 476), Find<QPlainTextEdit>(window, "DescribeFld")));
  }

  void titleIsBoldAndSelectedRestPlain() {
    DescriptionWnd window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTextEdit* help = HelpArea(window);
    const QTextDocument& document = *help->document();
    QVERIFY(AllCharactersAre(document, 0, tandelo::kProgramNameLength, true));
    QVERIFY(AllCharactersAre(document, tandelo::kProgramNameLength, document.characterCount(),
                             false));
    QCOMPARE(help->textCursor().selectionStart(), 0);
    QCOMPARE(help->textCursor().selectionEnd(), tandelo::kProgramNameLength);
    QCOMPARE(help->textCursor().selectedText(), QStringLiteral("Tandelo"));
    QCOMPARE(help->verticalScrollBar()->value(), 0);
    // Opening styles the text; it is not an edit to undo.
    QVERIFY(!document.isUndoAvailable());
  }

  void menuWithTheDescriptionWindowInFront() {
    DescriptionWnd window;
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
    window.resize(window.size() + client - window.centralWidget()->size());
    QTRY_COMPARE(window.centralWidget()->size(), client);
    const QSize grown = client - QSize(427, 491);
    QCOMPARE(Find<QPlainTextEdit>(window, "DescribeFld")->geometry(),
             QRect(-1, -1, 427 + grown.width(), 478 + grown.height()));
    QCOMPARE(HelpArea(window)->geometry(),
             QRect(-1, -1, 429 + grown.width(), 476 + grown.height()));
  }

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
};

}  // namespace

QTEST_MAIN(DescriptionWndTest)
#include "description_wnd_test.moc"
