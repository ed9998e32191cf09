// The two panes: a matrix pasted, opened or dropped shows as a table with its names and
// size; a text that is no matrix shows its fault with line and column and holds no matrix;
// nothing the user gave is dropped when a later paste or open fails.
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>

#include "tests/ui/compare/compare_fixture.h"

using tandelo::ui::SolutionPane;
using tandelo::ui::testing::CompareFixture;
using tandelo::ui::testing::DataFile;
using tandelo::ui::testing::Tsv;

namespace {

// The blank corner cell marks the first column as names, so this is a matrix of three variables
// and two factors. Several tests rely on that size and on the value -0.05.
const QString kSpreadsheetCopy = Tsv({{"", "Verbal", "Spatial"},
                                      {"Vocabulary", "0.81", "0.12"},
                                      {"Analogies", "0.74", "-0.05"},
                                      {"Blocks", "0.10", "0.77"}});

// Sends the two events a real drop consists of, the entering one first, as a widget accepts the
// drag there. sendEvent returns after the event is handled, so data may live on the caller's
// stack.
void Drop(SolutionPane& pane, QMimeData& data) {
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&pane, &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&pane, &drop);
}

}  // namespace

// The tests feed a pane by paste, open, drop or key, and then read back what it holds: Matrix()
// for a usable matrix, Text() for the text as it was given, and the labels for what the user is
// told. Labels and controls end in A or B for the pane they belong to.
class SolutionPaneTest : public QObject {
  Q_OBJECT
 private slots:
  void pastedSpreadsheetFillsTheTableWithItsNames() {
    CompareFixture f;
    f.paste(f.window->PaneA(), kSpreadsheetCopy);
    auto* table = f.control<QTableView>("tableA");
    QAbstractItemModel* model = table->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Verbal"));
    QCOMPARE(model->headerData(2, Qt::Vertical).toString(), QStringLiteral("Blocks"));
    // The cell shows three decimals while the tooltip keeps the figure as it was written, -0.05.
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("-0.050"));
    QCOMPARE(model->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("-0.05"));
    QCOMPARE(f.label("statusA"), QStringLiteral("3 variables \u00d7 2 factors"));
    QVERIFY(f.window->PaneA().Matrix());
    // The pane keeps the text itself beside the matrix read from it, names and all.
    QCOMPARE(f.window->PaneA().Text(), kSpreadsheetCopy.toUtf8());
  }

  // Each program's table pasted as it copies it: the same loadings as the clean table, the
  // status line naming the layout and the blank cells read as 0.
  void pastedProgramTablesAreReadAndSaid_data() {
    // In these files small loadings are printed as blanks. They count as 0, and the status line
    // has to say how many there were, since that makes the indices inexact.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("start");
    QTest::newRow("R") << "r_printed.txt" << "R printed loadings: 8 variables \u00d7 3 factors; 8 blank cells read as 0";
    QTest::newRow("psych") << "psych_fa.txt" << "psych fa printout: 8 variables \u00d7 3 factors; 16 blank cells read as 0";
    QTest::newRow("SPSS") << "spss_german.tsv" << "SPSS table: 8 variables \u00d7 3 factors; 8 blank cells read as 0";
    QTest::newRow("jamovi") << "jamovi.txt" << "jamovi or JASP table: 8 variables \u00d7 3 factors; 15 blank cells";
    QTest::newRow("JASP") << "jasp.txt" << "jamovi or JASP table: 8 variables \u00d7 3 factors; 16 blank cells";
  }
  void pastedProgramTablesAreReadAndSaid() {
    QFETCH(QString, file);
    QFETCH(QString, start);
    QFile data(QStringLiteral(TANDELO_LAYOUT_DATA "/") + file);
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(data.readAll());
    CompareFixture f;
    f.paste(f.window->PaneA(), text);
    QVERIFY(f.window->PaneA().Matrix());
    // Only the beginning is compared, as the line goes on with the advice checked next.
    QVERIFY2(f.label("statusA").startsWith(start), qPrintable(f.label("statusA")));
    QVERIFY(f.label("statusA").contains(QStringLiteral("print every loading for exact figures")));
    QCOMPARE(f.window->PaneA().Text(), text.toUtf8());
  }

  // Full-precision loadings as R's write.table writes them show rounded and whole, the
  // exact value in the tooltip; no column is too narrow for its loadings.
  void fullPrecisionLoadingsShowRoundedAndUncut() {
    CompareFixture f;
    // The columns get their real widths once the window is shown, which the check of the widths
    // below depends on.
    QVERIFY(f.showActive());
    f.paste(f.window->PaneA(), Tsv({{"", "F1", "F2"},
                                    {"v1", "0.145653874375137", "-0.0510375194428552"},
                                    {"v2", "-12.768558479301879", "0.233930421437666"}}));
    auto* table = f.control<QTableView>("tableA");
    QAbstractItemModel* model = table->model();
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("0.146"));
    QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("0.145653874375137"));
    // A loading beyond 1 in size is shown like any other and rounded, -12.7685... to -12.769; the
    // status line draws attention to it.
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("-12.769"));
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        const QString shown = model->index(row, column).data().toString();
        // Strictly less, since a text exactly as wide as its column would have no room for the
        // cell's margin and be cut.
        QVERIFY2(metrics.horizontalAdvance(shown) < table->columnWidth(column), qPrintable(shown));
      }
    }
    // The largest is judged by size without regard to sign, and is given with its full digits.
    QVERIFY(f.label("statusA").contains(QStringLiteral("1 loading beyond -1 to 1, the largest -12.768558479301879")));
  }

  // Solutions that share all but some variables are compared on those both name; the
  // summary names the others.
  void variablesOnlyOneSolutionNamesAreLeftOutAndNamed() {
    CompareFixture f;
    f.paste(f.window->PaneA(), kSpreadsheetCopy);
    // B lists the variables in another order and adds Digits. Three names are shared, so the
    // matching has to go by name and not by row.
    f.paste(f.window->PaneB(), Tsv({{"", "G1", "G2"},
                                    {"Blocks", "0.12", "0.71"},
                                    {"Vocabulary", "0.77", "0.09"},
                                    {"Digits", "0.30", "0.30"},
                                    {"Analogies", "0.70", "0.02"}}));
    QVERIFY(f.compare());
    const QString summary = f.label("summary");
    QVERIFY2(summary.contains(QStringLiteral("3 variables matched by name")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("1 variable named in one solution only, left out: 'Digits' (only in B)")),
             qPrintable(summary));
  }

  void sizeLineCountsFactorsInTheSingular() {
    CompareFixture f;
    // One column and no names: the first line is the factor's heading, which leaves two variables.
    f.paste(f.window->PaneB(), Tsv({{"g"}, {"0.5"}, {"0.6"}}));
    QCOMPARE(f.label("statusB"), QStringLiteral("2 variables \u00d7 1 factor"));
  }

  void badTextShowsItsFaultAndHoldsNoMatrix_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");  // how the status line begins
    // The column counts characters, tabs included: 'v2', a tab, '0.3' and another tab take seven,
    // so 'high' begins at 8. In the row after this one the third line opens with a tab, so its
    // blank loading stands at column 1.
    QTest::newRow("a word among loadings")
        << Tsv({{"", "F1", "F2"}, {"v1", "0.5", "0.4"}, {"v2", "0.3", "high"}}) << "Line 3, column 8: ";
    QTest::newRow("a blank loading in a plain table")
        << Tsv({{"F1", "F2"}, {"0.5", "0.4"}, {"", "0.2"}}) << "Line 3, column 1: ";
    QTest::newRow("one variable only") << Tsv({{"F1", "F2"}, {"0.5", "0.4"}}) << "";
  }
  void badTextShowsItsFaultAndHoldsNoMatrix() {
    QFETCH(QString, text);
    QFETCH(QString, start);
    CompareFixture f;
    f.paste(f.window->PaneA(), text);
    QVERIFY(!f.window->PaneA().Matrix());
    const QString status = f.label("statusA");
    // The longer size demands that some words follow the expected beginning; a position alone
    // would not explain the fault.
    QVERIFY2(status.startsWith(start) && status.size() > start.size(), qPrintable(status));
    // The text is kept and shown as it came, so the user can see the place.
    auto* shown = f.control<QPlainTextEdit>("textA");
    QCOMPARE(shown->toPlainText(), text);
    // isVisibleTo asks whether the widget would be seen if the window were, so the test need not
    // show it. The text takes the place of the table while there is a fault.
    QVERIFY(shown->isVisibleTo(f.window.get()));
    QVERIFY(!f.control<QTableView>("tableA")->isVisibleTo(f.window.get()));
  }

  void faultPutsTheCaretOnItsPlace() {
    CompareFixture f;
    f.paste(f.window->PaneA(), Tsv({{"", "F1", "F2"}, {"v1", "0.5", "0.4"}, {"v2", "0.3", "high"}}));
    const QTextCursor caret = f.control<QPlainTextEdit>("textA")->textCursor();
    QCOMPARE(caret.blockNumber(), 2);
    QCOMPARE(caret.positionInBlock(), 7);
  }

  void openedFileIsReadWithItsName() {
    CompareFixture f;
    // Set before the click, as the fixture gives this path for the file dialog's answer.
    f.fileToOpen = DataFile("study1.csv");
    f.control<QPushButton>("openA")->click();
    QCOMPARE(f.label("statusA"), QStringLiteral("17 variables \u00d7 4 factors"));
    QCOMPARE(f.label("sourceA"), QStringLiteral("study1.csv"));
  }

  void openDialogLeftWithoutAFileChangesNothing() {
    CompareFixture f;
    // The pane is filled first, so that there is something an abandoned dialog could wrongly
    // clear.
    f.paste(f.window->PaneA(), kSpreadsheetCopy);
    f.fileToOpen.clear();
    f.control<QPushButton>("openA")->click();
    QCOMPARE(f.window->PaneA().Text(), kSpreadsheetCopy.toUtf8());
  }

  void droppedFileAndDroppedTextAreRead() {
    CompareFixture f;
    QMimeData file;
    // A file dragged in arrives as a URL and has to be opened, while dragged text is itself the
    // matrix. The two panes take one each, so neither result can hide the other.
    file.setUrls({QUrl::fromLocalFile(DataFile("study2.tsv"))});
    Drop(f.window->PaneB(), file);
    QCOMPARE(f.label("statusB"), QStringLiteral("17 variables \u00d7 4 factors"));
    QMimeData text;
    text.setText(kSpreadsheetCopy);
    Drop(f.window->PaneA(), text);
    QCOMPARE(f.label("statusA"), QStringLiteral("3 variables \u00d7 2 factors"));
  }

  void utf16FileFromASpreadsheetIsRead() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("unicode.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte order mark of little-endian UTF-16. The length is given so that the array holds
    // exactly these two bytes.
    QByteArray bytes("\xff\xfe", 2);
    const QString text = Tsv({{"", "Fa\u00e7tor"}, {"\u00c5se", "0.5"}, {"Bj\u00f6rn", "-0.25"}});
    // size() counts 16-bit units, hence the 2 bytes for each. utf16() gives them in the machine's
    // own order, which agrees with the mark on a little-endian machine.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    file.write(bytes);
    // Closing writes out what is still buffered, so the pane finds the whole file when it opens
    // it.
    file.close();
    CompareFixture f;
    f.window->PaneA().OpenFile(path);
    QCOMPARE(f.label("statusA"), QStringLiteral("2 variables \u00d7 1 factor"));
    QCOMPARE(f.control<QTableView>("tableA")->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Fa\u00e7tor"));
  }

  void failedPasteOrOpenKeepsWhatThePaneHeld_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("empty clipboard") << "paste";
    QTest::newRow("missing file") << "open";
  }
  void failedPasteOrOpenKeepsWhatThePaneHeld() {
    QFETCH(QString, how);
    CompareFixture f;
    f.paste(f.window->PaneA(), kSpreadsheetCopy);
    if (how == QLatin1String("paste")) {
      // An empty clipboard must count as a failed paste, not as a new and empty matrix.
      f.paste(f.window->PaneA(), QString());
    } else {
      f.window->PaneA().OpenFile(DataFile("no such file.csv"));
    }
    QCOMPARE(f.window->PaneA().Text(), kSpreadsheetCopy.toUtf8());
    QVERIFY(f.window->PaneA().Matrix());
    // The status line goes on describing the matrix that was kept; what went wrong is told in the
    // separate notice, so neither overwrites the other.
    QCOMPARE(f.label("statusA"), QStringLiteral("3 variables \u00d7 2 factors"));
    QVERIFY(!f.label("noticeA").isEmpty());
  }

  void ctrlVInThePanePastesIntoIt() {
    CompareFixture f;
    // Keyboard focus needs an active window; without one focusWidget() below could be null.
    QVERIFY(f.showActive());
    QApplication::clipboard()->setText(kSpreadsheetCopy);
    // The focus is on a button, which has no use for Ctrl+V itself, so the key has to be taken up
    // by the pane around it.
    f.control<QPushButton>("openB")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(f.window->PaneB().Matrix());
    // The paste goes to the pane that has the focus, and the other one stays empty.
    QVERIFY(!f.window->PaneA().Matrix());
  }
};

QTEST_MAIN(SolutionPaneTest)
#include "solution_pane_test.moc"
