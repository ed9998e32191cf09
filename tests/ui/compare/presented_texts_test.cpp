// The window shows the presentation layer's texts: its summary, unmatched line, agreement and
// every cell's text and tooltip are those the web page is given for the same comparison.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QTableView>
#include <QTest>

#include "presentation/comparison_texts.h"
#include "presentation/rc_picture.h"
#include "presentation/shown_numbers.h"
#include "tests/ui/compare/compare_fixture.h"

using tandelo::ui::testing::CompareFixture;
using tandelo::ui::testing::Tsv;
namespace presentation = tandelo::presentation;

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// The window's texts of the comparison on screen against the presentation layer's.
void CompareWithPresentation(const CompareFixture& f) {
  // Needs a finished comparison: the outcome is dereferenced unchecked, so callers verify
  // compare() first.
  const tandelo::ui::ComparisonOutcome& outcome = *f.window->Outcome();
  // The expected texts are made from the window's own outcome. What is tested is therefore the
  // wording and its place on screen, not the calculation.
  const presentation::ComparisonShown shown = presentation::Shown(outcome.made);
  // A failing QCOMPARE leaves this helper only and not the test that called it, so both tests call
  // it as their last step.
  QCOMPARE(f.label("summary"), Utf8(presentation::ComparisonSummary(shown)));
  QCOMPARE(f.label("unmatched"), Utf8(presentation::UnmatchedLine(outcome.Compared())));
  const QAbstractItemModel* matrix = f.control<QTableView>("rcMatrix")->model();
  // Rows are A's factors and columns B's, the order in which PairTooltip and Congruence take them.
  for (int row = 0; row < matrix->rowCount(); ++row) {
    for (int column = 0; column < matrix->columnCount(); ++column) {
      const QModelIndex cell = matrix->index(row, column);
      const auto fa = static_cast<std::size_t>(row);
      const auto fb = static_cast<std::size_t>(column);
      QCOMPARE(cell.data(Qt::ToolTipRole).toString(), Utf8(presentation::PairTooltip(shown, fa, fb)));
      QCOMPARE(cell.data(Qt::DisplayRole).toString(),
               Utf8(presentation::RcCellText(outcome.Compared().Congruence(fa, fb))));
    }
  }
  // Rotated() is null when nothing was rotated, and there is then no agreement to compare.
  if (const auto* rotated = outcome.Rotated()) {
    // The labels put words of their own before the figure, so only the end is compared.
    QVERIFY(f.label("rootMeanSquare").endsWith(Utf8(presentation::RmsrText(rotated->agreement.rootMeanSquareDifference))));
    QVERIFY(f.label("wholeCongruence")
                .endsWith(Utf8(presentation::CongruenceOrUndefined(rotated->agreement.wholeCongruence))));
  }
}

}  // namespace

// Both tests bring a comparison on screen, check that it has the feature they are about, and then
// leave the texts to CompareWithPresentation.
class PresentedTextsTest : public QObject {
  Q_OBJECT
 private slots:
  void studiesAsReadAndAfterRotation_data() {
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("subjects");
    QTest::newRow("as read, with chi-square") << 0 << true;
    QTest::newRow("after Procrustes rotation, no chi-square") << 1 << false;
  }
  void studiesAsReadAndAfterRotation() {
    QFETCH(int, rotation);
    QFETCH(bool, subjects);
    CompareFixture f;
    f.loadStudies();
    // Without the two sample sizes there is no chi-square, so summary and tooltips have to do
    // without it too.
    if (!subjects) {
      f.field("subjectsA")->clear();
      f.field("subjectsB")->clear();
    }
    f.control<QComboBox>("rotation")->setCurrentIndex(rotation);
    QVERIFY(f.compare());
    // Makes sure that the rotation row really reaches the part of the helper that compares the
    // agreement, and that the other row does not.
    QCOMPARE(f.window->Outcome()->Rotated() != nullptr, rotation == 1);
    CompareWithPresentation(f);
  }

  // Variables named in one solution only and a factor of B without a partner.
  void leftOutVariablesAndAnUnmatchedFactor() {
    CompareFixture f;
    // v1 to v4 are in both solutions, v5 only here and w5 only in B. On the shared four, F1 goes
    // with G2 and F2 with G1, as their high loadings fall on the same variables, which leaves G3
    // without a partner.
    f.paste(f.window->PaneA(), Tsv({{"", "F1", "F2"}, {"v1", ".8", ".1"}, {"v2", ".75", ".05"}, {"v3", ".1", ".8"},
                                    {"v4", ".05", ".7"}, {"v5", ".7", ".2"}}));
    f.paste(f.window->PaneB(), Tsv({{"", "G1", "G2", "G3"}, {"v1", ".1", ".8", ".2"}, {"v2", ".1", ".7", ".1"},
                                    {"v3", ".8", ".1", ".3"}, {"v4", ".7", ".1", ".2"}, {"w5", ".1", ".6", ".5"}}));
    QVERIFY(f.compare());
    // These two checks show that the left-out variables and the unmatched factor did occur, so
    // that the comparison of texts below covers them.
    QVERIFY(f.label("summary").contains(QStringLiteral("left out")));
    QVERIFY(!f.label("unmatched").isEmpty());
    CompareWithPresentation(f);
  }
};

QTEST_MAIN(PresentedTextsTest)
#include "presented_texts_test.moc"
