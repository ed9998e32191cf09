// The key filters of the six entry fields, driven by real key presses: a key the filter
// refuses beeps once and leaves text and caret as they were; a key it lets through is
// handled by the field as usual, without a beep.
#include <QApplication>
#include <QClipboard>
#include <QTest>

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
    QTest::addColumn<bool>("passes");
    struct Key {
      const char* name;
      int key;
      bool count, salience, loading;
    };
    // Which filter lets each key through: count fields, sFld, loading columns.
    const Key keys[] = {
        {"digit 7", Qt::Key_7, true, true, true},
        {"point", Qt::Key_Period, false, true, true},
        {"minus", Qt::Key_Minus, false, false, true},
        {"Backspace", Qt::Key_Backspace, true, true, true},
        {"Tab", Qt::Key_Tab, true, true, false},
        {"Return", Qt::Key_Return, true, false, true},
        {"keypad Enter", Qt::Key_Enter, true, false, false},
        {"left arrow", Qt::Key_Left, true, false, false},
        {"down arrow", Qt::Key_Down, true, false, false},
        {"Home", Qt::Key_Home, true, false, false},
        {"End", Qt::Key_End, true, false, false},
        {"Page Up", Qt::Key_PageUp, true, false, false},
        {"Escape", Qt::Key_Escape, true, false, false},
        {"F2", Qt::Key_F2, true, false, false},
        {"Delete", Qt::Key_Delete, true, false, true},
        {"space", Qt::Key_Space, false, false, false},
        {"plus", Qt::Key_Plus, false, false, false},
        {"comma", Qt::Key_Comma, false, false, false},
        {"letter e", Qt::Key_E, false, false, false},
    };
    for (const Key& k : keys) {
      for (const char* field : {"Nvariables", "Nsubjects2", "sFld", "InputFld1", "InputFld2"}) {
        const QByteArray f(field);
        const bool passes = f == "sFld" ? k.salience : f.startsWith("Input") ? k.loading : k.count;
        QTest::addRow("%s in %s", k.name, field) << QString::fromLatin1(field) << k.key << passes;
      }
    }
  }
  void keyIsLetThroughOrRefused() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(bool, passes);
    WindowFixture f;
    QVERIFY(f.showActive());
    QWidget* target = f.control(field.toLatin1().constData());
    target->setFocus();
    SetText(target, QStringLiteral("12"), 1);

    QTest::keyClick(target, Qt::Key(key));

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
    QTest::newRow("a third digit exceeds the variable count's limit quietly")
        << "Nvariables" << "123" << "12" << 0;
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

  void shortcutsAndPastedTextAreNotFiltered() {
    WindowFixture f;
    QVERIFY(f.showActive());
    QLineEdit* field = f.field("sFld");
    field->setFocus();
    field->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-a"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("-a"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("-a"));
    QTest::keyClick(field, Qt::Key_Shift);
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
};

QTEST_MAIN(EntryFiltersTest)
#include "entry_filters_test.moc"
