// Oblique solutions in the Compare Solutions window: factor correlations opened and pasted
// beside the panes, faults in them told with their place, the rotation "Oblique toward A"
// giving the library's rotated Phi and convergence line, a target with NA cells, and
// structures refused without Phi; a pane filled from a group of a data file.
#include <QFile>
#include <cmath>
#include <QThreadPool>

#include "engine/number_text.h"
#include "solutions/factor_correlations.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/target_matrix.h"
#include "tests/ui/compare/compare_fixture.h"
#include "ui/compare/correlations_field.h"
#include "ui/shared/data_factoring_dialog.h"

using tandelo::ui::CorrelationsField;
using tandelo::ui::testing::CompareFixture;
namespace solutions = tandelo::solutions;

namespace {

// The folder macro is joined to the "/" literal by the preprocessor, so the build has to define
// TANDELO_OBLIQUE_DATA as a quoted string, not as a bare path.
QString ObliqueData(const char* name) { return QStringLiteral(TANDELO_OBLIQUE_DATA "/") + QString::fromLatin1(name); }

// A file that cannot be read ends the whole run through qFatal. QVERIFY returns without a value,
// so it cannot stand in a function that returns a string.
std::string ReadText(const char* name) {
  QFile file(ObliqueData(name));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", name);
  return file.readAll().toStdString();
}

// The bfi solutions of men (A) and women (B) with their factor correlations in the window.
void LoadBfi(const CompareFixture& f, const char* fileA = "bfi_a.csv") {
  f.window->PaneA().OpenFile(ObliqueData(fileA));
  f.window->PaneB().OpenFile(ObliqueData("bfi_b.csv"));
  f.window->CorrelationsOfA().OpenFile(ObliqueData("bfi_a_phi.csv"));
  f.window->CorrelationsOfB().OpenFile(ObliqueData("bfi_b_phi.csv"));
  // These sizes and the cut-off are repeated as numbers in LibraryResult. Change them in both
  // places, or the window and the library are asked different questions.
  f.field("subjectsA")->setText(QStringLiteral("919"));
  f.field("subjectsB")->setText(QStringLiteral("1881"));
  f.field("cutoff")->setText(QStringLiteral(".30"));
  // Index 2 is the oblique rotation, the one LibraryResult asks for. The tests below go by
  // position too: 0 compares without rotation, and 1 is a rotation that takes no starts.
  f.control<QComboBox>("rotation")->setCurrentIndex(2);
}

// What the library gives for the same files.
solutions::TwoSolutionComparison LibraryResult(const char* fileA, const char* parsedAs) {
  // A is the target and may hold NA cells, as bfi_a_partial.csv does, so it goes through the
  // target parser while B goes through the one for plain loadings.
  const solutions::LoadingMatrix a = solutions::ParseTargetMatrix(ReadText(fileA), parsedAs);
  const solutions::LoadingMatrix b = solutions::ParseLoadingMatrix(ReadText("bfi_b.csv"), "B");
  // Neither the number of random starts nor the seed is passed here. The results can equal the
  // window's only while the library's defaults agree with what the window's fields hold at the
  // start.
  return solutions::CompareTwoSolutions(
      solutions::AlignVariables(a, b), solutions::ParseFactorCorrelations(ReadText("bfi_a_phi.csv"), "Phi A"),
      solutions::ParseFactorCorrelations(ReadText("bfi_b_phi.csv"), "Phi B"),
      {.rotation = solutions::RotationMethod::ObliqueTarget}, {.sizes = {919, 1881}, .cutoff = 0.3});
}

}  // namespace

