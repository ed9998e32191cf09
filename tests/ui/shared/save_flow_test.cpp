// The save flow both comparison windows share: the format a save dialog's answer asks for,
// the extension added to a bare name, and what it refuses: saving without results, an empty
// file, a file the dialog was cancelled for.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/shared/save_flow.h"

using tandelo::ui::FileFormat;
using tandelo::ui::FileType;
using tandelo::ui::SaveFormat;
using tandelo::ui::SaveKind;
using tandelo::ui::WindowServices;

Q_DECLARE_METATYPE(FileFormat)

namespace {

const FileType kReportTypes[] = {{FileFormat::Csv, "CSV", "csv"}, {FileFormat::Json, "JSON", "json"}};
const FileType kPictureTypes[] = {{FileFormat::Png, "PNG picture", "png"}, {FileFormat::Svg, "SVG drawing", "svg"}};

// What a window's writers see: the bytes each format writes (none when it wrote nothing).
struct Results {
  QByteArray csv;
  QByteArray json;
};

const SaveFormat<Results> kFormats[] = {
    {{FileFormat::Csv, "CSV", "csv"}, [](const Results& results) { return results.csv; }},
    {{FileFormat::Json, "JSON", "json"}, [](const Results& results) { return results.json; }},
};

// A save dialog that answers `path` with `filter` picked, and records what it was asked.
struct Dialogs {
  QString path;
  QString filter;
  QStringList asked;  // the suggested names
  QStringList messages;

  WindowServices services() {
    return {.showMessage = [this](const QString& text) { messages << text; },
            .chooseFileToSave =
                [this](const QString&, const QString& suggested, const QString&, QString* chosen) {
                  asked << suggested;
                  *chosen = filter;
                  return path;
                }};
  }
};

}  // namespace

class SaveFlowTest : public QObject {
  Q_OBJECT
 private slots:
  void saveDialogAnswerPicksTheFormat_data() {
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");  // the filter picked in the dialog
    QTest::addColumn<FileFormat>("chosen");
    QTest::newRow("extension over filter") << false << "r.json" << "CSV (*.csv)" << FileFormat::Json;
    QTest::newRow("extension in capitals") << true << "m.SVG" << "" << FileFormat::Svg;
    QTest::newRow("no extension: the filter") << true << "m" << "SVG drawing (*.svg)" << FileFormat::Svg;
    QTest::newRow("another extension: the first format") << false << "r.txt" << "JSON (*.json)" << FileFormat::Csv;
    QTest::newRow("nothing picked: the first format") << true << "m" << "" << FileFormat::Png;
  }
  void saveDialogAnswerPicksTheFormat() {
    QFETCH(bool, picture);
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(FileFormat, chosen);
    const std::span<const FileType> types = picture ? std::span<const FileType>(kPictureTypes) : kReportTypes;
    QCOMPARE(tandelo::ui::ChosenType(types, path, filter).key, chosen);
  }

  // The chosen format's bytes, in a file named with its extension when the name had none.
  void writesTheChosenFormatUnderItsExtension() {
    QTemporaryDir folder;
    Dialogs dialogs{.path = folder.filePath(QStringLiteral("report")), .filter = QStringLiteral("JSON (*.json)")};
    const Results results{"a,b\n", "{}\n"};
    const std::optional<QString> written = tandelo::ui::SaveResults<Results>(
        dialogs.services(), SaveKind::Report, QStringLiteral("groups"), kFormats, &results);
    QCOMPARE(written, std::optional<QString>(folder.filePath(QStringLiteral("report.json"))));
    QCOMPARE(dialogs.asked, QStringList{QStringLiteral("groups.csv")});
    QFile saved(folder.filePath(QStringLiteral("report.json")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), results.json);
    QVERIFY(dialogs.messages.isEmpty());
  }

  void refusesWithoutResultsAnEmptyFileAndACancelledDialog() {
    QTemporaryDir folder;
    Dialogs dialogs{.path = folder.filePath(QStringLiteral("report.csv"))};
    tandelo::ui::SaveResults<Results>(dialogs.services(), SaveKind::Report, QStringLiteral("groups"), kFormats,
                                      nullptr);
    QVERIFY(dialogs.asked.isEmpty());

    const Results empty{{}, "{}\n"};
    QVERIFY(!tandelo::ui::SaveResults<Results>(dialogs.services(), SaveKind::Report, QStringLiteral("groups"), kFormats,
                                               &empty));
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("report.csv was not written: there was nothing to write.")});

    dialogs.path.clear();
    QVERIFY(!tandelo::ui::SaveResults<Results>(dialogs.services(), SaveKind::Report, QStringLiteral("groups"), kFormats,
                                               &empty));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(QDir(folder.path()).isEmpty());
  }
};

QTEST_MAIN(SaveFlowTest)
#include "save_flow_test.moc"
