// The parts of the window with rules of their own: the colour scale of the rc matrix, the
// reading of the settings and the format a save dialog's answer asks for.
#include <QColor>
#include <QTest>

#include "presentation/rc_picture.h"
#include "ui/shared/cell_colours.h"
#include "ui/compare/export_formats.h"
#include "ui/compare/settings_reading.h"

using tandelo::ui::ReadSettings;
using tandelo::ui::SettingsFault;
using tandelo::ui::SettingsField;
using tandelo::ui::SettingsTexts;
namespace solutions = tandelo::solutions;

Q_DECLARE_METATYPE(SettingsField)

namespace {

// A cell's colour and the colour of its text, as the window paints them.
QColor CongruenceColour(double rc) { return tandelo::ui::BackgroundOf(tandelo::presentation::CellColourOf(rc)); }
QColor TextColourOn(double rc) { return tandelo::ui::TextColourOf(tandelo::presentation::CellColourOf(rc)); }

}  // namespace

class ComparePartsTest : public QObject {
  Q_OBJECT
 private slots:
  void scaleRunsFromBlueThroughWhiteToRed() {
    QCOMPARE(CongruenceColour(0.0), QColor(Qt::white));
    QCOMPARE(CongruenceColour(-1.0), QColor(0x05, 0x30, 0x61));
    QCOMPARE(CongruenceColour(1.0), QColor(0x67, 0x00, 0x1f));
    // Rounding beyond the ends takes the colour of the end.
    QCOMPARE(CongruenceColour(1.0000000000000002), CongruenceColour(1.0));
    QCOMPARE(CongruenceColour(-1.5), CongruenceColour(-1.0));
    for (double rc = 0.05; rc <= 1.0; rc += 0.05) {
      const QColor positive = CongruenceColour(rc);
      const QColor negative = CongruenceColour(-rc);
      QVERIFY2(positive.red() > positive.blue() && negative.blue() > negative.red(), qPrintable(QString::number(rc)));
      // Stronger agreement either way is darker.
      QVERIFY(CongruenceColour(rc + 0.05).lightness() <= positive.lightness() || rc + 0.05 > 1.0);
      QVERIFY(CongruenceColour(-rc - 0.05).lightness() <= negative.lightness() || rc + 0.05 > 1.0);
    }
  }

  void textStaysReadableOnEveryCell() {
    for (double rc = -1.0; rc <= 1.0; rc += 0.01) {
      const QColor cell = CongruenceColour(rc);
      const QColor text = TextColourOn(rc);
      QVERIFY2(std::abs(text.lightness() - cell.lightness()) >= 100, qPrintable(QString::number(rc)));
    }
  }

  void goodSettingsAreRead_data() {
    QTest::addColumn<QString>("subjectsA");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("permutations");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<qint64>("subjects");
    QTest::addColumn<double>("cutoffValue");
    QTest::addColumn<quint64>("permutationCount");
    QTest::addColumn<quint64>("seedValue");
    QTest::newRow("as typed") << "300" << ".30" << "1000" << "42" << qint64{300} << 0.30 << quint64{1000} << quint64{42};
    QTest::newRow("blanks around") << " 12 " << " .5 " << " 0 " << " 9 " << qint64{12} << 0.5 << quint64{0} << quint64{9};
    QTest::newRow("empty: no chi-square, no baseline, seed 1")
        << "" << "0" << "" << "" << qint64{0} << 0.0 << quint64{0} << quint64{1};
    QTest::newRow("decimal comma, negative cut-off taken as its size")
        << "5" << "-0,25" << "1" << "18446744073709551615" << qint64{5} << 0.25 << quint64{1}
        << quint64{18446744073709551615u};
  }
  void goodSettingsAreRead() {
    QFETCH(QString, subjectsA);
    QFETCH(QString, cutoff);
    QFETCH(QString, permutations);
    QFETCH(QString, seed);
    const SettingsTexts texts{subjectsA.toStdString(), "250", cutoff.toStdString(), permutations.toStdString(),
                              seed.toStdString(), false};
    const auto read = ReadSettings(texts);
    QVERIFY(std::holds_alternative<solutions::CompareSettings>(read));
    const auto& settings = std::get<solutions::CompareSettings>(read);
    QTEST(static_cast<qint64>(settings.sizes.subjects1), "subjects");
    QCOMPARE(settings.sizes.subjects2, std::int64_t{250});
    QTEST(settings.cutoff, "cutoffValue");
    QTEST(static_cast<quint64>(settings.permutations), "permutationCount");
    QTEST(static_cast<quint64>(settings.seed), "seedValue");
    QVERIFY(settings.pairing == solutions::Pairing::LargestCongruence);
  }

  void procrustesPairsByPosition() {
    const auto read = ReadSettings({"", "", ".1", "", "", true});
    QVERIFY(std::get<solutions::CompareSettings>(read).pairing == solutions::Pairing::SameOrder);
  }

  void badSettingNamesItsField_data() {
    QTest::addColumn<int>("field");  // which text is bad
    QTest::addColumn<QString>("text");
    QTest::addColumn<SettingsField>("named");
    QTest::newRow("subjects with a point") << 0 << "30.5" << SettingsField::SubjectsA;
    QTest::newRow("subjects beyond 64 bits") << 1 << "99999999999999999999" << SettingsField::SubjectsB;
    QTest::newRow("cut-off of 1") << 2 << "1" << SettingsField::Cutoff;
    QTest::newRow("cut-off in words") << 2 << "ten" << SettingsField::Cutoff;
    QTest::newRow("cut-off with a comma and a point") << 2 << "0,1.5" << SettingsField::Cutoff;
    QTest::newRow("negative permutations") << 3 << "-10" << SettingsField::Permutations;
    QTest::newRow("seed with a sign") << 4 << "+3" << SettingsField::Seed;
  }
  void badSettingNamesItsField() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(SettingsField, named);
    SettingsTexts texts{"300", "250", ".10", "0", "1", false};
    std::string* const fields[] = {&texts.subjectsA, &texts.subjectsB, &texts.cutoff, &texts.permutations, &texts.seed};
    *fields[field] = text.toStdString();
    const auto read = ReadSettings(texts);
    QVERIFY(std::holds_alternative<SettingsFault>(read));
    QCOMPARE(std::get<SettingsFault>(read).field, named);
  }

  void saveDialogAnswerPicksTheFormat_data() {
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");  // the filter picked in the dialog
    QTest::addColumn<QString>("extension");
    QTest::newRow("extension over filter") << false << "r.json" << "CSV (*.csv)" << "json";
    QTest::newRow("extension in capitals") << true << "m.SVG" << "" << "svg";
    QTest::newRow("no extension: the filter") << true << "m" << "SVG drawing (*.svg)" << "svg";
    QTest::newRow("another extension: the first format") << false << "r.txt" << "JSON (*.json)" << "csv";
    QTest::newRow("nothing picked: the first format") << true << "m" << "" << "png";
  }
  void saveDialogAnswerPicksTheFormat() {
    QFETCH(bool, picture);
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, extension);
    const auto formats = tandelo::ui::FormatsOf(picture ? tandelo::ui::ExportKind::Picture : tandelo::ui::ExportKind::Report);
    QCOMPARE(QLatin1String(tandelo::ui::ChosenFormat(formats, path, filter).extension), extension);
  }

};

QTEST_MAIN(ComparePartsTest)
#include "compare_parts_test.moc"
