// Saving and printing the results: the report files hold what tandelo-calc compare writes
// for the same input, the pictures read back as PNG and SVG, the printed document holds the
// tables, and a file that cannot be written is reported.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSvgRenderer>
#include <QStatusBar>
#include <QTemporaryDir>

#include "tests/ui/compare/compare_fixture.h"
#include "presentation/rc_colours.h"
#include "ui/shared/cell_colours.h"

using tandelo::ui::testing::CompareFixture;
using tandelo::ui::testing::DataFile;

namespace {

// A file that cannot be opened reads as empty, so a report that was never written shows up as a
// failed comparison in the caller.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// tandelo-calc compare on the test studies, with the window's settings.
QByteArray CalcOutput(const QString& format, bool rotate = false, const QStringList& more = {}) {
  // These values are the ones loadStudies and Compare below put into the window: 300 and 250
  // subjects, cut-off .30, 100 permutations and seed 7. The reports are compared byte for byte, so
  // a value changed on one side has to be changed on the other.
  QStringList arguments{QStringLiteral("compare"),      DataFile("study1.csv"),       DataFile("study2.tsv"),
                        QStringLiteral("--subjects1"),  QStringLiteral("300"),        QStringLiteral("--subjects2"),
                        QStringLiteral("250"),          QStringLiteral("--salience"), QStringLiteral(".30"),
                        QStringLiteral("--permutations"), QStringLiteral("100"),      QStringLiteral("--seed"),
                        QStringLiteral("7"),            QStringLiteral("--format"),   format};
  if (rotate) arguments << QStringLiteral("--rotate") << QStringLiteral("procrustes");
  arguments << more;
  QProcess calc;
  calc.start(QStringLiteral(TANDELO_CALC), arguments);
  // A calculator that cannot start, takes more than 60 seconds or ends with an error stops the
  // whole run, so partial output is never taken for the expected report.
  if (!calc.waitForFinished(60000) || calc.exitCode() != 0) qFatal("tandelo-calc failed");
  return calc.readAllStandardOutput();
}

// Brings the window to the state the command line describes. Index 1 of the rotation list has to
// be the choice that matches --rotate procrustes. Missing results end the run with qFatal, because
// a QVERIFY would only leave this helper and let the test go on without an outcome.
void Compare(CompareFixture& f, bool rotate = false) {
  f.loadStudies();
  f.control<QComboBox>("rotation")->setCurrentIndex(rotate ? 1 : 0);
  f.field("cutoff")->setText(QStringLiteral(".30"));
  f.field("permutations")->setText(QStringLiteral("100"));
  f.field("seed")->setText(QStringLiteral("7"));
  if (!f.compare()) qFatal("no results");
}

}  // namespace

