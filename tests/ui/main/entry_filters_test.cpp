// The key filters of the six entry fields, driven by real key presses: a key the filter
// refuses beeps once and leaves text and caret as they were; a key it lets through is
// handled by the field as usual, without a beep. Typing is held to each field's limit, and
// an input method's commit into a count or salience field is typing too.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTestEventList>

#include "tests/ui/main/window_fixture.h"

using tandelo::ui::testing::WindowFixture;

namespace {

QString TextOf(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
  return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
}

int CaretOf(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->cursorPosition();
  return qobject_cast<QPlainTextEdit*>(field)->textCursor().position();
}

void SetText(QWidget* field, const QString& text, int caret) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) {
    line->setText(text);
    line->setCursorPosition(caret);
    return;
  }
  auto* column = qobject_cast<QPlainTextEdit*>(field);
  column->setPlainText(text);
  QTextCursor cursor = column->textCursor();
  cursor.setPosition(caret);
  column->setTextCursor(cursor);
}

}  // namespace

class EntryFiltersTest : public QObject {
  Q_OBJECT
 private slots:
  void keyIsLetThroughOrRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("passes");
    struct Key {
      const char* name;
      int key;
      Qt::KeyboardModifiers modifiers;
      bool count, salience, loading;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Which filter lets each key through: count fields, sFld, loading columns.
    const Key keys[] = {
        {"digit 7", Qt::Key_7, none, true, true, true},
        {"point", Qt::Key_Period, none, false, true, true},
        {"minus", Qt::Key_Minus, none, false, false, true},
        {"Backspace", Qt::Key_Backspace, none, true, true, true},
        {"Tab", Qt::Key_Tab, none, true, true, false},
        {"Return", Qt::Key_Return, none, true, false, true},
        {"keypad Enter", Qt::Key_Enter, none, true, false, false},
        {"left arrow", Qt::Key_Left, none, true, false, false},
        {"down arrow", Qt::Key_Down, none, true, false, false},
        {"Home", Qt::Key_Home, none, true, false, false},
        {"End", Qt::Key_End, none, true, false, false},
        {"Page Up", Qt::Key_PageUp, none, true, false, false},
        {"Escape", Qt::Key_Escape, none, true, false, false},
        {"F2", Qt::Key_F2, none, true, false, false},
        {"Delete", Qt::Key_Delete, none, true, false, true},
        {"space", Qt::Key_Space, none, false, false, false},
        {"plus", Qt::Key_Plus, none, false, false, false},
        {"comma", Qt::Key_Comma, none, false, false, false},
        {"letter e", Qt::Key_E, none, false, false, false},
        // Held Ctrl or Meta makes no key bypass the filter but the editing shortcuts.
        {"Meta+W", Qt::Key_W, Qt::MetaModifier, false, false, false},
        {"Ctrl+Meta+W", Qt::Key_W, ctrl | Qt::MetaModifier, false, false, false},
        {"Ctrl+W, no shortcut", Qt::Key_W, ctrl, true, false, false},
        {"Ctrl+Delete", Qt::Key_Delete, ctrl, true, false, true},
        {"Ctrl+Backspace", Qt::Key_Backspace, ctrl, true, true, true},
        {"Ctrl+left arrow", Qt::Key_Left, ctrl, true, false, false},
        {"Ctrl+Shift+right arrow", Qt::Key_Right, ctrl | Qt::ShiftModifier, true, false, false},
        {"Ctrl+up arrow", Qt::Key_Up, ctrl, true, false, false},
        {"Ctrl+Home", Qt::Key_Home, ctrl, true, false, false},
        {"Ctrl+End", Qt::Key_End, ctrl, true, false, false},
    };
    for (const Key& k : keys) {
      for (const char* field : {"Nsubjects1", "Nsubjects2", "sFld", "InputFld1", "InputFld2"}) {
        const QByteArray f(field);
        const bool passes = f == "sFld" ? k.salience : f.startsWith("Input") ? k.loading : k.count;
        QTest::addRow("%s in %s", k.name, field)
            << QString::fromLatin1(field) << k.key << k.modifiers << passes;
      }
    }
  }
  void keyIsLetThroughOrRefused() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, passes);
    WindowFixture f;
    QVERIFY(f.showActive());
    QWidget* target = f.control(field.toLatin1().constData());
    target->setFocus();
    SetText(target, QStringLiteral("12"), 1);

    QTest::keyClick(target, Qt::Key(key), modifiers);

    QCOMPARE(f.beeps, passes ? 0 : 1);
    if (!passes) {
      QCOMPARE(TextOf(target), QStringLiteral("12"));
      QCOMPARE(CaretOf(target), 1);
      QCOMPARE(QApplication::focusWidget(), target);
    }
  }

  void passedEditingKeysWorkInCountFields_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("Delete removes the next digit") << int(Qt::Key_Delete) << "1" << 1;
    QTest::newRow("Backspace removes the previous digit") << int(Qt::Key_Backspace) << "2" << 0;
    QTest::newRow("left arrow moves the caret") << int(Qt::Key_Left) << "12" << 0;
    QTest::newRow("End moves the caret") << int(Qt::Key_End) << "12" << 2;
  }
  void passedEditingKeysWorkInCountFields() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, caret);
    WindowFixture f;
    QVERIFY(f.showActive());
    QLineEdit* field = f.field("Nsubjects1");
    field->setFocus();
    SetText(field, QStringLiteral("12"), 1);
    QTest::keyClick(field, Qt::Key(key));
    QCOMPARE(field->text(), text);
    QCOMPARE(field->cursorPosition(), caret);
    QCOMPARE(f.beeps, 0);
  }

  void typedTextKeepsOnlyAllowedKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a negative loading goes in key by key")
        << "InputFld1" << "-.449" << "-.449" << 0;
    QTest::newRow("an exponent letter is refused, the rest goes in")
        << "InputFld2" << "1.5e3" << "1.53" << 1;
    QTest::newRow("a salience with a point") << "sFld" << ".25" << ".25" << 0;
    QTest::newRow("a negative salience loses its sign") << "sFld" << "-.3" << ".3" << 1;
    QTest::newRow("a count typed with a point") << "Nsubjects1" << "1.5" << "15" << 1;
    QTest::newRow("a letter in the variable count") << "Nvariables" << "2x" << "2" << 1;
    QTest::newRow("a third digit in the variable count is refused")
        << "Nvariables" << "123" << "12" << 1;
    QTest::newRow("a sixth digit in a subject count is refused")
        << "Nsubjects2" << "123456" << "12345" << 1;
    QTest::newRow("a fourth character in the salience is refused")
        << "sFld" << ".255" << ".25" << 1;
    QTest::newRow("the loading columns have no limit")
        << "InputFld1" << QString(200, QLatin1Char('5')) << QString(200, QLatin1Char('5')) << 0;
  }
  void typedTextKeepsOnlyAllowedKeys() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    WindowFixture f;
    QVERIFY(f.showActive());
    QWidget* target = f.control(field.toLatin1().constData());
    target->setFocus();
    SetText(target, QString(), 0);
    QTest::keyClicks(target, typed);
    QCOMPARE(TextOf(target), text);
    QCOMPARE(f.beeps, beeps);
  }

  // The limit counts what the field will hold: typing replaces the selection, and a longer
  // text that arrived otherwise can still be shortened but not lengthened by typing.
  void typedLimitCountsWhatTheFieldWillHold_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a digit typed over the selected count replaces it")
        << "12" << true << int(Qt::Key_5) << "5" << 0;
    QTest::newRow("a digit added to a pasted longer count is refused")
        << "100" << false << int(Qt::Key_0) << "100" << 1;
    QTest::newRow("Backspace shortens a pasted longer count")
        << "100" << false << int(Qt::Key_Backspace) << "10" << 0;
  }
  void typedLimitCountsWhatTheFieldWillHold() {
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(int, key);
    WindowFixture f;
    QVERIFY(f.showActive());
    QLineEdit* field = f.field("Nvariables");
    field->setFocus();
    field->setText(before);
    if (selectAll) field->selectAll();
    QTest::keyClick(field, Qt::Key(key));
    QTEST(field->text(), "after");
    QTEST(f.beeps, "beeps");
  }

  void returnInLoadingColumnStartsANewLine() {
    WindowFixture f;
    QVERIFY(f.showActive());
    QPlainTextEdit* column = f.column("InputFld1");
    column->setFocus();
    QTest::keyClicks(column, QStringLiteral(".5"));
    QTest::keyClick(column, Qt::Key_Return);
    QTest::keyClicks(column, QStringLiteral(".6"));
    QCOMPARE(column->toPlainText(), QStringLiteral(".5\n.6"));
    QCOMPARE(f.beeps, 0);
  }

  // The Edit menu's shortcuts and the platform's other editing keys are performed by the
  // field itself, also where the filter would refuse the keys they are made of.
  void editingShortcutsAreNotFiltered_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> chords) {
      QTestEventList events;
      for (const auto& [key, modifiers] : chords) events.addKeyClick(key, modifiers);
      return events;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+V pastes") << keys({{Qt::Key_V, ctrl}}) << ".25-a" << "-a";
    QTest::newRow("Shift+Insert pastes")
        << keys({{Qt::Key_Insert, Qt::ShiftModifier}}) << ".25-a" << "-a";
    QTest::newRow("Ctrl+A and Ctrl+X cut everything")
        << keys({{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}}) << "" << ".25";
    QTest::newRow("Ctrl+A and Ctrl+C copy everything")
        << keys({{Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}}) << ".25" << ".25";
    QTest::newRow("Ctrl+Z undoes a paste")
        << keys({{Qt::Key_V, ctrl}, {Qt::Key_Z, ctrl}}) << ".25" << "-a";
    QTest::newRow("Shift alone does nothing") << keys({{Qt::Key_Shift, {}}}) << ".25" << "-a";
  }
  void editingShortcutsAreNotFiltered() {
    QFETCH(QTestEventList, keys);
    WindowFixture f;
    QVERIFY(f.showActive());
    QLineEdit* field = f.field("sFld");
    field->setFocus();
    field->setText(QStringLiteral(".25"));
    QApplication::clipboard()->setText(QStringLiteral("-a"));
    keys.simulate(field);
    QTEST(field->text(), "text");
    QTEST(QApplication::clipboard()->text(), "clipboard");
    QCOMPARE(f.beeps, 0);
  }

  // A letter typed with Alt held still types the letter in a line edit, so it must meet
  // the field's filter like any typed key.
  void lettersTypedWithAltAreFiltered_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("count field") << QStringLiteral("Nvariables");
    QTest::newRow("salience field") << QStringLiteral("sFld");
  }

  void lettersTypedWithAltAreFiltered() {
    QFETCH(QString, name);
    WindowFixture f;
    QVERIFY(f.showActive());
    QLineEdit* field = f.field(qPrintable(name));
    field->setFocus();
    field->clear();
    QTest::keyClick(field, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(field->text(), QString());
    QCOMPARE(f.beeps, 1);
  }

  // An input method's commit into a count or salience field (an on-screen keyboard, a
  // compose sequence) is typing: it goes in whole or is refused whole with one beep, never
  // cut. The loading columns take any commit whole, as they take pasted text.
  void inputMethodCommitGoesInWholeOrNotAtAll_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits into the variable count") << "Nvariables" << "12" << "12" << 0;
    QTest::newRow("a point into the salience") << "sFld" << ".25" << ".25" << 0;
    QTest::newRow("a letter among digits") << "Nsubjects1" << "1a2" << "" << 1;
    QTest::newRow("a minus into the salience") << "sFld" << "-.3" << "" << 1;
    QTest::newRow("beyond the variable count's limit") << "Nvariables" << "100" << "" << 1;
    QTest::newRow("full-width digits") << "Nsubjects2" << QString::fromUtf8("\uff11\uff12")
                                       << "" << 1;
    QTest::newRow("a line break") << "Nsubjects1" << "5\n" << "" << 1;
    QTest::newRow("anything into a loading column")
        << "InputFld1" << "1.5e3, x" << "1.5e3, x" << 0;
  }
  void inputMethodCommitGoesInWholeOrNotAtAll() {
    QFETCH(QString, field);
    QFETCH(QString, commit);
    WindowFixture f;
    QVERIFY(f.showActive());
    QWidget* target = f.control(field.toLatin1().constData());
    target->setFocus();
    SetText(target, QString(), 0);
    QInputMethodEvent composing(QStringLiteral("x"), {});
    QApplication::sendEvent(target, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(commit);
    QApplication::sendEvent(target, &committed);
    QTEST(TextOf(target), "text");
    QTEST(f.beeps, "beeps");
  }
};

QTEST_MAIN(EntryFiltersTest)
#include "entry_filters_test.moc"
