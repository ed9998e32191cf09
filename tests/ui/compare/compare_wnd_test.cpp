// The window as a whole: Compare gives the solutions library's results for the same input,
// problems compute nothing, Cancel and Escape stop the work and keep every input, the
// keyboard reaches everything, and the sections after rotation light up with a rotation.
#include <QFile>
#include <QThreadPool>
#include <stdexcept>

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "presentation/rc_picture.h"
#include "presentation/shown_numbers.h"
#include "solutions/comparison.h"
#include "solutions/loading_matrix.h"
#include "solutions/rotated_comparison.h"
#include "requests/compare_request.h"
#include "requests/field_readers.h"
#include "tests/ui/compare/compare_fixture.h"
#include "tests/ui/shared/letter_checks.h"
#include "tests/ui/shared/row_field_checks.h"
#include "ui/compare/matched_pairs_model.h"
#include "ui/compare/pair_texts.h"
#include "ui/compare/rc_matrix_model.h"

using tandelo::ui::CompareWnd;
using tandelo::ui::MatchedPairsModel;
using tandelo::ui::RcMatrixModel;
using tandelo::ui::testing::CompareFixture;
using tandelo::ui::testing::DataFile;
using tandelo::ui::testing::Tsv;
namespace solutions = tandelo::solutions;
namespace requests = tandelo::requests;

namespace {

solutions::LoadingMatrix ReadData(const char* name) {
  QFile file(DataFile(name));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", name);
  const QByteArray bytes = file.readAll();
  return solutions::ParseLoadingMatrix(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                       DataFile(name).toStdString());
}

// The comparison the library gives for the test studies, 300 and 250 subjects.
solutions::Comparison LibraryComparison(double cutoff, std::uint64_t permutations, std::uint64_t seed) {
  solutions::CompareSettings settings{.sizes = {300, 250}, .cutoff = cutoff, .permutations = permutations,
                                      .seed = seed};
  return solutions::CompareSolutions(solutions::AlignVariables(ReadData("study1.csv"), ReadData("study2.tsv")),
                                     settings);
}

QString Cell(const QAbstractItemModel& model, int row, int column) { return model.index(row, column).data().toString(); }

// The library's comparison after rotating B toward A, for the test studies.
solutions::RotatedComparison LibraryRotation() {
  return solutions::CompareAfterRotation(solutions::AlignVariables(ReadData("study1.csv"), ReadData("study2.tsv")),
                                         {.sizes = {300, 250}, .cutoff = 0.1});
}

}  // namespace

