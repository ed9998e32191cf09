// The Compare Groups window: groups opened several at once, pasted and dropped; Compare gives
// the solutions library's figures and the files tandelo-calc groups writes; the problems a
// user meets compute nothing; Cancel keeps every input; a group goes to Compare Solutions
// with the target.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>

#include "engine/congruence.h"
#include "presentation/bootstrap_texts.h"
#include "requests/groups_request.h"
#include "tests/ui/shared/letter_checks.h"
#include "tests/ui/shared/row_field_checks.h"
#include "ui/shared/bootstrap_fields.h"
#include "solutions/group_comparison.h"
#include "ui/groups/group_inputs.h"
#include "ui/groups/groups_wnd.h"
#include "ui/shared/data_factoring_dialog.h"

// QSignalSpy keeps signal arguments as QVariants. This declaration lets the last test take the
// struct out again with value<GroupAgainstTarget>(); it must stand outside any namespace and
// before that use.
Q_DECLARE_METATYPE(tandelo::ui::GroupAgainstTarget)

using tandelo::ui::GroupAgainstTarget;
using tandelo::ui::GroupInputs;
using tandelo::ui::GroupsWnd;
namespace solutions = tandelo::solutions;
namespace requests = tandelo::requests;

namespace {

// The names serve as file names and as the labels the window must show, and their order is the
// order of the rows in the list. Row 3 is therefore west wherever a test uses a number.
const QStringList kFour{QStringLiteral("north"), QStringLiteral("south"), QStringLiteral("east"),
                        QStringLiteral("west")};
// Entry g belongs to kFour[g]. They are texts because they are typed into cells and joined for the
// command line. Their sum, 210 + 185 + 240 + 160 = 795, is expected in the last test as the
// consensus's number of subjects.
const QStringList kSubjects{QStringLiteral("210"), QStringLiteral("185"), QStringLiteral("240"),
                            QStringLiteral("160")};

QString GroupFile(const QString& name) { return QStringLiteral(TANDELO_FOUR_GROUPS "/") + name + QStringLiteral(".csv"); }

QStringList GroupFiles() {
  QStringList files;
  for (const QString& name : kFour) files << GroupFile(name);
  return files;
}

// The file is opened without QIODevice::Text, so line ends are not converted and saved reports can
// be compared with the command line's output byte for byte.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

// Holds a GroupsWnd whose dialogs, printer and beep are replaced by the members here: a test sets
// the answers beforehand and reads the messages, the printed text and the beeps afterwards. The
// callbacks capture this, so a fixture must stay where it was built. The window is declared last
// and is therefore destroyed first, while the members its callbacks use still exist.
struct GroupsFixture {
  QStringList messages;
  QStringList filesToOpen;
  QString fileToSave;
  QString saveFilter;
  QString printed;
  QString dataFile;  // what the data file dialog answers
  int beeps = 0;
  std::unique_ptr<GroupsWnd> window;

  GroupsFixture() {
    // Designated initializers must follow the order in which WindowServices declares its members;
    // a member moved there has to be moved here.
    window = std::make_unique<GroupsWnd>(tandelo::ui::WindowServices{
        .showMessage = [this](const QString& text) { messages << text; },
        .chooseFilesToOpen = [this](const QString&) { return filesToOpen; },
        .chooseFileToSave =
            [this](const QString&, const QString&, const QString&, QString* chosen) {
              *chosen = saveFilter;
              // The path is the return value, while the filter goes back through the pointer, so
              // the callback answers both questions of a save dialog at once.
              return fileToSave;
            },
        .print = [this](QTextDocument& document) { printed = document.toPlainText(); },
        .chooseDataFile = [this](const QString&, const QString&) { return dataFile; },
        .beep = [this] { ++beeps; },
    });
  }

  // A name that finds nothing ends the run with that name, so callers can use the pointer without
  // a check. Without a template argument it finds a control of whatever widget class.
  template <class Control = QWidget>
  Control* control(const char* name) const {
    auto* found = window->findChild<Control*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }
  QTableWidget& list() const { return window->Inputs().Table(); }
  QString problem() const { return control<QLabel>("groupsProblem")->text(); }

