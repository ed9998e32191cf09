// The bootstrap in Compare Solutions: offered only when both panes hold groups factored alike
// from data and a rotation is chosen (each disabled field says why), run after the comparison
// off the window's thread with Cancel, shown with every interval, its picture and its failed
// replicates, and saved as tandelo-calc compare --data --bootstrap writes it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <string>

#include "engine/congruence.h"
#include "presentation/bootstrap_texts.h"
#include "tests/ui/compare/compare_fixture.h"
#include "tests/ui/shared/row_field_checks.h"
#include "ui/shared/bootstrap_fields.h"
#include "ui/shared/data_factoring_dialog.h"

using tandelo::ui::CompareWnd;
using tandelo::ui::testing::CompareFixture;
using tandelo::ui::testing::DataFile;
namespace presentation = tandelo::presentation;

namespace {

const QString kSurvey = QStringLiteral(TANDELO_EFA_DATA "/survey.csv");

// Fills the pane from a group of the data file through its From Data… dialog.
bool FillFromData(CompareFixture& f, const char* side, const QString& file, const QString& groupBy,
                  const QString& group, const QString& variables, const QString& factors,
                  const QString& rotation = QStringLiteral("oblimin")) {
  f.dataFile = file;
  f.control<QPushButton>(side)->click();
  // The dialog just opened: one closed before may wait to be deleted.
  tandelo::ui::FactorDataDialog* dialog = nullptr;
  for (auto* open : f.window->findChildren<tandelo::ui::FactorDataDialog*>()) {
    if (open->isVisible()) dialog = open;
  }
  if (!dialog) return false;
  dialog->findChild<QPushButton*>(QStringLiteral("openData"))->click();
  auto* by = dialog->findChild<QComboBox*>(QStringLiteral("groupBy"));
  by->setCurrentIndex(by->findText(groupBy));
  auto* pick = dialog->findChild<QComboBox*>(QStringLiteral("groups"));
  pick->setCurrentIndex(pick->findText(group));
  dialog->findChild<QLineEdit*>(QStringLiteral("variables"))->setText(variables);
  dialog->findChild<QLineEdit*>(QStringLiteral("factors"))->setText(factors);
  auto* rotate = dialog->findChild<QComboBox*>(QStringLiteral("factorRotation"));
  rotate->setCurrentIndex(rotate->findData(rotation));
  QSignalSpy factored(dialog, &tandelo::ui::FactorDataDialog::factored);
  dialog->findChild<QPushButton*>(QStringLiteral("factorData"))->click();
  return factored.wait(20000);
}

// Both panes from the survey's two sexes, two factors of v1-v6.
bool FillBothFromSurvey(CompareFixture& f) {
  return FillFromData(f, "fromDataA", kSurvey, "sex", "1", "v1-v6", "2") &&
         FillFromData(f, "fromDataB", kSurvey, "sex", "2", "v1-v6", "2");
}

void ChooseRotation(CompareFixture& f, const char* key) {
  auto* rotation = f.control<QComboBox>("rotation");
  rotation->setCurrentIndex(rotation->findData(QString::fromLatin1(key)));
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

}  // namespace

class BootstrapWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Disabled, saying why, until both panes come from data factored alike with a rotation
  // chosen; a pane changed by hand takes the offer back.
  void theFieldsAreOfferedOnlyForGroupsFromData() {
    CompareFixture f;
    tandelo::ui::BootstrapFields& fields = f.window->Bootstrap();
    const auto why = [&] { return f.field("bootstrap")->toolTip(); };
    QVERIFY(!fields.Available());
    for (const char* key : {"bootstrap", "level", "bootstrapRows", "threads"}) {
      QVERIFY2(!f.field(key)->isEnabled(), key);
      QVERIFY(!f.field(key)->accessibleName().isEmpty());
    }
    QCOMPARE(why(), QString::fromUtf8(presentation::kBootstrapNeedsData.data()));

    QVERIFY(FillFromData(f, "fromDataA", kSurvey, "sex", "1", "v1-v6", "2"));
    QCOMPARE(why(), QString::fromUtf8(presentation::kBootstrapNeedsData.data()));
    QVERIFY(FillFromData(f, "fromDataB", kSurvey, "sex", "2", "v1-v6", "2", "varimax"));
    QCOMPARE(why(), QString::fromUtf8(presentation::kBootstrapNeedsOneAnalysis.data()));
    QVERIFY(FillFromData(f, "fromDataB", kSurvey, "sex", "2", "v1-v6", "2"));
    QCOMPARE(why(), QString::fromUtf8(presentation::kBootstrapNeedsRotation.data()));
    ChooseRotation(f, "procrustes");
    QVERIFY(fields.Available());
    QVERIFY(f.field("bootstrap")->isEnabled());
    QVERIFY(!why().isEmpty() && why() != QString::fromUtf8(presentation::kBootstrapNeedsRotation.data()));
    // Its counts take digits alone as they are typed, as the window's other counts do.
    f.field("bootstrap")->clear();
    QTest::keyClicks(f.field("bootstrap"), QStringLiteral("1,000"));
    QCOMPARE(f.field("bootstrap")->text(), QStringLiteral("1000"));
    QCOMPARE(f.beeps, 1);
    QVERIFY2(f.label("problem").startsWith(QStringLiteral("Bootstrap replicates: digits only")),
             qPrintable(f.label("problem")));

    f.window->PaneB().OpenFile(DataFile("study2.tsv"));
    QVERIFY(!fields.Available());
    QCOMPARE(why(), QString::fromUtf8(presentation::kBootstrapNeedsData.data()));
  }