class CompareWndTest : public QObject {
  Q_OBJECT
 private slots:
  void resultsEqualTheLibrarysForTheSameInput_data() {
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<double>("cutoffValue");
    QTest::addColumn<QString>("permutations");
    QTest::newRow("no chance baseline") << ".30" << 0.30 << "0";
    QTest::newRow("decimal comma and a chance baseline") << "0,25" << 0.25 << "200";
  }
  void resultsEqualTheLibrarysForTheSameInput() {
    QFETCH(QString, cutoff);
    QFETCH(double, cutoffValue);
    QFETCH(QString, permutations);
    CompareFixture f;
    f.loadStudies();
    f.field("cutoff")->setText(cutoff);
    f.field("permutations")->setText(permutations);
    f.field("seed")->setText(QStringLiteral("5"));
    QVERIFY(f.compare());

    const solutions::Comparison expected = LibraryComparison(cutoffValue, permutations.toULongLong(), 5);
    const solutions::Comparison& shown = f.window->Outcome()->Compared();
    const QAbstractItemModel* matrix = f.control<QTableView>("rcMatrix")->model();
    QCOMPARE(matrix->rowCount(), 4);
    QCOMPARE(matrix->columnCount(), 4);
    for (std::size_t fa = 0; fa < 4; ++fa) {
      for (std::size_t fb = 0; fb < 4; ++fb) {
        QCOMPARE(shown.Congruence(fa, fb), expected.Congruence(fa, fb));
        QCOMPARE(Cell(*matrix, static_cast<int>(fa), static_cast<int>(fb)),
                 QString::fromStdString(tandelo::presentation::RcCellText(expected.Congruence(fa, fb))));
      }
    }
    auto* pairs = static_cast<MatchedPairsModel*>(f.control<QTableView>("pairs")->model());
    const auto& matched = expected.Matched().pairs;
    QCOMPARE(pairs->rowCount(), static_cast<int>(matched.size()));
    for (int row = 0; row < pairs->rowCount(); ++row) {
      const solutions::MatchedPair& pair = matched[static_cast<std::size_t>(row)];
      const tandelo::ui::PairTexts texts = tandelo::ui::TextsOf(pair.indices);
      QCOMPARE(Cell(*pairs, row, pairs->ColumnOf(MatchedPairsModel::Column::A)),
               QString::fromStdString(expected.A().factorNames[pair.a]));
      QCOMPARE(Cell(*pairs, row, pairs->ColumnOf(MatchedPairsModel::Column::B)),
               QString::fromStdString(expected.B().factorNames[pair.b]));
      QCOMPARE(Cell(*pairs, row, pairs->ColumnOf(MatchedPairsModel::Column::Reflected)),
               pair.reflected ? QStringLiteral("yes") : QStringLiteral("no"));
      QCOMPARE(Cell(*pairs, row, pairs->ColumnOf(MatchedPairsModel::Column::Rc)), texts.rc);
      QCOMPARE(Cell(*pairs, row, pairs->ColumnOf(MatchedPairsModel::Column::ChiSquare)), texts.chiSquare);
      QCOMPARE(Cell(*pairs, row, pairs->ColumnOf(MatchedPairsModel::Column::P)), texts.p);
      QCOMPARE(Cell(*pairs, row, pairs->ColumnOf(MatchedPairsModel::Column::S)), texts.s);
      QCOMPARE(Cell(*pairs, row, pairs->ColumnOf(MatchedPairsModel::Column::Verdict)),
               QString::fromUtf8(solutions::VerdictText(pair.verdict).data()));
      const int chance = pairs->ColumnOf(MatchedPairsModel::Column::ChanceRc);
      QCOMPARE(chance >= 0, pair.chance.has_value());
      if (pair.chance) QCOMPARE(Cell(*pairs, row, chance), QString::fromStdString(tandelo::presentation::ThreeDigits(pair.chance->rc)));
    }
    // The test studies hold a reflected pair; the window shows it reflected.
    QVERIFY(std::any_of(matched.begin(), matched.end(), [](const auto& pair) { return pair.reflected; }));
  }

  void matchedCellsAreMarkedAndTellTheirIndices() {
    CompareFixture f;
    f.loadStudies();
    QVERIFY(f.compare());
    const QAbstractItemModel* matrix = f.control<QTableView>("rcMatrix")->model();
    for (const solutions::MatchedPair& pair : f.window->Outcome()->Compared().Matched().pairs) {
      const QModelIndex cell = matrix->index(static_cast<int>(pair.a), static_cast<int>(pair.b));
      QVERIFY(cell.data(RcMatrixModel::kMatchedRole).toBool());
      const QString tip = cell.data(Qt::ToolTipRole).toString();
      QVERIFY2(tip.contains(QStringLiteral("chi-square")) && tip.contains(QStringLiteral("exact p")) &&
                   tip.contains(QStringLiteral("matched")),
               qPrintable(tip));
    }
    QCOMPARE(matrix->index(0, 0).data(RcMatrixModel::kMatchedRole).toBool(),
             f.window->Outcome()->Compared().Matched().pairs[0].b == 0);
  }

