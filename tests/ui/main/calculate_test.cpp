// Calculate through the window: the request from the six fields, the messages, and which
// fields are written, in which order, and which are left alone; and text that reaches a
// field without being typed, which goes in whole for Calculate to judge.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/shared/menu.h"
#include "engine/messages.h"
#include "tests/ui/main/window_fixture.h"

using tandelo::ui::testing::WindowFixture;

namespace {

// Drives the program's window as a user would: a test fills the entry fields, clicks the button
// and then compares field texts, the messages the fixture collected and the order of writes. Fill
// puts "old" into the four output fields named here, so a field that still shows it was not
// written. RecordWrites has to be called after Fill and before Calculate, or it would list the
// changes made by Fill itself. Tests that work through the window build their own fixture, so no
// field text carries over from one to the next.
const char* const kResultFields[] = {"rOutFld", "ChiOutFld", "pOutFld", "sOutFld"};

// Joins the loadings with LF and adds no final line break, which matters because the read-back is
// appended straight after the text.
QString Lines(std::initializer_list<const char*> loadings) {
  QStringList lines;
  for (const char* loading : loadings) lines << QString::fromLatin1(loading);
  return lines.join(QLatin1Char('\n'));
}

// A string_view need not end in a zero byte, so its length is passed along.
QString Message(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Fills the six entry fields and gives every output field a text of its own.
void Fill(WindowFixture& f, const QString& variables, const QString& subjects1,
          const QString& subjects2, const QString& salience, const QString& factor1,
          const QString& factor2) {
  f.field("Nvariables")->setText(variables);
  f.field("Nsubjects1")->setText(subjects1);
  f.field("Nsubjects2")->setText(subjects2);
  f.field("sFld")->setText(salience);
  f.column("InputFld1")->setPlainText(factor1);
  f.column("InputFld2")->setPlainText(factor2);
  // The marker also makes writes visible to RecordWrites: a line edit emits textChanged when its
  // text differs, and no result reads "old".
  for (const char* name : kResultFields) f.field(name)->setText(QStringLiteral("old"));
}

// Tests read fields and messages directly after this call, so the calculation has to be finished
// when click() returns.
void Calculate(WindowFixture& f) { f.control<QPushButton>("CalculateBtn")->click(); }

// Records, in order, the name of every output field whose text changes.
QStringList* RecordWrites(WindowFixture& f, QObject* owner) {
  auto* writes = new QStringList;
  // The list belongs to owner and is valid while owner lives. Tests declare owner after the
  // fixture, so it is destroyed first and its connections end before the window goes, which keeps
  // the lambdas from writing to a deleted list.
  QObject::connect(owner, &QObject::destroyed, [writes] { delete writes; });
  for (const char* name : kResultFields)
    QObject::connect(f.field(name), &QLineEdit::textChanged, owner,
                     [writes, name] { *writes << QString::fromLatin1(name); });
  // The columns are watched too, since Calculate appends the read-back to them. The tests expect
  // each column once in the list, so the read-back has to arrive as one change.
  for (const char* name : {"InputFld1", "InputFld2"})
    QObject::connect(f.column(name), &QPlainTextEdit::textChanged, owner,
                     [writes, name] { *writes << QString::fromLatin1(name); });
  return writes;
}

// Ways text reaches a field without being typed, each putting `text` into an empty `field`.
using Arrival = std::function<void(WindowFixture& f, QLineEdit* field, const QString& text)>;

void PasteWithKeys(WindowFixture&, QLineEdit* field, const QString& text) {
  QApplication::clipboard()->setText(text);
  // Pasting replaces nothing here because the field is empty, so its text afterwards is exactly
  // what arrived.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void PasteFromEditMenu(WindowFixture& f, QLineEdit* field, const QString& text) {
  QApplication::clipboard()->setText(text);
  // The menu action is not told which field to use, so the focus set here has to point it there. A
  // disabled action ignores trigger(), which is why the menu is prepared first.
  field->setFocus();
  tandelo::Menu().prepare(f.window.get());  // as when the user opens the menu
  tandelo::Menu().item(QStringLiteral("EditPaste"))->trigger();
}

void Drop(WindowFixture&, QLineEdit* field, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at = field->rect().center();
  // A drop is preceded by a drag entering the widget, so both events are sent, with the same
  // position and data. sendEvent returns after the event is handled, so the data and events can
  // live on the stack.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &drop);
}

// As screen readers and test robots do.
void InsertThroughAccessibility(WindowFixture&, QLineEdit* field, const QString& text) {
  // Offset 0 is the start and, in an empty field, also the end. The next function takes the other
  // accessibility route, which sets the value as a whole.
  QAccessible::queryAccessibleInterface(field)->editableTextInterface()->insertText(0, text);
}

void SetThroughAccessibility(WindowFixture&, QLineEdit* field, const QString& text) {
  QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, text);
}

}  // namespace

