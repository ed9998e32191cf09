// The Factor Data dialog on the survey (240 cases; sex 1/2, site north/south/east; v1-v6):
// what it read, its Tab order, each group factored as the factoring library factors it,
// faults shown with nothing handed back, Cancel, and the parallel analysis's suggestion and
// scree.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <span>

#include "data/data_files.h"
#include "factoring/data_analyses.h"
#include "requests/data_analysis.h"
#include "tests/ui/shared/letter_checks.h"
#include "tests/ui/shared/row_field_checks.h"
#include "ui/shared/data_factoring_dialog.h"

using tandelo::ui::FactorDataDialog;
using Groups = FactorDataDialog::Groups;
using tandelo::ui::FactoredData;
namespace factoring = tandelo::factoring;

namespace {

const QString kSurvey = QStringLiteral(TANDELO_EFA_DATA "/survey.csv");

struct DialogFixture {
  QString offered;  // the filters the file dialog was given
  std::unique_ptr<FactorDataDialog> dialog;

  explicit DialogFixture(FactorDataDialog::Groups groups = FactorDataDialog::Groups::Many) {
    dialog = std::make_unique<FactorDataDialog>(groups, [this](const QString&, const QString& filters) {
      offered = filters;
      return kSurvey;
    });
    dialog->open();
    control<QPushButton>("openData")->click();
  }

  template <class Control = QWidget>
  Control* control(const char* name) const {
    auto* found = dialog->findChild<Control*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }
  // Types into a field, or chooses a list's item by its data (else its text).
  void set(const char* key, const QString& text) const {
    QWidget* field = control(key);
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
      line->setText(text);
    } else if (auto* box = qobject_cast<QComboBox*>(field)) {
      const int index = box->findData(text);
      box->setCurrentIndex(index >= 0 ? index : box->findText(text));
    }
  }
  QString problem() const { return control<QLabel>("dataProblem")->text(); }
};

// The groups of the survey as the factoring library gives them for the same choice.
std::vector<factoring::GroupSolution> LibraryGroups(const factoring::DataChoice& choice, std::size_t factors) {
  QFile file(kSurvey);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the survey");
  const QByteArray bytes = file.readAll();
  const auto table = tandelo::data::ReadDataFile(
      std::span(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size())),
      kSurvey.toStdString());
  return factoring::FactorDataGroups(table, choice, {.factors = factors});
}

}  // namespace

Q_DECLARE_METATYPE(Groups)

class DataFactoringDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void readsTheFileAndOffersItsColumnsToGroupBy() {
    DialogFixture f;
    QVERIFY(f.offered.contains(QStringLiteral("*.sav")) && f.offered.contains(QStringLiteral("*.sas7bdat")));
    QCOMPARE(f.control<QLabel>("dataRead")->text(), QStringLiteral("survey.csv: 240 cases, 9 columns (1 of text)"));
    auto* groupBy = f.control<QComboBox>("groupBy");
    QCOMPARE(groupBy->count(), 10);
    QCOMPARE(groupBy->itemText(0), QStringLiteral("(none)"));
    QCOMPARE(groupBy->itemText(3), QStringLiteral("site"));
  }

  // Tab runs down the fields, Parallel Analysis beside Factors, then to the buttons; each
  // control it reaches is named for assistive technology.
  void tabReachesTheControlsInOrder() {
    DialogFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    const QStringList expected = {"openData", "variables",        "groupBy", "groups",         "missing",
                                  "factors",  "parallelAnalysis", "method",  "factorRotation", "factorData",
                                  "closeData"};
    f.control("openData")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    while (visited.size() < expected.size()) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    for (const QString& name : visited) {
      QVERIFY2(!f.control(qPrintable(name))->accessibleName().isEmpty(), qPrintable(name));
    }
  }

  // Each field says what its option row says and is reached with Alt and its label's letter,
  // in the dialog of many groups and in that of one.
  void fieldsTakeTheirRowsWordsAndLetters_data() {
    QTest::addColumn<Groups>("groups");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("letter");
    QTest::newRow("variables") << Groups::Many << "variables" << int(Qt::Key_V);
    QTest::newRow("grouping column") << Groups::Many << "groupBy" << int(Qt::Key_C);
    QTest::newRow("groups") << Groups::Many << "groups" << int(Qt::Key_G);
    QTest::newRow("missing values") << Groups::Many << "missing" << int(Qt::Key_M);
    QTest::newRow("factors") << Groups::Many << "factors" << int(Qt::Key_F);
    QTest::newRow("extraction") << Groups::Many << "method" << int(Qt::Key_E);
    QTest::newRow("rotation") << Groups::Many << "factorRotation" << int(Qt::Key_R);
    QTest::newRow("cases of a correlation matrix") << Groups::One << "n" << int(Qt::Key_S);
  }
  void fieldsTakeTheirRowsWordsAndLetters() {
    QFETCH(Groups, groups);
    QFETCH(QString, key);
    QFETCH(int, letter);
    DialogFixture f(groups);
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    const auto* row = tandelo::requests::FindRow(tandelo::requests::DataOptions(), key.toStdString());
    QVERIFY(row);
    tandelo::test::CheckRowField(*f.dialog, *row, static_cast<Qt::Key>(letter), *f.control("closeData"));
  }

  // Every field and button has an Alt letter, no two alike.
  void everyControlHasALetterNoTwoAlike_data() {
    QTest::addColumn<Groups>("groups");
    QTest::newRow("many groups") << Groups::Many;
    QTest::newRow("one group") << Groups::One;
  }
  void everyControlHasALetterNoTwoAlike() {
    QFETCH(Groups, groups);
    DialogFixture f(groups);
    QList<const QWidget*> lettered;
    for (const QLabel* label : f.dialog->findChildren<QLabel*>()) {
      if (label->buddy() && !QKeySequence::mnemonic(label->text()).isEmpty()) lettered << label->buddy();
    }
    for (const QWidget* field : f.dialog->Fields()) QVERIFY2(lettered.contains(field), qPrintable(field->objectName()));
    for (const QPushButton* button : f.dialog->findChildren<QPushButton*>()) {
      QVERIFY2(!QKeySequence::mnemonic(button->text()).isEmpty(), qPrintable(button->objectName()));
    }
    tandelo::test::CheckLettersDiffer(*f.dialog);
  }

  // Every group factored as the library factors it, each named by the file and its group.
  void handsBackEachGroupFactored() {
    DialogFixture f;
    f.set("groupBy", QStringLiteral("site"));
    f.set("variables", QStringLiteral("v1-v6"));
    f.set("factors", QStringLiteral("2"));
    QSignalSpy factored(f.dialog.get(), &FactorDataDialog::factored);
    f.control<QPushButton>("factorData")->click();
    QVERIFY(factored.wait(20000));
    const auto data = factored.takeFirst().at(0).value<std::shared_ptr<const FactoredData>>();
    const auto expected = LibraryGroups({.variables = "v1-v6", .groupBy = "site"}, 2);
    QCOMPARE(data->groups.size(), expected.size());
    for (std::size_t g = 0; g < expected.size(); ++g) {
      QCOMPARE(data->groups[g].label, expected[g].label);
      QCOMPARE(data->groups[g].pattern.loadings, expected[g].pattern.loadings);
      QCOMPARE(data->groups[g].correlations.cases, expected[g].correlations.cases);
    }
    QCOMPARE(data->groups[0].pattern.source, kSurvey.toStdString() + ", group 'east'");
    QVERIFY(!f.dialog->isVisible());
  }

  void faultsAreShownAndNothingHandedBack_data() {
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("factors");
    QTest::addColumn<QString>("fault");
    QTest::newRow("a text column") << "site,v1,v2" << "1" << "site";
    QTest::newRow("more factors than the variables take") << "v1-v6" << "6" << "factors";
    QTest::newRow("no number of factors") << "v1-v6" << "" << "Factors";
  }
  void faultsAreShownAndNothingHandedBack() {
    QFETCH(QString, variables);
    QFETCH(QString, factors);
    QFETCH(QString, fault);
    DialogFixture f;
    f.set("variables", variables);
    f.set("factors", factors);
    QSignalSpy factored(f.dialog.get(), &FactorDataDialog::factored);
    f.control<QPushButton>("factorData")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f.problem().isEmpty(), 20000);
    QVERIFY2(f.problem().contains(fault), qPrintable(f.problem()));
    QVERIFY(!f.dialog->Running());
    QCOMPARE(factored.count(), 0);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.control<QPushButton>("factorData")->isEnabled());
  }

  void cancelHandsNothingBack() {
    DialogFixture f;
    f.set("groupBy", QStringLiteral("site"));
    f.set("factors", QStringLiteral("2"));
    QSignalSpy factored(f.dialog.get(), &FactorDataDialog::factored);
    f.control<QPushButton>("factorData")->click();
    QVERIFY(f.dialog->Running());
    f.control<QPushButton>("cancelData")->click();
    QVERIFY(!f.dialog->Running());
    QVERIFY(f.problem().contains(QStringLiteral("cancelled")));
    QTest::qWait(300);  // a run that ignored the cancel would be heard by now
    QCOMPARE(factored.count(), 0);
    QVERIFY(f.dialog->isVisible());
  }

  // One scree per group, and the most factors any group's analysis suggests put into Factors.
  void parallelAnalysisSuggestsAndDraws_data() {
    QTest::addColumn<QString>("groupBy");
    QTest::addColumn<int>("screes");
    QTest::newRow("all cases") << "" << 1;
    QTest::newRow("by sex") << "sex" << 2;
  }
  void parallelAnalysisSuggestsAndDraws() {
    QFETCH(QString, groupBy);
    QFETCH(int, screes);
    DialogFixture f;
    f.set("groupBy", groupBy);
    f.set("variables", QStringLiteral("v1-v6"));
    f.control<QPushButton>("parallelAnalysis")->click();
    auto* tabs = f.control<QTabWidget>("screes");
    QTRY_VERIFY_WITH_TIMEOUT(tabs->isVisible(), 20000);
    QCOMPARE(tabs->count(), screes);
    QCOMPARE(f.control<QLineEdit>("factors")->text(), QStringLiteral("2"));
    auto* picture = qobject_cast<QSvgWidget*>(tabs->widget(0));
    QVERIFY(picture && picture->renderer()->isValid());
    QVERIFY(picture->accessibleName().contains(QStringLiteral("Suggested")));
  }

  // A group's name on its scree's tab shows as it is: an ampersand in it makes no Alt letter.
  void aScreeTabShowsItsGroupAsNamed() {
    QFile survey(kSurvey);
    QVERIFY(survey.open(QIODevice::ReadOnly));
    QTemporaryDir folder;
    QFile renamed(folder.filePath(QStringLiteral("sites.csv")));
    QVERIFY(renamed.open(QIODevice::WriteOnly));
    renamed.write(survey.readAll().replace(",north,", ",R&D,"));
    renamed.close();
    DialogFixture f;
    f.dialog->OpenFile(renamed.fileName());
    f.set("groupBy", QStringLiteral("site"));
    f.set("variables", QStringLiteral("v1-v6"));
    f.control<QPushButton>("parallelAnalysis")->click();
    auto* tabs = f.control<QTabWidget>("screes");
    QTRY_VERIFY_WITH_TIMEOUT(tabs->isVisible(), 20000);
    QStringList shown;
    for (int i = 0; i < tabs->count(); ++i) {
      QVERIFY2(QKeySequence::mnemonic(tabs->tabText(i)).isEmpty(), qPrintable(tabs->tabText(i)));
      shown << tabs->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    QCOMPARE(shown, (QStringList{"R&D", "east", "south"}));
  }

  // Compare Solutions takes one group: picked from the grouping column's groups.
  void oneGroupIsPickedFromAList() {
    DialogFixture f(FactorDataDialog::Groups::One);
    f.set("groupBy", QStringLiteral("sex"));
    auto* pick = f.control<QComboBox>("groups");
    QCOMPARE(pick->count(), 2);
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    tandelo::test::CheckLetterFocuses(*f.dialog, Qt::Key_G, *pick, *f.control("closeData"));
    f.set("groups", QStringLiteral("2"));
    f.set("variables", QStringLiteral("v1-v6"));
    f.set("factors", QStringLiteral("2"));
    QSignalSpy factored(f.dialog.get(), &FactorDataDialog::factored);
    f.control<QPushButton>("factorData")->click();
    QVERIFY(factored.wait(20000));
    const auto data = factored.takeFirst().at(0).value<std::shared_ptr<const FactoredData>>();
    QCOMPARE(data->groups.size(), std::size_t{1});
    QCOMPARE(data->groups[0].label, std::string("2"));
    QCOMPARE(data->groups[0].correlations.cases, std::size_t{118});
  }
};

QTEST_MAIN(DataFactoringDialogTest)
#include "data_factoring_dialog_test.moc"