  void problemComputesNothing_data() {
    QTest::addColumn<QString>("setting");  // the field given a bad text, or a pane left bad
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");    // how the problem line begins
    QTest::newRow("B left empty") << "paneB" << "" << "Solution B: paste, open or drop";
    QTest::newRow("A not a matrix") << "paneA" << "F1\n0.5\nx\n" << "Solution A: its text is not a matrix";
    QTest::newRow("subjects in words") << "subjectsA" << "three hundred" << "Subjects in A:";
    QTest::newRow("negative subjects") << "subjectsB" << "-5" << "Subjects in B:";
    QTest::newRow("cut-off beyond .9999") << "cutoff" << "1.2" << "Salience cut-off:";
    QTest::newRow("cut-off left empty") << "cutoff" << "" << "Salience cut-off:";
    QTest::newRow("permutations with a point") << "permutations" << "1.5" << "Permutations:";
    QTest::newRow("negative permutations") << "permutations" << "-5" << "Permutations: '-5' is negative";
    QTest::newRow("permutations beyond the largest") << "permutations" << "1000001"
                                                     << "Permutations: '1000001' is more than the 1000000";
    QTest::newRow("seed in words") << "seed" << "random" << "Seed:";
    QTest::newRow("different variables") << "paneB" << "F1\tF2\n0.5\t0.4\n0.3\t0.2\n"
                                         << "A and B do not fit together:";
  }
  void problemComputesNothing() {
    QFETCH(QString, setting);
    QFETCH(QString, text);
    QFETCH(QString, start);
    CompareFixture f;
    QVERIFY(f.showActive());
    f.window->PaneA().OpenFile(DataFile("study1.csv"));
    if (setting != QLatin1String("paneB") || !text.isEmpty()) f.window->PaneB().OpenFile(DataFile("study2.tsv"));
    if (setting.startsWith(QLatin1String("pane"))) {
      if (!text.isEmpty()) f.paste(setting.endsWith(QLatin1Char('A')) ? f.window->PaneA() : f.window->PaneB(), text);
    } else {
      f.field(setting.toLatin1().constData())->setText(text);
    }
    f.window->Compare();
    QVERIFY(!f.window->Comparing());
    QVERIFY(!f.window->Outcome());
    const QString problem = f.label("problem");
    QVERIFY2(problem.startsWith(start), qPrintable(problem));
    if (setting.startsWith(QLatin1String("pane"))) return;
    QCOMPARE(QApplication::focusWidget(), f.field(setting.toLatin1().constData()));
    QCOMPARE(f.field(setting.toLatin1().constData())->text(), text);
  }