// Lets a function be a column of test data, fetched by QFETCH like a string. The macro specializes
// a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Arrival)

class CalculateTest : public QObject {
  Q_OBJECT
 private slots:
  void workedSampleGivesItsResults_data() {
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("subjects1");
    QTest::addColumn<QString>("subjects2");
    QTest::addColumn<QString>("salience");
    QTest::addColumn<QString>("factor1");
    QTest::addColumn<QString>("factor2");
    QTest::addColumn<QStringList>("results");  // rc, chi-square, p, s
    QTest::newRow("sample 1") << "5" << "100" << "100" << ".30"
                              << Lines({".996", ".007", ".982", ".449", "-.004"})
                              << Lines({".981", ".015", ".963", ".524", "-.022"})
                              << QStringList{"+ .9985", "7.335", ".01", "1.000"};
    // At a cut-off of .30 five loadings are salient in each column but just one row, .801 and
    // .324, in both. That row counts 1 and the eight salient on one side count one half each: s =
    // 1 / (1 + 4) = 0.200.
    QTest::newRow("sample 2")
        << "13" << "100" << "100" << ".30"
        << Lines({"-.089", ".004", "-.090", ".090", ".801", ".809", ".901", ".591", ".919",
                  ".164", ".077", "-.177", "-.061"})
        << Lines({".248", ".089", "-.011", ".121", ".324", ".214", ".243", ".291", ".198",
                  ".757", ".651", ".703", ".619"})
        << QStringList{"+ .3613", "29.83", ".001", "0.200"};
    // The one loading below .40 is .37 in the last row of factor 2, so ten rows agree and one is
    // salient on one side: s = 10 / (10 + 0.5) = 0.952.
    QTest::newRow("sample 3") << "11" << "128" << "97" << ".40"
                              << Lines({".83", ".68", ".65", ".70", ".73", ".48", ".42", ".48",
                                        ".53", ".61", ".42"})
                              << Lines({".79", ".65", ".74", ".70", ".79", ".59", ".59", ".63",
                                        ".55", ".50", ".37"})
                              << QStringList{"+ .9904", "1.082", ".50", "0.952"};
  }
  void workedSampleGivesItsResults() {
    QFETCH(QString, variables);
    QFETCH(QString, subjects1);
    QFETCH(QString, subjects2);
    QFETCH(QString, salience);
    QFETCH(QString, factor1);
    QFETCH(QString, factor2);
    QFETCH(QStringList, results);
    WindowFixture f;
    Fill(f, variables, subjects1, subjects2, salience, factor1, factor2);
    Calculate(f);
    // Compared before the results, so that if the input is refused the failure shows the message
    // and not just a field that still reads "old".
    QCOMPARE(f.messages, QStringList());
    QCOMPARE(f.field("rOutFld")->text(), results[0]);
    QCOMPARE(f.field("ChiOutFld")->text(), results[1]);
    QCOMPARE(f.field("pOutFld")->text(), results[2]);
    QCOMPARE(f.field("sOutFld")->text(), results[3]);
  }

  void readBackIsAppendedToEachColumn_data() {
    QTest::addColumn<QString>("factor1");
    QTest::addColumn<QString>("readBack1");
    // The appended block is the same in both rows: two line breaks, the label and the numbers.
    // After data with its own final line break this leaves two empty lines instead of one.
    QTest::newRow("data without a final line break")
        << "-.5\n.25" << "-.5\n.25\n\nData as read\n-0.5\n0.25\n";
    QTest::newRow("data with a final line break")
        << "-.5\n.25\n" << "-.5\n.25\n\n\nData as read\n-0.5\n0.25\n";
  }
  void readBackIsAppendedToEachColumn() {
    QFETCH(QString, factor1);
    QFETCH(QString, readBack1);
    WindowFixture f;
    // Factor 2 holds 1.5, beyond the range of a correlation, to show that the read-back gives the
    // number as it was read.
    Fill(f, "2", "100", "100", ".30", factor1, ".5\n1.5");
    Calculate(f);
    QCOMPARE(f.column("InputFld1")->toPlainText(), readBack1);
    QCOMPARE(f.column("InputFld2")->toPlainText(),
             QStringLiteral(".5\n1.5\n\nData as read\n0.5\n1.5\n"));
    // The column now holds data and the first block together. The calculation must still take its
    // two loadings from the top and append again, not replace the earlier block.
    Calculate(f);  // a second block follows
    QCOMPARE(f.column("InputFld1")->toPlainText().count(QStringLiteral("Data as read")), 2);
  }