// QTEST_MAIN runs the private slots one by one, and a slot ending in _data supplies the rows for
// the test of the same name. Each test builds its own CompareFixture, so windows and typed
// settings do not carry over. The clipboard and the global thread pool belong to the process,
// which is why the tests that use the clipboard directly set it just before pasting.
class ObliqueWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Both rows run through the same checks and differ only in the file for A. The expected values
  // come from the library for that same file, so no figure has to be kept per row.
  void obliqueRotationShowsRotatedPhiAndTheConvergenceLine_data() {
    QTest::addColumn<QString>("fileA");
    QTest::newRow("full target") << QStringLiteral("bfi_a.csv");
    QTest::newRow("partially specified target") << QStringLiteral("bfi_a_partial.csv");
  }
  void obliqueRotationShowsRotatedPhiAndTheConvergenceLine() {
    QFETCH(QString, fileA);
    CompareFixture f;
    // The bytes are held in a variable because constData() points into them. The pointer is used
    // twice, for the window and for the library, and a temporary would be gone by then.
    const QByteArray name = fileA.toLatin1();
    LoadBfi(f, name.constData());
    QVERIFY(f.compare());
    const solutions::TwoSolutionComparison expected = LibraryResult(name.constData(), "A");
    const solutions::TwoSolutionComparison& made = f.window->Outcome()->made;
    QVERIFY(made.convergence && made.convergence->converged);
    const std::size_t iterations = expected.convergence->iterations;
    // The iterations and both counts of starts are compared as well as the figures, so a window
    // that reaches the same solution from other starts still fails.
    QCOMPARE(made.convergence->iterations, iterations);
    QCOMPARE(made.convergence->starts, expected.convergence->starts);
    QCOMPARE(made.convergence->startsReachingBest, expected.convergence->startsReachingBest);
    QCOMPARE(made.phiBCompared->values, expected.phiBCompared->values);
    // Index 2 is the third matched pair. Its rc depends on the matching, the reflections and the
    // rotation together.
    QCOMPARE(made.Compared().Matched().pairs[2].indices.rc, expected.Compared().Matched().pairs[2].indices.rc);

    const auto* table = f.control<QTableView>("correlations");
    // isHidden() tells whether the table itself was hidden. It works in a window that was not
    // shown, where isVisible() would be false for its children in either case.
    QVERIFY(!table->isHidden());
    QCOMPARE(table->model()->rowCount(), 5);
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("MR2"));
    // Row 0, column 1 is the correlation of the first two factors. The expected text is made with
    // the program's own PictureText and three decimals, so rounding is the same on both sides.
    QCOMPARE(table->model()->index(0, 1).data().toString(),
             QString::fromStdString(tandelo::PictureText(expected.phiBCompared->At(0, 1), "0.000")));
    QCOMPARE(table->accessibleName(), QStringLiteral("Factor correlations of rotated B"));
    // The number of iterations is put in from the library's result, so the sentence is tested
    // without fixing a count that a change in the algorithm would move.
    QVERIFY2(f.label("convergence").startsWith(
                 QStringLiteral("The oblique rotation converged after %1 iterations").arg(iterations)),
             qPrintable(f.label("convergence")));
    // How many of the starts reached the lowest criterion, after the convergence.
    QVERIFY2(f.label("convergence").contains(
                 QStringLiteral(" starts (B in A's factor order, B's factors as read and 30 random, seed 1)")),
             qPrintable(f.label("convergence")));
    QVERIFY(f.label("summary").contains(QStringLiteral("B rotated obliquely toward A's pattern")));
    // What was done to B before the rotation: its factors matched to A's, some reflected.
    QVERIFY2(f.label("summary").contains(QStringLiteral("B's factors matched to A's (MR1 and MR4 reflected), then ")),
             qPrintable(f.label("summary")));
    const QAbstractItemModel* pairs = f.control<QTableView>("pairs")->model();
    for (int k = 0; k < 5; ++k) {
      QCOMPARE(pairs->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Reflected"));
      // The flag comes from the library's record of where the rotated factor k came from, and the
      // table must put it into words in the same row.
      QCOMPARE(pairs->index(k, 2).data().toString(),
               expected.Rotated()->origins[static_cast<std::size_t>(k)].reflected ? QStringLiteral("yes")
                                                                                  : QStringLiteral("no"));
      // After the rotation toward A the factors are paired in A's order, so the first two columns
      // must read the same in all five rows.
      QCOMPARE(pairs->index(k, 1).data().toString(), pairs->index(k, 0).data().toString());
    }
  }

  void theStartsFieldServesTheObliqueRotationOnly() {
    CompareFixture f;
    LoadBfi(f);
    QVERIFY(f.field("starts")->isEnabled());
    f.field("starts")->setText(QStringLiteral("4"));
    QVERIFY(f.compare());
    // B in A's factor order, B's factors as read, and the four random starts asked for.
    QCOMPARE(f.window->Outcome()->made.convergence->starts, std::size_t(6));
    QVERIFY2(f.label("convergence").contains(QStringLiteral("and 4 random, seed 1")), qPrintable(f.label("convergence")));
    f.control<QComboBox>("rotation")->setCurrentIndex(1);
    // The field is switched off as soon as the rotation changes; no new Compare is needed for it.
    QVERIFY(!f.field("starts")->isEnabled());
  }

  // B's Phi is shown here although nothing is rotated, because matching alone reorders B's factors
  // and the correlations have to follow them. The convergence line is hidden, as there is no
  // iteration to tell of.
  void withoutRotationBsPhiFollowsItsMatchedFactors() {
    CompareFixture f;
    LoadBfi(f);
    f.control<QComboBox>("rotation")->setCurrentIndex(0);
    QVERIFY(f.compare());
    const auto* table = f.control<QTableView>("correlations");
    QVERIFY(!table->isHidden());
    QCOMPARE(table->accessibleName(), QStringLiteral("Factor correlations of B's matched factors, in A's order"));
    QVERIFY(f.control<QLabel>("convergence")->isHidden());
    QVERIFY(f.window->Outcome()->made.phiBCompared.has_value());
  }

  void aFaultInFactorCorrelationsIsToldWithItsPlaceAndStopsCompare() {
    CompareFixture f;
    LoadBfi(f);
    QApplication::clipboard()->setText(QStringLiteral(",MR1,MR2\nMR1,1,.3\nMR2,.4,1\n"));
    f.window->CorrelationsOfB().PasteClipboard();
    QVERIFY(f.window->CorrelationsOfB().HasFault());
    QCOMPARE(f.label("phiStatusB"), QStringLiteral("pasted text, not factor correlations: Line 3, column 5: the matrix "
                                                   "is not symmetric: .4 here, .3 at line 2, column 7 ('MR2' with "
                                                   "'MR1')"));
    f.window->Compare();
    // The fault stops Compare before any work starts, so this holds right after the call, without
    // waiting.
    QVERIFY(!f.window->Comparing());
    QVERIFY2(f.label("problem").startsWith(QStringLiteral("Factor correlations of B: ")), qPrintable(f.label("problem")));
    f.window->CorrelationsOfB().Clear();
    QVERIFY(!f.window->CorrelationsOfB().HasFault());
    QCOMPARE(f.label("phiStatusB"), QStringLiteral("none; the factors count as uncorrelated"));
  }

  void structuresWithoutPhiAreRefusedInWords() {
    CompareFixture f;
    LoadBfi(f);
    // Only B loses its Phi while A keeps its own, so the message must name B's file.
    f.window->CorrelationsOfB().Clear();
    f.control<QComboBox>("rotation")->setCurrentIndex(1);
    f.control<QComboBox>("matrix")->setCurrentIndex(1);
    f.window->Compare();
    // Unlike a fault in a field, this refusal may come after the comparison was started, so the
    // test waits for the end before it reads the problem.
    QTRY_VERIFY(!f.window->Comparing());
    QVERIFY2(f.label("problem").contains(QStringLiteral("bfi_b.csv: has no factor correlations (Phi): comparing "
                                                        "structure matrices needs them")),
             qPrintable(f.label("problem")));
    // A refused comparison must leave no work running in the shared pool, where it could reach
    // into later tests.
    QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
  }

  // From Data… fills the pane with the group's pattern, its Phi beside it and its cases.
  void aPaneFromDataTakesTheGroupsPatternPhiAndCases() {
    CompareFixture f;
    // This is the answer the data file dialog will give, so it is set before the clicks that ask
    // for it.
    f.dataFile = QStringLiteral(TANDELO_EFA_DATA "/survey.csv");
    f.control<QPushButton>("fromDataB")->click();
    auto* dialog = f.window->findChild<tandelo::ui::FactorDataDialog*>();
    // The click returns while the dialog stays open, so the test can go on and fill it in. A
    // dialog that blocked inside the click would hang the test here.
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QPushButton*>(QStringLiteral("openData"))->click();
    auto* groupBy = dialog->findChild<QComboBox*>(QStringLiteral("groupBy"));
    groupBy->setCurrentIndex(groupBy->findText(QStringLiteral("sex")));
    auto* pick = dialog->findChild<QComboBox*>(QStringLiteral("groups"));
    // '2' is a value of the column sex, so the column is chosen first and the list of groups
    // searched after it.
    pick->setCurrentIndex(pick->findText(QStringLiteral("2")));
    dialog->findChild<QLineEdit*>(QStringLiteral("variables"))->setText(QStringLiteral("v1-v6"));
    dialog->findChild<QLineEdit*>(QStringLiteral("factors"))->setText(QStringLiteral("2"));
    dialog->findChild<QPushButton*>(QStringLiteral("factorData"))->click();
    // The factoring outlasts the click, so the pane is polled for up to 20 seconds until it holds
    // a matrix.
    QTRY_VERIFY_WITH_TIMEOUT(f.window->PaneB().Matrix() != nullptr, 20000);

    const solutions::LoadingMatrix& b = *f.window->PaneB().Matrix();
    QCOMPARE(b.source, f.dataFile.toStdString() + ", group '2'");
    QCOMPARE(b.factorNames, (std::vector<std::string>{"MR1", "MR2"}));
    QCOMPARE(b.variableCount, std::size_t{6});
    QVERIFY(f.label("sourceB").contains(QStringLiteral("group '2'")));
    QCOMPARE(f.field("subjectsB")->text(), QStringLiteral("118"));
    const auto phi = f.window->CorrelationsOfB().Correlations();
    QVERIFY(phi && phi->FactorCount() == 2);
    // In a matrix of two factors, values 1 and 2 are the two cells off the diagonal. They must be
    // equal by symmetry, and below 1 in size for factors that are distinct.
    QVERIFY(std::abs(phi->values[1]) < 1.0 && phi->values[1] == phi->values[2]);
    QVERIFY(!f.window->PaneA().Matrix());
  }

  // A printout that holds both fills the pane and its Phi field; a plain table pasted over it
  // takes the printout's Phi away, and Phi given on its own stays.
  void aPastedPsychPrintoutGivesThePatternAndItsPhi() {
    CompareFixture f;
    QFile file(QStringLiteral(TANDELO_CORRELATION_DATA "/psych_fa_bfi.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString printout = QString::fromUtf8(file.readAll());
    f.paste(f.window->PaneA(), printout);
    QVERIFY(f.window->PaneA().Matrix());
    const auto phi = f.window->CorrelationsOfA().Correlations();
    QVERIFY(phi && phi->FactorCount() == 5);
    // The names must agree in order too (MR2, MR1, MR3, MR5, MR4), since Phi's rows and columns
    // belong to the pattern's columns by position.
    QCOMPARE(phi->factorNames, f.window->PaneA().Matrix()->factorNames);
    QVERIFY(f.window->CorrelationsOfA().CameWithPattern());
    QCOMPARE(f.label("phiStatusA"), QStringLiteral("with the pattern, from pasted text (psych printout): 5 factors (MR2, "
                                                   "MR1, MR3, MR5, MR4)"));
    QVERIFY(!f.window->CorrelationsOfB().Correlations());

    // This file holds loadings alone. Were the printout's Phi left in its field, it would be
    // applied to a pattern it does not belong to.
    f.window->PaneA().OpenFile(ObliqueData("bfi_a.csv"));
    QVERIFY(!f.window->CorrelationsOfA().Correlations());
    QCOMPARE(f.label("phiStatusA"), QStringLiteral("none; the factors count as uncorrelated"));
    f.window->CorrelationsOfA().OpenFile(ObliqueData("bfi_a_phi.csv"));
    f.window->PaneA().OpenFile(ObliqueData("bfi_a.csv"));
    QVERIFY(f.window->CorrelationsOfA().Correlations());

    // R's print of Phi pasted into the field.
    QFile rounded(QStringLiteral(TANDELO_CORRELATION_DATA "/phi_rounded.txt"));
    QVERIFY(rounded.open(QIODevice::ReadOnly));
    QApplication::clipboard()->setText(QString::fromUtf8(rounded.readAll()));
    f.window->CorrelationsOfB().PasteClipboard();
    QCOMPARE(f.label("phiStatusB"), QStringLiteral("pasted text (R printout): 5 factors (MR2, MR1, MR3, MR5, MR4)"));
  }

  void aTargetsNALoadingsShowAsSuchAndStayInTheMainWindow() {
    CompareFixture f;
    LoadBfi(f, "bfi_a_partial.csv");
    QVERIFY2(f.label("statusA").endsWith(QStringLiteral("; 28 loadings unspecified (NA), a target for the oblique "
                                                        "rotation")),
             qPrintable(f.label("statusA")));
    const auto* table = f.control<QTableView>("tableA");
    QCOMPARE(table->model()->index(1, 2).data().toString(), QStringLiteral("NA"));
    QVERIFY(f.compare());
    // The comparison itself accepts a target with NA cells; what is refused is sending one of its
    // pairs on, and the reason arrives as a message. The count is checked first so that front()
    // has something to return.
    f.window->SendPair(2, 2, false);
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages.front().contains(QStringLiteral("leaves loadings unspecified (NA)")),
             qPrintable(f.messages.front()));
  }
};

// The macro supplies main with a QApplication, which the widgets need. The .moc include below it
// is required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(ObliqueWindowTest)
#include "oblique_window_test.moc"