  // The four groups opened at once through Open…, their subjects typed into the list.
  void openFour() {
    filesToOpen = GroupFiles();
    control<QPushButton>("openGroups")->click();
    // The cells exist only once the files are listed, so the subjects are typed after the click,
    // which must have filled the rows by the time it returns.
    for (int row = 0; row < kSubjects.size(); ++row) list().item(row, GroupInputs::kSubjects)->setText(kSubjects[row]);
  }

  // The survey's three sites factored through Open Data…: two factors of v1-v6.
  bool openSurveySites() {
    // The path must be in place before the click on openData further down, which is where the
    // dialog asks for it.
    dataFile = QStringLiteral(TANDELO_EFA_DATA "/survey.csv");
    control<QPushButton>("openGroupData")->click();
    auto* dialog = window->findChild<tandelo::ui::FactorDataDialog*>();
    // Failures are returned rather than tested here, because QVERIFY would leave only this helper
    // and let the test go on. Callers wrap the call in QVERIFY.
    if (!dialog || !dialog->isVisible()) return false;
    dialog->findChild<QPushButton*>(QStringLiteral("openData"))->click();
    auto* groupBy = dialog->findChild<QComboBox*>(QStringLiteral("groupBy"));
    groupBy->setCurrentIndex(groupBy->findText(QStringLiteral("site")));
    dialog->findChild<QLineEdit*>(QStringLiteral("variables"))->setText(QStringLiteral("v1-v6"));
    dialog->findChild<QLineEdit*>(QStringLiteral("factors"))->setText(QStringLiteral("2"));
    // The spy is set up before the click that starts the factoring, so the signal cannot slip by
    // between the two.
    QSignalSpy factored(dialog, &tandelo::ui::FactorDataDialog::factored);
    dialog->findChild<QPushButton*>(QStringLiteral("factorData"))->click();
    // The wait gives up after 20 seconds and returns false. The three rows are looked at only
    // after the signal, one for each of the sites east, north and south.
    return factored.wait(20000) && list().rowCount() == 3;
  }

  // What tandelo-calc groups --data writes for the survey's sites with these options.
  QByteArray calcOnSurveySites(const QStringList& options) const {
    // Uses the dataFile that openSurveySites() sets, so that has to run first. The grouping,
    // variables and number of factors repeat what is entered in the dialog there, and must be
    // changed together with it.
    QProcess calc;
    calc.start(QStringLiteral(TANDELO_CALC),
               QStringList{QStringLiteral("groups"), QStringLiteral("--data"), dataFile, QStringLiteral("--group-by"),
                           QStringLiteral("site"), QStringLiteral("--variables"), QStringLiteral("v1-v6"),
                           QStringLiteral("--factors"), QStringLiteral("2")} +
                   options);
    // waitForFinished() is also false when the program could not be started, so a missing
    // tandelo-calc ends up here too, and not as an empty report.
    if (!calc.waitForFinished(60000) || calc.exitCode() != 0) qFatal("tandelo-calc failed");
    return calc.readAllStandardOutput();
  }

  // The spy listens before Compare() runs. A comparison refused for a problem gives no signal and
  // would cost the full 20 seconds before returning false, so tests of problems and of Cancel call
  // window->Compare() themselves.
  bool compare() const {
    QSignalSpy shown(window.get(), &GroupsWnd::comparisonShown);
    window->Compare();
    return shown.wait(20000);
  }
};

// What the library gives for the four groups toward their consensus.
solutions::GroupComparison LibraryComparison(const QString& target) {
  std::vector<solutions::GroupInput> groups;
  for (int g = 0; g < kFour.size(); ++g) {
    // The parser is handed a view of these bytes, not a copy, so they are kept in a variable that
    // lives until the group is built.
    const QByteArray text = ReadAll(GroupFile(kFour[g]));
    groups.push_back({kFour[g].toStdString(),
                      solutions::ParseLoadingMatrix(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                                    GroupFile(kFour[g]).toStdString()),
                      kSubjects[g].toLongLong()});
  }
  // An empty target stands for the consensus. The cut-off and the 99 permutations repeat what
  // resultsEqualTheLibrarysForTheSameInput() types. The seed is left to its default, so the
  // permutation p values agree only while the window starts with the same seed.
  return solutions::CompareGroups(std::move(groups), {.target = target.toStdString(), .cutoff = .3, .permutations = 99});
}

}  // namespace