  void calculationEndingEarlyChangesNoField_data() {
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("salience");
    QTest::addColumn<QString>("factor1");
    QTest::addColumn<QString>("factor2");
    QTest::addColumn<QString>("message");
    // Each row has a single fault and otherwise valid input, so the one message expected can be
    // traced to that fault.
    QTest::newRow("one variable") << "1" << ".30" << ".5" << ".5"
                                  << Message(tandelo::messages::kVariablesRange);
    QTest::newRow("salience above one") << "2" << "1.5" << ".5\n.4" << ".5\n.4"
                                      << Message(tandelo::messages::kSalienceRange);
    QTest::newRow("no Factor 1 data") << "2" << ".30" << "" << ".5\n.4"
                                      << Message(tandelo::messages::kNoDataFactor1);
    QTest::newRow("no Factor 2 data") << "2" << ".30" << ".5\n.4" << ""
                                      << Message(tandelo::messages::kNoDataFactor2);
  }
  void calculationEndingEarlyChangesNoField() {
    QFETCH(QString, variables);
    QFETCH(QString, salience);
    QFETCH(QString, factor1);
    QFETCH(QString, factor2);
    QFETCH(QString, message);
    WindowFixture f;
    Fill(f, variables, "100", "100", salience, factor1, factor2);
    QObject owner;
    const QStringList* writes = RecordWrites(f, &owner);
    Calculate(f);
    QCOMPARE(f.messages, QStringList{message});
    // The list covers the output fields and both columns, so an empty list also shows that no
    // read-back was appended.
    QCOMPARE(*writes, QStringList());
    QCOMPARE(f.column("InputFld1")->toPlainText(), factor1);
  }

  void fewSubjectsKeepTheOldChiSquareAndP() {
    WindowFixture f;
    // Only the first sample is too small; 100 in the second does not make up for it. Unlike the
    // cases above, the message does not end the calculation: Rc, s and the read-back are still
    // written.
    Fill(f, "2", "4", "100", ".30", ".5\n.4", ".5\n.3");
    QObject owner;
    const QStringList* writes = RecordWrites(f, &owner);
    Calculate(f);
    QCOMPARE(f.messages, QStringList{Message(tandelo::messages::kSubjectsTooFew)});
    QCOMPARE(*writes, (QStringList{"rOutFld", "sOutFld", "InputFld1", "InputFld2"}));
    QCOMPARE(f.field("ChiOutFld")->text(), QStringLiteral("old"));
    QCOMPARE(f.field("pOutFld")->text(), QStringLiteral("old"));
  }

  void fieldsAreWrittenInOrderAfterEveryMessage() {
    WindowFixture f;
    Fill(f, "2", "100", "100", ".30", ".5\n1.5", ".5\n.3");
    QObject owner;
    const QStringList* writes = RecordWrites(f, &owner);
    // -1 stands for "no write yet", so the first change of rOutFld alone sets the count. As the
    // recorded order shows rOutFld written first, a count of 1 means the message about the loading
    // 1.5 came before any write.
    qsizetype messagesAtFirstWrite = -1;
    QObject::connect(f.field("rOutFld"), &QLineEdit::textChanged, &owner, [&] {
      if (messagesAtFirstWrite < 0) messagesAtFirstWrite = f.messages.size();
    });
    Calculate(f);
    QCOMPARE(f.messages, QStringList{Message(tandelo::messages::kAccuracyFactor1)});
    QCOMPARE(messagesAtFirstWrite, 1);
    QCOMPARE(*writes, (QStringList{"rOutFld", "ChiOutFld", "pOutFld", "sOutFld", "InputFld1",
                                   "InputFld2"}));
  }

  void emptyPTextEmptiesTheField() {
    WindowFixture f;
    // Identical columns give a chi-square of 0, for which the p text is empty. The field must be
    // cleared, since "old" left in it would look like a level belonging to the new result.
    Fill(f, "3", "100", "100", ".30", ".5\n.4\n.3", ".5\n.4\n.3");
    Calculate(f);
    QCOMPARE(f.field("pOutFld")->text(), QString());
  }