// Each test makes its own window and runs a full comparison in it, and those that save do so in a
// temporary folder that is removed when the test ends.
class ExportTest : public QObject {
  Q_OBJECT
 private slots:
  void reportHoldsWhatTheCommandLineWrites_data() {
    QTest::addColumn<QString>("name");    // as the save dialog answers
    QTest::addColumn<QString>("filter");  // the filter picked in it
    QTest::addColumn<QString>("saved");   // the file written
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("rotate");
    // An extension in the name wins over the filter: report.csv stays CSV though JSON is picked.
    // Only a name without one takes it from the filter, so report becomes report.json.
    QTest::newRow("csv by extension") << "report.csv" << "JSON (*.json)" << "report.csv" << "csv" << false;
    QTest::newRow("json by extension") << "report.json" << "CSV (*.csv)" << "report.json" << "json" << false;
    QTest::newRow("json by filter") << "report" << "JSON (*.json)" << "report.json" << "json" << false;
    QTest::newRow("csv after rotation") << "report.csv" << "" << "report.csv" << "csv" << true;
    QTest::newRow("json after rotation") << "report.json" << "" << "report.json" << "json" << true;
  }
  void reportHoldsWhatTheCommandLineWrites() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QFETCH(QString, format);
    QFETCH(bool, rotate);
    QTemporaryDir folder;
    CompareFixture f;
    Compare(f, rotate);
    // The dialog's answers are read when the button is clicked, so they have to be set before it.
    // The click returns only after the slot has run, and the file can be read at once.
    f.fileToSave = folder.filePath(name);
    f.saveFilter = filter;
    f.control<QPushButton>("saveReport")->click();
    QVERIFY(f.messages.isEmpty());
    const QByteArray written = ReadFile(folder.filePath(saved));
    // Equal bytes also cover the chance values, which agree only because both sides use the same
    // seed and number of permutations.
    QCOMPARE(written, CalcOutput(format, rotate));
    // The status line says where.
    QCOMPARE(f.window->statusBar()->currentMessage(),
             QStringLiteral("Report saved as ") + QDir::toNativeSeparators(folder.filePath(saved)));
  }

  // Save Table writes the table --format and --decimals write, in the format the name or the
  // filter asks, with the decimals chosen beside it.
  void tableHoldsWhatTheCommandLineWrites_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<QString>("decimals");
    // The format is the command line's word, which need not be the extension: .tex goes with latex
    // and .md with markdown. The first row again has a filter that contradicts the name, and the
    // name wins.
    QTest::newRow("Word by extension") << "table.docx" << "Markdown (*.md)" << "table.docx" << "docx" << false << "2";
    QTest::newRow("OpenDocument after rotation") << "table.odt" << "" << "table.odt" << "odt" << true << "2";
    QTest::newRow("LaTeX by filter") << "table" << "LaTeX document (*.tex)" << "table.tex" << "latex" << false << "2";
    QTest::newRow("web page, 3 decimals") << "table.html" << "" << "table.html" << "html" << true << "3";
    QTest::newRow("Markdown, 3 decimals") << "table.md" << "" << "table.md" << "markdown" << false << "3";
  }
  void tableHoldsWhatTheCommandLineWrites() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QFETCH(QString, format);
    QFETCH(bool, rotate);
    QFETCH(QString, decimals);
    QTemporaryDir folder;
    CompareFixture f;
    Compare(f, rotate);
    auto* decimalsBox = f.control<QComboBox>("decimals");
    QCOMPARE(decimalsBox->accessibleName(), QStringLiteral("Decimals in tables"));
    // The entry is looked up by its stored value, the same text that is handed to --decimals
    // below.
    decimalsBox->setCurrentIndex(decimalsBox->findData(decimals));
    // Choosing the decimals is not an edit of the comparison's inputs.
    QVERIFY(!f.control<QLabel>("staleNote")->isVisibleTo(f.window.get()));
    f.fileToSave = folder.filePath(name);
    f.saveFilter = filter;
    f.control<QPushButton>("saveTable")->click();
    QVERIFY(f.messages.isEmpty());
    // Word and OpenDocument files are zip archives, so equal bytes mean that the archive's own
    // entries and their details agree too, not just the table inside.
    QCOMPARE(ReadFile(folder.filePath(saved)),
             CalcOutput(format, rotate, {QStringLiteral("--decimals"), decimals}));
  }

  void jsonReportReadsBackWithTheMatchedPairs() {
    QTemporaryDir folder;
    CompareFixture f;
    Compare(f);
    f.fileToSave = folder.filePath(QStringLiteral("report.json"));
    f.control<QPushButton>("saveReport")->click();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(ReadFile(f.fileToSave), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray matched = json.object().value(QStringLiteral("matched")).toArray();
    const auto& pairs = f.window->Outcome()->Compared().Matched().pairs;
    // The equal counts also keep the index into pairs within range in the loop below. The rc
    // values are then compared as doubles, for which QCOMPARE allows a tiny relative difference.
    QCOMPARE(matched.size(), static_cast<qsizetype>(pairs.size()));
    for (qsizetype k = 0; k < matched.size(); ++k)
      QCOMPARE(matched[k].toObject().value(QStringLiteral("rc")).toDouble(),
               pairs[static_cast<std::size_t>(k)].indices.rc);
  }

  void picturesReadBack_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("png") << "matrix.png" << "SVG drawing (*.svg)" << "matrix.png";
    QTest::newRow("svg by filter") << "matrix" << "SVG drawing (*.svg)" << "matrix.svg";
  }
  void picturesReadBack() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    CompareFixture f;
    Compare(f);
    f.fileToSave = folder.filePath(name);
    f.saveFilter = filter;
    f.control<QPushButton>("savePicture")->click();
    const QString path = folder.filePath(saved);
    // The branch follows the name of the file written, not the one typed: in the second row the
    // typed name has no extension.
    if (saved.endsWith(QLatin1String(".png"))) {
      const QImage image(path);
      QVERIFY(!image.isNull());
      QVERIFY(image.width() > 300 && image.height() > 200);
      // Every cell's colour is in the picture.
      const tandelo::solutions::Comparison& comparison = f.window->Outcome()->Compared();
      // The colours looked for are those of A's first factor with each of B's four. A pixel has to
      // match exactly, alpha included, so each cell needs at least one opaque pixel of its plain
      // colour, untouched by text or smoothing. The search stops at the first hit.
      for (std::size_t fb = 0; fb < 4; ++fb) {
        const QRgb colour = tandelo::ui::ToQColor(tandelo::presentation::CongruenceRgb(comparison.Congruence(0, fb))).rgb();
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
          for (int x = 0; x < image.width() && !found; ++x) found = image.pixel(x, y) == colour;
        QVERIFY(found);
      }
    } else {
      // The renderer shows that the drawing can be parsed. The search in the raw bytes shows that
      // the labels are written as text, since a name drawn as outlines would not be found.
      QSvgRenderer svg(path);
      QVERIFY(svg.isValid());
      QVERIFY(ReadFile(path).contains("Verbal"));
    }
  }

  void printedDocumentHoldsTheTables() {
    CompareFixture f;
    Compare(f);
    // The fixture keeps the document's plain text, so markup cannot split the phrases looked for
    // below.
    f.control<QPushButton>("print")->click();
    QVERIFY(f.printedHtml.contains(QStringLiteral("Matched pairs")));
    QVERIFY(f.printedHtml.contains(QStringLiteral("fair similarity")));
    QVERIFY(f.printedHtml.contains(QStringLiteral("study1.csv")));
  }

  void cancelledDialogWritesNothingAndAFailedWriteIsReported() {
    QTemporaryDir folder;
    CompareFixture f;
    Compare(f);
    // An empty file name is how the dialog says it was cancelled; that must lead to neither a file
    // nor a message.
    f.fileToSave.clear();
    f.control<QPushButton>("saveReport")->click();
    QVERIFY(QDir(folder.path()).isEmpty());
    QVERIFY(f.messages.isEmpty());
    // The parent folder does not exist, so the file cannot be created, whatever rights the user
    // has.
    f.fileToSave = folder.filePath(QStringLiteral("no such folder/report.csv"));
    f.control<QPushButton>("saveReport")->click();
    QCOMPARE(f.messages.size(), 1);
    // The message begins with the file's name alone, without the path to it.
    QVERIFY(f.messages[0].startsWith(QStringLiteral("report.csv could not be written")));
    // Nothing written, nothing said to be saved.
    QCOMPARE(f.window->statusBar()->currentMessage(), QString());
  }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