  // Offered, each field says what its row says and is reached with Alt and its label's
  // letter.
  void theFieldsHaveLettersOfTheirOwn_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("letter");
    QTest::newRow("replicates") << "bootstrap" << int(Qt::Key_L);
    QTest::newRow("interval level") << "level" << int(Qt::Key_V);
    QTest::newRow("resampled rows file") << "bootstrapRows" << int(Qt::Key_D);
    QTest::newRow("threads") << "threads" << int(Qt::Key_H);
  }
  void theFieldsHaveLettersOfTheirOwn() {
    QFETCH(QString, key);
    QFETCH(int, letter);
    CompareFixture f;
    QVERIFY(FillBothFromSurvey(f));
    ChooseRotation(f, "procrustes");
    QVERIFY(f.window->Bootstrap().Available());
    QVERIFY(f.showActive());
    const auto* row = tandelo::requests::FindRow(tandelo::requests::CompareBootstrapOptions(), key.toStdString());
    QVERIFY(row);
    tandelo::test::CheckRowField(*f.window, *row, static_cast<Qt::Key>(letter), *f.control("compare"));
  }

  // Save Report and Save Table write what tandelo-calc compare --data --bootstrap writes.
  void savedFilesEqualTheCommandLines_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("rotation");
    QTest::newRow("CSV, Procrustes") << "csv" << "csv" << "saveReport" << "procrustes";
    QTest::newRow("JSON, Procrustes") << "json" << "json" << "saveReport" << "procrustes";
    QTest::newRow("JSON, oblique") << "json" << "json" << "saveReport" << "oblique-target";
    QTest::newRow("CSV, oblique") << "csv" << "csv" << "saveReport" << "oblique-target";
    QTest::newRow("Markdown table, oblique") << "md" << "markdown" << "saveTable" << "oblique-target";
  }
  void savedFilesEqualTheCommandLines() {
    QFETCH(QString, extension);
    QFETCH(QString, format);
    QFETCH(QString, button);
    QFETCH(QString, rotation);
    CompareFixture f;
    QVERIFY(FillBothFromSurvey(f));
    ChooseRotation(f, rotation.toLatin1().constData());
    f.field("bootstrap")->setText(QStringLiteral("24"));
    f.field("threads")->setText(QStringLiteral("2"));
    QVERIFY(f.compare());
    QVERIFY(f.window->Outcome()->bootstrap);
    QTemporaryDir folder;
    f.fileToSave = folder.filePath(QStringLiteral("compared.") + extension);
    f.control<QPushButton>(button.toLatin1().constData())->click();

    QProcess calc;
    calc.start(QStringLiteral(TANDELO_CALC),
               {QStringLiteral("compare"), QStringLiteral("--data"), kSurvey, QStringLiteral("--variables"),
                QStringLiteral("v1-v6"), QStringLiteral("--group-by"), QStringLiteral("sex"), QStringLiteral("--groups"),
                QStringLiteral("1,2"), QStringLiteral("--factors"), QStringLiteral("2"), QStringLiteral("--rotate"),
                rotation, QStringLiteral("--bootstrap"), QStringLiteral("24"), QStringLiteral("--format"), format});
    QVERIFY(calc.waitForFinished(60000));
    QCOMPARE(calc.exitCode(), 0);
    const QByteArray expected = calc.readAllStandardOutput();
    QVERIFY(expected.contains("bootstrap"));
    QCOMPARE(ReadAll(f.fileToSave), expected);
  }

  // The tab shows each group's intervals as the outcome holds them, the picture described for
  // a screen reader, and the rows drawn go to the file named.
  void theResultsShowEveryIntervalAndThePicture() {
    CompareFixture f;
    QVERIFY(FillBothFromSurvey(f));
    ChooseRotation(f, "procrustes");
    QTemporaryDir folder;
    const QString rowsFile = folder.filePath(QStringLiteral("rows.csv"));
    f.field("bootstrap")->setText(QStringLiteral("12"));
    f.field("bootstrapRows")->setText(rowsFile);
    QVERIFY(f.compare());
    const auto bootstrap = f.window->Outcome()->bootstrap;
    QVERIFY(bootstrap);
    QCOMPARE(bootstrap->groups.size(), std::size_t{2});
    auto* tabs = f.control<QTabWidget>("resultTabs");
    QVERIFY(tabs->isTabEnabled(1));

    QVERIFY(f.label("bootstrapHow").contains(QString::fromStdString(presentation::ReplicatesSentence(*bootstrap))));
    QVERIFY(f.label("bootstrapHow").contains(
        QString::fromStdString(presentation::ReplicateStartsSentence(bootstrap->rotations))));
    const QList<QTableWidget*> factors = f.window->findChildren<QTableWidget*>(QStringLiteral("bootstrapFactors"));
    const QList<QLabel*> used = f.window->findChildren<QLabel*>(QStringLiteral("replicatesUsed"));
    const QList<QWidget*> pictures = f.window->findChildren<QWidget*>(QStringLiteral("intervalPicture"));
    QCOMPARE(factors.size(), 2);
    QCOMPARE(pictures.size(), 2);
    for (qsizetype g = 0; g < 2; ++g) {
      const tandelo::solutions::GroupBootstrap& group = bootstrap->groups[static_cast<std::size_t>(g)];
      QCOMPARE(used[g]->text(), QString::fromStdString(presentation::ReplicatesUsedSentence(group)));
      QCOMPARE(factors[g]->rowCount(), 3);  // two factors and the whole
      for (int row = 0; row < 3; ++row) {
        const auto& figure = row < 2 ? group.factors[static_cast<std::size_t>(row)] : group.whole;
        const std::string name = row < 2 ? group.factorNames[static_cast<std::size_t>(row)] : "whole";
        QCOMPARE(factors[g]->verticalHeaderItem(row)->text(), QString::fromStdString(name));
        QCOMPARE(factors[g]->item(row, 0)->text(), QString::fromStdString(tandelo::CongruenceText(figure.rc.point)));
        QCOMPARE(factors[g]->item(row, 1)->text(), QString::fromStdString(tandelo::CongruenceText(figure.rc.low)));
        QCOMPARE(factors[g]->item(row, 2)->text(), QString::fromStdString(tandelo::CongruenceText(figure.rc.high)));
        QCOMPARE(factors[g]->item(row, 4)->text(),
                 QString::fromUtf8(tandelo::solutions::VerdictText(figure.verdictLow).data()));
      }
      QVERIFY(pictures[g]->accessibleDescription().contains(QStringLiteral("MR1: rc ")));
    }
    f.control<QPushButton>("print")->click();
    QVERIFY(f.printedHtml.contains(QStringLiteral("Bootstrap: 12 replicates of each group")));
    const QList<QByteArray> lines = ReadAll(rowsFile).split('\n');
    QCOMPARE(lines.front(), QByteArray("group,replicate,rows"));
    QCOMPARE(lines.size(), 1 + 2 * 12 + 1);  // the header, a line per replicate, the last line feed

    // Without the bootstrap the next comparison's tab is off again.
    f.field("bootstrap")->setText(QStringLiteral("0"));
    f.field("bootstrapRows")->clear();
    QVERIFY(f.compare());
    QVERIFY(!f.window->Outcome()->bootstrap);
    QVERIFY(!tabs->isTabEnabled(1));

    // A rows file that cannot be written fails the run, saying which, and shows nothing new.
    f.field("bootstrap")->setText(QStringLiteral("12"));
    f.field("bootstrapRows")->setText(folder.filePath(QStringLiteral("no such folder/rows.csv")));
    QSignalSpy shown(f.window.get(), &CompareWnd::comparisonShown);
    f.window->Compare();
    QTRY_VERIFY(!f.window->Comparing());
    QCOMPARE(shown.count(), 0);
    QVERIFY2(f.label("problem").contains(QStringLiteral("the resampled rows could not be written to ")),
             qPrintable(f.label("problem")));
    QVERIFY(!f.window->Outcome()->bootstrap);
  }

  // Replicates whose correlations are singular or that reach a Heywood case are counted by
  // kind, in the problem colour.
  void failedReplicatesAreCountedByKind() {
    CompareFixture f;
    const QString file = DataFile("replicates_fail.csv");
    QVERIFY(FillFromData(f, "fromDataA", file, "g", "a", "v1-v4", "1"));
    QVERIFY(FillFromData(f, "fromDataB", file, "g", "b", "v1-v4", "1"));
    ChooseRotation(f, "procrustes");
    f.field("bootstrap")->setText(QStringLiteral("40"));
    QVERIFY(f.compare());
    const tandelo::solutions::GroupBootstrap& a = f.window->Outcome()->bootstrap->groups[0];
    QVERIFY(a.Failed() > 0);
    const QString sentence = f.window->findChildren<QLabel*>(QStringLiteral("replicatesUsed")).front()->text();
    QVERIFY2(sentence.contains(QStringLiteral("failed and were left out: ")) &&
                 sentence.contains(QStringLiteral("singular matrices")),
             qPrintable(sentence));
  }

  // A level of 1 is refused on its field and nothing runs; Cancel stops a long bootstrap and
  // keeps the inputs.
  void aBadLevelIsRefusedAndCancelStops() {
    CompareFixture f;
    QVERIFY(FillBothFromSurvey(f));
    ChooseRotation(f, "procrustes");
    f.field("bootstrap")->setText(QStringLiteral("50000"));
    f.field("level")->setText(QStringLiteral("1"));
    f.window->Compare();
    QVERIFY(!f.window->Comparing());
    QVERIFY2(f.label("problem").contains(QStringLiteral("Interval level")), qPrintable(f.label("problem")));

    f.field("level")->setText(QStringLiteral(".9"));
    f.window->Compare();
    QVERIFY(f.window->Comparing());
    QVERIFY(!f.field("bootstrap")->isEnabled());
    // The line beside the bar says the replicates are being made, once the comparison is done.
    QTRY_VERIFY_WITH_TIMEOUT(f.label("stage").startsWith(QStringLiteral("Bootstrap: ")), 20000);
    f.window->CancelComparison();
    QVERIFY(!f.window->Comparing());
    QVERIFY(!f.window->Outcome());
    QVERIFY(f.field("bootstrap")->isEnabled());
    QCOMPARE(f.field("bootstrap")->text(), QStringLiteral("50000"));
    QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
  }
};

QTEST_MAIN(BootstrapWindowTest)
#include "bootstrap_window_test.moc"