  void cancellingStopsTheWorkAndKeepsTheInputs_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
  }
  void cancellingStopsTheWorkAndKeepsTheInputs() {
    QFETCH(bool, byEscape);
    CompareFixture f;
    QVERIFY(f.showActive());
    // Solutions large enough that the most random orders keep the worker busy for a minute.
    f.loadStudies("wide1.tsv", "wide2.tsv");
    const QByteArray textA = f.window->PaneA().Text();
    const QByteArray textB = f.window->PaneB().Text();
    const QString mostPermutations = QString::number(requests::kMostPermutations);
    f.field("permutations")->setText(mostPermutations);
    f.window->Compare();
    QVERIFY(f.window->Comparing());
    QVERIFY(!f.control<QPushButton>("compare")->isEnabled());
    if (byEscape) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      f.control<QPushButton>("cancel")->click();
    }
    QVERIFY(!f.window->Comparing());
    QVERIFY(!f.window->Outcome());
    QVERIFY(f.label("problem").contains(QStringLiteral("cancelled")));
    QCOMPARE(f.window->PaneA().Text(), textA);
    QCOMPARE(f.window->PaneB().Text(), textB);
    QCOMPARE(f.field("permutations")->text(), mostPermutations);
    QCOMPARE(f.field("subjectsA")->text(), QStringLiteral("300"));
    QVERIFY(f.control<QPushButton>("compare")->isEnabled());
    // The work itself has stopped, not merely been forgotten.
    QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
    // And the next Compare runs as usual.
    f.field("permutations")->setText(QStringLiteral("0"));
    QVERIFY(f.compare());
  }

  void returnRunsCompareOutsideTheResultTables() {
    CompareFixture f;
    QVERIFY(f.showActive());
    f.loadStudies();
    f.field("cutoff")->setFocus();
    QSignalSpy shown(f.window.get(), &CompareWnd::comparisonShown);
    QTest::keyClick(f.field("cutoff"), Qt::Key_Return);
    QVERIFY(shown.wait(20000));
    // In the pairs table Return sends the pair instead.
    QSignalSpy sent(f.window.get(), &CompareWnd::pairSent);
    auto* pairs = f.control<QTableView>("pairs");
    pairs->setFocus();
    QTest::keyClick(pairs, Qt::Key_Return);
    QCOMPARE(sent.count(), 1);
    QVERIFY(!f.window->Comparing());
  }

  void tabReachesTheControlsInOrder() {
    CompareFixture f;
    QVERIFY(f.showActive());
    f.loadStudies();
    const QStringList expected = {"pasteA",    "openA",     "fromDataA", "tableA",    "pastePhiA", "openPhiA",
                                  "clearPhiA", "pasteB",    "openB",     "fromDataB", "tableB",    "pastePhiB",
                                  "openPhiB",  "clearPhiB", "subjectsA", "subjectsB", "cutoff",    "rotation",
                                  "matrix",    "permutations", "seed",   "compare"};
    f.control<QPushButton>("pasteA")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    while (visited.size() < expected.size()) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
  }

  // A count field takes digits alone as they are typed, as the main window's do; pasted text
  // goes in whole and is judged by Compare.
  void countFieldsRefuseOtherKeysWhereTyped() {
    CompareFixture f;
    f.loadStudies();
    QLineEdit* subjects = f.field("subjectsA");
    subjects->clear();
    QTest::keyClicks(subjects, QStringLiteral("2,236"));
    QCOMPARE(subjects->text(), QStringLiteral("2236"));
    QCOMPARE(f.beeps, 1);
    QCOMPARE(f.label("problem"),
             QStringLiteral("Subjects in A: digits only; ',' was not typed (1200, not 1,200)."));
    for (const char* name : {"subjectsB", "permutations", "seed", "starts"}) {
      QTest::keyClicks(f.field(name), QStringLiteral("x"));
      QVERIFY2(!f.field(name)->text().contains(QLatin1Char('x')), name);
    }
    QCOMPARE(f.beeps, 5);
    QApplication::clipboard()->setText(QStringLiteral("1,200"));
    subjects->selectAll();
    QTest::keyClick(subjects, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(subjects->text(), QStringLiteral("1,200"));
    f.window->Compare();
    QVERIFY(!f.window->Comparing());
    QVERIFY2(f.label("problem").startsWith(QStringLiteral("Subjects in A: '1,200' is not a whole number")),
             qPrintable(f.label("problem")));
  }

  void everyControlHasAnAccessibleName() {
    CompareFixture f;
    f.loadStudies();
    f.control<QComboBox>("rotation")->setCurrentIndex(1);
    QVERIFY(f.compare());
    const QList<QWidget*> widgets = f.window->findChildren<QWidget*>();
    int checked = 0;
    for (const QWidget* widget : widgets) {
      const bool control = (widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty();
      if (!control) continue;
      ++checked;
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    QVERIFY(checked >= 20);
    for (const char* result : {"summary", "problem", "statusA", "statusB", "wholeCongruence", "rootMeanSquare"})
      QVERIFY2(!f.control<QLabel>(result)->accessibleName().isEmpty(), result);
  }

  // Each settings field says what its option row says and is reached with Alt and its label's
  // letter, the letters the window has always had.
  void settingsFieldsTakeTheirRowsWordsAndKeepTheirLetters_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("letter");
    QTest::newRow("subjects in A") << "subjectsA" << int(Qt::Key_A);
    QTest::newRow("subjects in B") << "subjectsB" << int(Qt::Key_B);
    QTest::newRow("salience cut-off") << "cutoff" << int(Qt::Key_S);
    QTest::newRow("rotation") << "rotation" << int(Qt::Key_R);
    QTest::newRow("random starts") << "starts" << int(Qt::Key_T);
    QTest::newRow("matrices compared") << "matrix" << int(Qt::Key_M);
    QTest::newRow("permutations") << "permutations" << int(Qt::Key_P);
    QTest::newRow("seed") << "seed" << int(Qt::Key_E);
  }

  void settingsFieldsTakeTheirRowsWordsAndKeepTheirLetters() {
    QFETCH(QString, key);
    QFETCH(int, letter);
    CompareFixture f;
    auto* rotation = f.control<QComboBox>("rotation");
    rotation->setCurrentIndex(rotation->findData(QStringLiteral("oblique-target")));  // starts enabled
    QVERIFY(f.showActive());
    const auto* row = requests::FindRow(requests::CompareOptions(), key.toStdString());
    QVERIFY(row);
    tandelo::test::CheckRowField(*f.window, *row, static_cast<Qt::Key>(letter), *f.control("compare"));
  }

  // No two controls answer the same Alt+letter: the settings, the bootstrap's fields, the
  // result tabs and the menus.
  void noTwoLettersAlike() {
    CompareFixture f;
    QVERIFY(tandelo::test::AltLetters(*f.window).size() >= 14);
    tandelo::test::CheckLettersDiffer(*f.window);
  }

  void rotationPairsByPositionAndShowsTheAgreement() {
    CompareFixture f;
    f.loadStudies();
    auto* rotation = f.control<QComboBox>("rotation");
    QVERIFY(rotation->isEnabled());
    rotation->setCurrentIndex(1);
    QVERIFY(f.compare());
    const solutions::RotatedComparison* rotated = f.window->Outcome()->Rotated();
    QVERIFY(rotated);
    const solutions::RotatedComparison expected = LibraryRotation();
    const auto& pairs = rotated->comparison.Matched().pairs;
    QCOMPARE(pairs.size(), std::size_t{4});
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      QCOMPARE(pairs[k].a, k);
      QCOMPARE(pairs[k].b, k);
      QVERIFY(!pairs[k].reflected);
      QCOMPARE(pairs[k].indices.rc, expected.comparison.Matched().pairs[k].indices.rc);
    }
    // B's factors reflected on their way into the rotated ones are said so.
    auto* model = static_cast<MatchedPairsModel*>(f.control<QTableView>("pairs")->model());
    const int reflectedColumn = model->ColumnOf(MatchedPairsModel::Column::Reflected);
    QVERIFY(reflectedColumn >= 0);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      QCOMPARE(Cell(*model, static_cast<int>(k), reflectedColumn),
               rotated->origins[k].reflected ? QStringLiteral("yes") : QStringLiteral("no"));
      QCOMPARE(rotated->comparison.B().factorNames[k],
               f.window->PaneB().Matrix()->factorNames[rotated->origins[k].factor]);
    }
    QCOMPARE(f.label("wholeCongruence"),
             "Whole-solution congruence: " + QString::fromStdString(
                                                 tandelo::CongruenceText(*expected.agreement.wholeCongruence)));
    QCOMPARE(f.label("rootMeanSquare"),
             "Root mean square residual (RMSR): " +
                 QString::fromStdString(tandelo::presentation::RmsrText(expected.agreement.rootMeanSquareDifference)));
    QVERIFY(!f.control<QWidget>("beyondOne")->isVisibleTo(f.window.get()));
    const QAbstractItemModel* variables = f.control<QTableView>("variableCongruence")->model();
    QCOMPARE(variables->rowCount(), 17);
    QCOMPARE(Cell(*variables, 0, 0), QStringLiteral("Word meaning"));
    QCOMPARE(Cell(*variables, 16, 1),
             QString::fromStdString(tandelo::CongruenceText(*expected.agreement.variableCongruence[16])));
    QVERIFY(f.control<QWidget>("variableCongruence")->isVisibleTo(f.window.get()));
  }

  // A variable whose squared loadings add up to more than 1 lands beyond 1 after rotation.
  void rotatedLoadingsBeyondOneAreShown() {
    CompareFixture f;
    f.paste(f.window->PaneA(), Tsv({{"F1", "F2"}, {"1", "0"}, {"0", "1"}, {".5", "0"}}));
    f.paste(f.window->PaneB(), Tsv({{"G1", "G2"},
                                    {".9", ".9"},
                                    {"-0.70710678118654757", "0.70710678118654757"},
                                    {"0.35355339059327379", "0.35355339059327379"}}));
    f.control<QComboBox>("rotation")->setCurrentIndex(1);
    QVERIFY(f.compare());
    QVERIFY(f.control<QWidget>("beyondOne")->isVisibleTo(f.window.get()));
    QVERIFY2(f.label("beyondOne").startsWith(QStringLiteral("1 of rotated B's loadings lies beyond -1 to 1 (the "
                                                             "largest 1.27")),
             qPrintable(f.label("beyondOne")));
    QCOMPARE(Cell(*f.control<QTableView>("variableCongruence")->model(), 2, 0), QStringLiteral("3"));
  }

  void rotationThatCannotBeDoneIsExplained_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("problem");  // a part of the message
    const QString twoFactors = Tsv({{"F1", "F2"}, {".5", ".1"}, {".2", ".6"}, {".3", ".3"}});
    QTest::newRow("different numbers of factors")
        << twoFactors << Tsv({{"G1"}, {".5"}, {".2"}, {".3"}}) << "different numbers of factors";
    const QString twoByThree = Tsv({{"F1", "F2", "F3"}, {".5", ".1", ".2"}, {".2", ".6", ".1"}});
    QTest::newRow("fewer variables than factors")
        << twoByThree << twoByThree << "at least as many variables as factors";
    QTest::newRow("B all zeros") << twoFactors << Tsv({{"G1", "G2"}, {"0", "0"}, {"0", "0"}, {"0", "0"}})
                                 << "every loading is 0";
  }
  void rotationThatCannotBeDoneIsExplained() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, problem);
    CompareFixture f;
    f.paste(f.window->PaneA(), a);
    f.paste(f.window->PaneB(), b);
    f.control<QComboBox>("rotation")->setCurrentIndex(1);
    QSignalSpy shown(f.window.get(), &CompareWnd::comparisonShown);
    f.window->Compare();
    QTRY_VERIFY(!f.window->Comparing());
    QCOMPARE(shown.count(), 0);
    QVERIFY2(f.label("problem").startsWith(QStringLiteral("The comparison failed: ")), qPrintable(f.label("problem")));
    QVERIFY2(f.label("problem").contains(problem), qPrintable(f.label("problem")));
    QCOMPARE(f.window->PaneA().Text(), a.toUtf8());
    QCOMPARE(f.window->PaneB().Text(), b.toUtf8());
  }

  void changedInputsMarkTheResultsAsOld() {
    CompareFixture f;
    QVERIFY(f.showActive());
    f.loadStudies();
    QVERIFY(f.compare());
    QVERIFY(!f.control<QLabel>("staleNote")->isVisible());
    QTest::keyClicks(f.field("cutoff"), QStringLiteral("5"));
    QVERIFY(f.control<QLabel>("staleNote")->isVisible());
    QVERIFY(f.compare());
    QVERIFY(!f.control<QLabel>("staleNote")->isVisible());
  }
};

QTEST_MAIN(CompareWndTest)
#include "compare_wnd_test.moc"