// Most tests follow one path: fill the list of groups, set the fields, call compare(), then hold
// the outcome, the tables or a saved file against the library or against tandelo-calc. Each test
// has its own fixture, and a slot ending in _data supplies the rows for its namesake.
class GroupsWndTest : public QObject {
  Q_OBJECT
 private slots:
  void opensSeveralFilesAtOnceAndListsEach() {
    GroupsFixture f;
    f.openFour();
    QCOMPARE(f.list().rowCount(), 4);
    QCOMPARE(f.window->Inputs().Labels(), kFour);
    // The size counts variables by factors: seven rows of loadings in three columns. The same
    // seven and three come back as table sizes in the tests of the results.
    QCOMPARE(f.list().item(0, GroupInputs::kSize)->text(), QStringLiteral("7 \u00d7 3"));
    auto* target = f.control<QComboBox>("target");
    // The consensus comes first and the four groups follow in list order, so a group's index is
    // its row plus one: item 3 is row 2, east.
    QCOMPARE(target->count(), 5);
    QCOMPARE(target->itemText(0), QStringLiteral("Consensus of all groups"));
    QCOMPARE(target->itemText(3), QStringLiteral("east"));
  }

  void pastedAndDroppedTextsBecomeGroups() {
    GroupsFixture f;
    QApplication::clipboard()->setText(QString::fromUtf8(ReadAll(GroupFile(QStringLiteral("north")))));
    f.control<QPushButton>("pasteGroup")->click();
    // The events hold only a pointer to this object, so it must outlive both of them. They are
    // sent straight to the widget, so the window need not be shown.
    QMimeData dropped;
    dropped.setText(QStringLiteral("F1,F2\n.7,.1\n.6,.2\n.1,.8\n"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window->Inputs(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window->Inputs(), &drop);
    QCOMPARE(f.list().rowCount(), 2);
    QCOMPARE(f.window->Inputs().Entries()[0].source, QStringLiteral("pasted"));
    // The entry keeps the text exactly as it was dropped, and not a rewritten table.
    QCOMPARE(f.window->Inputs().Entries()[1].text, QByteArray("F1,F2\n.7,.1\n.6,.2\n.1,.8\n"));
    // The text has a header and three rows without names for the variables; the header is not
    // counted, which gives 3 by 2.
    QCOMPARE(f.list().item(1, GroupInputs::kSize)->text(), QStringLiteral("3 \u00d7 2"));
  }

  void resultsEqualTheLibrarysForTheSameInput_data() {
    QTest::addColumn<QString>("target");
    // An empty target means that the box is left as it is, on the consensus, and it is also what
    // LibraryComparison takes for the consensus.
    QTest::newRow("consensus") << QString();
    QTest::newRow("a group") << QStringLiteral("east");
  }
  void resultsEqualTheLibrarysForTheSameInput() {
    QFETCH(QString, target);
    GroupsFixture f;
    f.openFour();
    f.control<QLineEdit>("cutoff")->setText(QStringLiteral(".30"));
    f.control<QLineEdit>("permutations")->setText(QStringLiteral("99"));
    auto* targets = f.control<QComboBox>("target");
    // The groups' names are in the box only after openFour(), so the target is chosen after the
    // files are opened.
    if (!target.isEmpty()) targets->setCurrentText(target);
    QVERIFY(f.compare());

    const solutions::GroupComparison expected = LibraryComparison(target);
    const auto shown = f.window->Outcome();
    QCOMPARE(shown->TargetLabel(), expected.TargetLabel());
    auto* table = f.control<QTableWidget>("factorTable");
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), 3);
    for (std::size_t g = 0; g < 4; ++g) {
      for (std::size_t k = 0; k < 3; ++k) {
        const solutions::GroupFactor& factor = expected.groups[g].factors[k];
        QCOMPARE(shown->groups[g].factors[k].indices.rc, factor.indices.rc);
        // The p values rest on random row orders, so equality here also shows that the window and
        // the library drew the same ones.
        QCOMPARE(shown->groups[g].factors[k].pPermutation, factor.pPermutation);
        // The groups are the rows and the factors the columns. The two spaces after the figure
        // belong to the test: without them a cell that showed further digits would pass as well.
        QVERIFY(table->item(static_cast<int>(g), static_cast<int>(k))
                    ->text()
                    .startsWith(QString::fromStdString(tandelo::CongruenceText(factor.indices.rc)) +
                                QStringLiteral("  ")));
      }
    }
    QCOMPARE(f.control<QTableWidget>("variableTable")->rowCount(), 7);
    QCOMPARE(f.control<QTableWidget>("groupTable")->rowCount(), 4);
  }