  void returnInACountFieldCalculates() {
    WindowFixture f;
    // The window has to be active for the field to hold the keyboard focus.
    QVERIFY(f.showActive());
    Fill(f, "2", "100", "100", ".30", ".5\n.4", ".5\n.3");
    f.field("Nsubjects2")->setFocus();
    QTest::keyClick(f.field("Nsubjects2"), Qt::Key_Return);
    // The value itself does not matter here; that "old" is gone proves that Return started a
    // calculation.
    QVERIFY(f.field("rOutFld")->text() != QStringLiteral("old"));
    QCOMPARE(f.beeps, 0);
  }

  // Longer than a field lets the user type, yet whole: a count of 100 or a salience of
  // 1.005 is refused by Calculate, not quietly read as 10 or 1.0; a sample size beyond any
  // whole number counts as too few subjects rather than as 99999.
  void textArrivingUntypedGoesInWhole_data() {
    QTest::addColumn<Arrival>("arrive");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("endsEarly");
    const std::pair<const char*, Arrival> ways[] = {
        {"pasted with Ctrl+V", PasteWithKeys},
        {"pasted from the Edit menu", PasteFromEditMenu},
        {"dropped", Drop},
        {"inserted through the accessibility interface", InsertThroughAccessibility},
        {"set through the accessibility interface", SetThroughAccessibility},
    };
    // Five ways and three texts give 15 rows, so each route is tried with each kind of overlong
    // text.
    for (const auto& [way, arrive] : ways) {
      QTest::addRow("100 variables %s", way)
          << arrive << "Nvariables" << "100" << Message(tandelo::messages::kVariablesRange)
          << true;
      QTest::addRow("salience 1.005 %s", way)
          << arrive << "sFld" << "1.005" << Message(tandelo::messages::kSalienceRange) << true;
      // This number exceeds even the largest unsigned 64-bit integer, 18446744073709551615.
      // endsEarly is false because too few subjects stop just chi-square and p, as in
      // fewSubjectsKeepTheOldChiSquareAndP.
      QTest::addRow("20-digit sample size %s", way)
          << arrive << "Nsubjects1" << "99999999999999999999"
          << Message(tandelo::messages::kSubjectsTooFew) << false;
    }
  }
  void textArrivingUntypedGoesInWhole() {
    QFETCH(Arrival, arrive);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, endsEarly);
    WindowFixture f;
    QVERIFY(f.showActive());
    Fill(f, "5", "100", "100", ".30", Lines({".996", ".007", ".982", ".449", "-.004"}),
         Lines({".981", ".015", ".963", ".524", "-.022"}));
    QLineEdit* target = f.field(field.toLatin1().constData());
    // Fill has put a valid value here; it must go, because each Arrival expects an empty field and
    // would otherwise add to the old text or depend on the cursor.
    target->clear();

    arrive(f, target, text);
    // Checked before calculating, so text cut short on arrival is told apart from text that
    // Calculate misjudges.
    QCOMPARE(target->text(), text);
    QCOMPARE(f.beeps, 0);

    QObject owner;
    const QStringList* writes = RecordWrites(f, &owner);
    Calculate(f);
    QCOMPARE(f.messages, QStringList{message});
    // When the calculation goes on, Rc, s and the columns do change, so the empty list is required
    // for refused input alone. Chi-square and p keep their old text in both cases.
    if (endsEarly) QCOMPARE(*writes, QStringList());
    QCOMPARE(f.field("ChiOutFld")->text(), QStringLiteral("old"));
    QCOMPARE(f.field("pOutFld")->text(), QStringLiteral("old"));
  }

  void desktopMessageIsAModalBoxWithOneButton() {
    QString title, text;
    int buttons = 0;
    // showMessage does not return until the box is closed, so the inspection is queued first and
    // runs inside the box's own event loop. The click on OK at its end closes the box and lets the
    // test continue; without it the test would wait for a user.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      buttons = int(box->buttons().size());
      box->button(QMessageBox::Ok)->click();
    });
    tandelo::ui::DesktopAlerts().showMessage(QStringLiteral("No data  for Factor 1"));
    QCOMPARE(title, QStringLiteral("Tandelo"));
    // The double space must survive: the box shows the message text unaltered.
    QCOMPARE(text, QStringLiteral("No data  for Factor 1"));
    QCOMPARE(buttons, 1);
  }
};

// Creates the QApplication that widgets, clipboard and message box depend on.
QTEST_MAIN(CalculateTest)
#include "calculate_test.moc"