  // Save Report and Save Table write what tandelo-calc groups writes for the same files and
  // settings, a table with the decimals chosen beside Save Table.
  void savedReportsEqualTheCommandLines_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("decimals");
    // The reports leave the decimals empty, and the test then neither sets the box nor passes
    // --decimals. The extension names the saved file and the format is the command line's word for
    // it; they differ for text, LaTeX and Markdown.
    QTest::newRow("CSV") << "csv" << "csv" << "saveGroupsReport" << "";
    QTest::newRow("JSON") << "json" << "json" << "saveGroupsReport" << "";
    QTest::newRow("text") << "txt" << "text" << "saveGroupsReport" << "";
    QTest::newRow("Word table") << "docx" << "docx" << "saveGroupsTable" << "2";
    QTest::newRow("LaTeX table") << "tex" << "latex" << "saveGroupsTable" << "2";
    QTest::newRow("Markdown table, 3 decimals") << "md" << "markdown" << "saveGroupsTable" << "3";
  }
  void savedReportsEqualTheCommandLines() {
    QFETCH(QString, extension);
    QFETCH(QString, format);
    QFETCH(QString, button);
    QFETCH(QString, decimals);
    GroupsFixture f;
    f.openFour();
    // The same 199 is passed to tandelo-calc below. The cut-off and the seed are given to neither
    // side, so the test also requires their defaults to agree.
    f.control<QLineEdit>("permutations")->setText(QStringLiteral("199"));
    QVERIFY(f.compare());
    if (!decimals.isEmpty()) {
      auto* decimalsBox = f.control<QComboBox>("decimals");
      // The entry is looked up by its data, the plain number, so the wording shown in the box can
      // change without touching this test.
      decimalsBox->setCurrentIndex(decimalsBox->findData(decimals));
    }
    QTemporaryDir folder;
    // The extension is the one thing that differs between the CSV, JSON and text rows on the
    // window's side, so the window has to take the format from it.
    f.fileToSave = folder.filePath(QStringLiteral("groups.") + extension);
    f.control<QPushButton>(button.toUtf8().constData())->click();
    const QString saved = button.endsWith(QLatin1String("Table")) ? QStringLiteral("Table") : QStringLiteral("Report");
    QCOMPARE(f.window->statusBar()->currentMessage(), saved + QStringLiteral(" saved as ") + QDir::toNativeSeparators(f.fileToSave));

    QProcess calc;
    QStringList arguments{QStringLiteral("groups")};
    // The files go in kFour's order and the subjects follow as "210,185,240,160". The command line
    // pairs the two by position.
    arguments << GroupFiles();
    arguments << QStringLiteral("--subjects") << kSubjects.join(QLatin1Char(',')) << QStringLiteral("--permutations")
              << QStringLiteral("199") << QStringLiteral("--format") << format;
    if (!decimals.isEmpty()) arguments << QStringLiteral("--decimals") << decimals;
    calc.start(QStringLiteral(TANDELO_CALC), arguments);
    QVERIFY(calc.waitForFinished(20000));
    QCOMPARE(calc.exitCode(), 0);
    // The bytes are compared for the Word table as well. Anything that varied from one run to the
    // next, such as a time of writing inside the file, would break this.
    QCOMPARE(ReadAll(f.fileToSave), calc.readAllStandardOutput());
  }

  // The survey's sites factored through Open Data… compare as tandelo-calc groups --data
  // compares them, to the byte.
  void groupsFromDataReportAsTheCommandLines_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("CSV") << "csv";
    QTest::newRow("JSON") << "json";
  }
  void groupsFromDataReportAsTheCommandLines() {
    QFETCH(QString, extension);
    GroupsFixture f;
    QVERIFY(f.openSurveySites());
    // The sites are listed in alphabetical order, so front() below is east.
    QCOMPARE(f.window->Inputs().Labels(), (QStringList{"east", "north", "south"}));
    const tandelo::ui::GroupEntry& east = f.window->Inputs().Entries().front();
    QCOMPARE(east.source, f.dataFile + QStringLiteral(", group 'east'"));
    QCOMPARE(east.subjects, QStringLiteral("78"));
    // A group from data carries its loadings as CSV text, like a group from a file: an empty
    // corner cell, the factor names, then a row for each variable starting with v1.
    QVERIFY(east.text.startsWith(",MR1,MR2\nv1,"));

    QVERIFY(f.compare());
    QTemporaryDir folder;
    f.fileToSave = folder.filePath(QStringLiteral("groups.") + extension);
    f.control<QPushButton>("saveGroupsReport")->click();
    // The names csv and json are at once the extension and the format, so one column serves both
    // uses here.
    QCOMPARE(ReadAll(f.fileToSave), f.calcOnSurveySites({QStringLiteral("--format"), extension}));
  }

  // With the bootstrap, every report and table is what tandelo-calc groups --data --bootstrap
  // writes, and the tab shows each site's intervals.
  void theBootstrapReportsAsTheCommandLines_data() { savedReportsEqualTheCommandLines_data(); }
  // The rows are shared with savedReportsEqualTheCommandLines, but their decimals are not fetched:
  // the Markdown row, too, runs with the default decimals on both sides.
  void theBootstrapReportsAsTheCommandLines() {
    QFETCH(QString, extension);
    QFETCH(QString, format);
    QFETCH(QString, button);
    GroupsFixture f;
    QVERIFY(f.openSurveySites());
    QVERIFY(f.window->Bootstrap().Available());
    // The 16 replicates, the level .9 and the threshold .05 are repeated as options for
    // tandelo-calc below. The number of replicates is small because the comparison runs once per
    // row in the window and once in the program.
    f.control<QLineEdit>("bootstrap")->setText(QStringLiteral("16"));
    f.control<QLineEdit>("level")->setText(QStringLiteral(".9"));
    f.control<QLineEdit>("flagThreshold")->setText(QStringLiteral(".05"));
    QVERIFY(f.compare());
    const auto bootstrap = f.window->OutcomeBootstrap();
    QVERIFY(bootstrap && bootstrap->groups.size() == 3);
    // One table and one picture of intervals for each of the three sites; the widgets share their
    // object names, so they are counted with findChildren.
    QCOMPARE(f.window->findChildren<QTableWidget*>(QStringLiteral("bootstrapFactors")).size(), 3);
    QCOMPARE(f.window->findChildren<QWidget*>(QStringLiteral("intervalPicture")).size(), 3);
    QTemporaryDir folder;
    f.fileToSave = folder.filePath(QStringLiteral("groups.") + extension);
    f.control<QPushButton>(button.toLatin1().constData())->click();
    const QByteArray expected =
        f.calcOnSurveySites({QStringLiteral("--bootstrap"), QStringLiteral("16"), QStringLiteral("--level"),
                             QStringLiteral(".9"), QStringLiteral("--flag-threshold"), QStringLiteral(".05"),
                             QStringLiteral("--format"), format});
    QCOMPARE(ReadAll(f.fileToSave), expected);
    // Printing does not depend on the file format, so it is tried in the text row alone.
    if (format == QStringLiteral("text")) {
      f.control<QPushButton>("printGroups")->click();
      QVERIFY(f.printed.contains(QStringLiteral("Bootstrap: 16 replicates of each group")));
    }
  }

  // Groups read from files of loadings cannot be drawn again: the fields say so, and a file
  // added to groups from data takes the offer back.
  void theBootstrapNeedsEveryGroupFromData() {
    GroupsFixture f;
    // fromUtf8() reads from this pointer up to the terminating zero, so kBootstrapNeedsData has to
    // remain a view of a whole string literal.
    const QString needsData = QString::fromUtf8(tandelo::presentation::kBootstrapNeedsData.data());
    QVERIFY(!f.window->Bootstrap().Available());
    QCOMPARE(f.control<QLineEdit>("bootstrap")->toolTip(), needsData);
    f.openFour();
    QVERIFY(!f.control<QLineEdit>("bootstrap")->isEnabled());
    GroupsFixture data;
    QVERIFY(data.openSurveySites());
    QVERIFY(data.control<QLineEdit>("bootstrap")->isEnabled());
    // One group read from loadings is enough to switch the bootstrap off for the whole list,
    // although the three sites could still be resampled.
    data.window->Inputs().OpenFiles({GroupFile(kFour.front())});
    QVERIFY(!data.control<QLineEdit>("bootstrap")->isEnabled());
    QCOMPARE(data.control<QLineEdit>("bootstrap")->toolTip(), needsData);
  }

  // Offered, each bootstrap field says what its row says and is reached with Alt and its
  // label's letter.
  void theBootstrapFieldsHaveLettersOfTheirOwn_data() {
    // The key is both the name of the control and the key of its option row. The letter travels as
    // an int and is cast back to Qt::Key for the check.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("letter");
    QTest::newRow("replicates") << "bootstrap" << int(Qt::Key_L);
    QTest::newRow("interval level") << "level" << int(Qt::Key_V);
    QTest::newRow("resampled rows file") << "bootstrapRows" << int(Qt::Key_D);
  }
  void theBootstrapFieldsHaveLettersOfTheirOwn() {
    QFETCH(QString, key);
    QFETCH(int, letter);
    GroupsFixture f;
    QVERIFY(f.openSurveySites());
    QVERIFY(f.window->Bootstrap().Available());
    f.window->show();
    f.window->activateWindow();
    // Alt with a letter reaches only the active window, so the check waits for that and not just
    // for the window to appear.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const auto* row = requests::FindRow(requests::BootstrapOptions(), key.toStdString());
    QVERIFY(row);
    tandelo::test::CheckRowField(*f.window, *row, static_cast<Qt::Key>(letter), *f.control("compareGroups"));
  }

  void savesThePictureAndPrints() {
    GroupsFixture f;
    f.openFour();
    QVERIFY(f.compare());
    QTemporaryDir folder;
    // One button saves both pictures, and the extension decides which kind is written.
    for (const char* name : {"table.png", "table.svg"}) {
      f.fileToSave = folder.filePath(QString::fromLatin1(name));
      f.control<QPushButton>("saveGroupsPicture")->click();
      const QByteArray bytes = ReadAll(f.fileToSave);
      // Only the start of each file is checked: the first four bytes of the PNG signature, or the
      // XML declaration. The escape \x89 ends before the P because P is not a hexadecimal digit.
      QVERIFY(bytes.startsWith(QByteArray(name).endsWith("png") ? "\x89PNG" : "<?xml"));
      QCOMPARE(f.window->statusBar()->currentMessage(),
               QStringLiteral("Picture saved as ") + QDir::toNativeSeparators(f.fileToSave));
    }
    f.control<QPushButton>("printGroups")->click();
    QVERIFY(f.printed.contains(QStringLiteral("Each group and factor")));
    QVERIFY(f.messages.isEmpty());
  }

  void problemsComputeNothing_data() {
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("problem");
    // Each row holds a single fault and is valid otherwise, so the expected words can come from
    // that fault alone. For the label given twice, the second group, south, is renamed to north.
    QTest::newRow("one group") << 1 << QString() << ".10" << "Add at least two groups";
    QTest::newRow("a label twice") << 4 << "north" << ".10" << "two groups are labelled 'north'";
    QTest::newRow("a cut-off beyond .9999") << 4 << QString() << "1.5" << "Salience cut-off";
  }
  void problemsComputeNothing() {
    QFETCH(int, groups);
    QFETCH(QString, label);
    QFETCH(QString, cutoff);
    QFETCH(QString, problem);
    GroupsFixture f;
    f.filesToOpen = GroupFiles().mid(0, groups);
    f.control<QPushButton>("openGroups")->click();
    if (!label.isEmpty()) f.list().item(1, GroupInputs::kLabel)->setText(label);
    f.control<QLineEdit>("cutoff")->setText(cutoff);
    QSignalSpy shown(f.window.get(), &GroupsWnd::comparisonShown);
    f.window->Compare();
    // Some problems may be told only after Compare() has returned, so the text is waited for. By
    // then the comparison has been refused, and the count of signals below can be taken as final.
    QTRY_VERIFY(f.problem().contains(problem));
    QCOMPARE(shown.count(), 0);
    QVERIFY(!f.window->Outcome());
  }

  void cancelKeepsEveryInput() {
    GroupsFixture f;
    f.openFour();
    // A million row orders keep the chance test busy long enough for Escape to arrive while it is
    // running.
    f.control<QLineEdit>("permutations")->setText(QStringLiteral("1000000"));
    f.window->Compare();
    QVERIFY(f.window->Comparing());
    // The line under the bar names the chance test once the groups are rotated.
    QTRY_COMPARE_WITH_TIMEOUT(f.control<QLabel>("groupsStage")->text(),
                              QStringLiteral("Chance test after rotation: row orders\u2026"), 20000);
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    // The window must count as idle straight after the key, without waiting for the calculation to
    // wind down.
    QVERIFY(!f.window->Comparing());
    QVERIFY(f.problem().contains(QStringLiteral("cancelled")));
    QCOMPARE(f.list().rowCount(), 4);
    QCOMPARE(f.control<QLineEdit>("permutations")->text(), QStringLiteral("1000000"));
    QVERIFY(f.control<QPushButton>("compareGroups")->isEnabled());
  }

  // Typed into the list, the numbers of subjects go down their column: Tab from a group's
  // subjects edits the next group's, never its label.
  // Each settings field says what its option row says and is reached with Alt and its label's
  // letter, the letters the window has always had.
  void settingsFieldsTakeTheirRowsWordsAndKeepTheirLetters_data() {
    // The key names the control as well as its row in GroupsOptions(), so renaming either one
    // makes the lookup fail and not the wording.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("letter");
    QTest::newRow("target") << "target" << int(Qt::Key_T);
    QTest::newRow("salience cut-off") << "cutoff" << int(Qt::Key_O);
    QTest::newRow("permutations") << "permutations" << int(Qt::Key_P);
    QTest::newRow("seed") << "seed" << int(Qt::Key_E);
    QTest::newRow("flag threshold") << "flagThreshold" << int(Qt::Key_F);
  }

  void settingsFieldsTakeTheirRowsWordsAndKeepTheirLetters() {
    QFETCH(QString, key);
    QFETCH(int, letter);
    GroupsFixture f;
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const auto* row = requests::FindRow(requests::GroupsOptions(), key.toStdString());
    QVERIFY(row);
    tandelo::test::CheckRowField(*f.window, *row, static_cast<Qt::Key>(letter), *f.control("compareGroups"));
  }

  // No two controls answer the same Alt+letter: the settings, the bootstrap's fields and the
  // menus.
  void noTwoLettersAlike() {
    GroupsFixture f;
    // Five settings and three bootstrap fields make at least eight letters. Without this bound the
    // next check would pass for a window in which no letters were found.
    QVERIFY(tandelo::test::AltLetters(*f.window).size() >= 8);
    tandelo::test::CheckLettersDiffer(*f.window);
  }

  void tabRunsDownTheSubjectsAndANonDigitIsRefusedAtOnce() {
    GroupsFixture f;
    // The files are opened directly and not through openFour(), because the subjects must still be
    // empty when the typing starts.
    f.filesToOpen = GroupFiles();
    f.control<QPushButton>("openGroups")->click();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTableWidget& list = f.list();
    list.setFocus();
    list.setCurrentCell(0, GroupInputs::kSubjects);
    QTest::keyClick(&list, Qt::Key_F2);
    for (const QString& subjects : {QStringLiteral("210"), QStringLiteral("1,85"), QStringLiteral("240")}) {
      // The editor is looked up afresh in every round: Tab closes the one just typed in and opens
      // another in the row below. If the focus were back on the list itself, no cell would be open
      // for typing.
      QWidget* editor = QApplication::focusWidget();
      QVERIFY(editor && editor != &list);
      QTest::keyClicks(editor, subjects);
      QTest::keyClick(editor, Qt::Key_Tab);
    }
    // The third Tab has opened the editor for west. Escape closes it with nothing entered, which
    // is why entries[3] is still empty below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    const std::vector<tandelo::ui::GroupEntry>& entries = f.window->Inputs().Entries();
    QCOMPARE(f.window->Inputs().Labels(), kFour);
    QCOMPARE(entries[0].subjects, QStringLiteral("210"));
    // The comma was refused where it was typed, with a beep and why.
    QCOMPARE(entries[1].subjects, QStringLiteral("185"));
    QCOMPARE(f.beeps, 1);
    QCOMPARE(f.control<QLabel>("groupNotice")->text(),
             QStringLiteral("Subjects of 'south': digits only; ',' was not typed (1200, not 1,200)."));
    QCOMPARE(entries[2].subjects, QStringLiteral("240"));
    QCOMPARE(entries[3].subjects, QString());
    // Backtab goes up the column.
    list.setCurrentCell(2, GroupInputs::kSubjects);
    QTest::keyClick(&list, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(list.currentRow(), 1);
    // The enumerator is turned into an int because QCOMPARE wants the same type on both sides.
    QCOMPARE(list.currentColumn(), int{GroupInputs::kSubjects});

    // Text that reaches the cell otherwise goes in whole and is judged at Compare.
    list.item(3, GroupInputs::kSubjects)->setText(QStringLiteral("1,200"));
    // Setting the item's text goes round the editor that refuses keys, so "1,200" stands in the
    // cell and Compare() has to catch it. The group is west, the label of row 3.
    f.window->Compare();
    QVERIFY(!f.window->Comparing());
    QVERIFY2(f.problem().startsWith(QStringLiteral("Subjects of 'west': ")), qPrintable(f.problem()));
    // The settings' count fields refuse such keys as typed too.
    QTest::keyClicks(f.control<QLineEdit>("permutations"), QStringLiteral("1,0"));
    // The field already held 0 and the keys go in after it: the 1 and the 0 are taken and the
    // comma between them is not, which leaves "010".
    QCOMPARE(f.control<QLineEdit>("permutations")->text(), QStringLiteral("010"));
    // The count runs over the whole test: one beep for the comma in the list and one for this. The
    // refusal by Compare() in between made none.
    QCOMPARE(f.beeps, 2);
    QCOMPARE(f.problem(), QStringLiteral("Permutations: digits only; ',' was not typed (1200, not 1,200)."));
  }

  void aGroupGoesToCompareSolutionsWithTheTarget() {
    GroupsFixture f;
    f.openFour();
    QVERIFY(f.compare());
    QSignalSpy sent(f.window.get(), &GroupsWnd::groupSent);
    auto* table = f.control<QTableWidget>("factorTable");
    // The signal is emitted directly, as whether a single or a double click activates a cell
    // depends on the platform. Row 3 is west and column 0 its first factor.
    emit table->activated(table->model()->index(3, 0));
    QCOMPARE(sent.count(), 1);
    // takeFirst() also removes the signal from the spy, so the same call further down gets the
    // second group sent and not this one again.
    const auto toConsensus = sent.takeFirst().at(0).value<GroupAgainstTarget>();
    QCOMPARE(toConsensus.groupText, ReadAll(GroupFile(QStringLiteral("west"))));
    QCOMPARE(toConsensus.targetSource, QStringLiteral("consensus"));
    QCOMPARE(toConsensus.targetSubjects, QStringLiteral("795"));
    QVERIFY(toConsensus.targetText.startsWith(",Verbal,Speed,Memory\nvocabulary,"));

    f.control<QComboBox>("target")->setCurrentText(QStringLiteral("south"));
    QVERIFY(f.compare());
    emit table->activated(table->model()->index(0, 1));
    const auto toSouth = sent.takeFirst().at(0).value<GroupAgainstTarget>();
    // With a group as the target, its text is passed on as it was read from the file, unlike the
    // consensus above, whose table has to be written out first.
    QCOMPARE(toSouth.targetText, ReadAll(GroupFile(QStringLiteral("south"))));
    QCOMPARE(toSouth.groupSource, GroupFile(QStringLiteral("north")));
    QCOMPARE(toSouth.groupSubjects, QStringLiteral("210"));
  }
};

QTEST_MAIN(GroupsWndTest)
#include "groups_wnd_test.moc"
