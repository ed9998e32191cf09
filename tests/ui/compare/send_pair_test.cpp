// A pair handed from the Compare Solutions window toward the main window: its six texts
// calculate to the pair's own indices (a reflected pair with B's loadings times -1), the
// cut-off goes as typed where the main window reads it the same, and solutions of more
// variables than the main window takes are not sent.
#include <string_view>

#include "engine/calculate.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "tests/ui/compare/compare_fixture.h"
#include "requests/pair_request.h"

using tandelo::CalculationRequest;
using tandelo::ui::CompareWnd;
using tandelo::ui::testing::CompareFixture;
namespace solutions = tandelo::solutions;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Builds the text a loading field should hold: one number to a line, with no line end after the
// last. With sign -1 a loading of 0.5 is written as its negative.
QString Lines(std::span<const double> loadings, double sign) {
  QStringList lines;
  for (double loading : loadings) lines << Q(tandelo::GeneralText(sign * loading));
  return lines.join(QLatin1Char('\n'));
}

void DoubleClick(QTableView* view, int row, int column) {
  // visualRect gives the place within the viewport, which is why the clicks go to the viewport and
  // not to the view. The view must be shown and laid out for the rectangle to be usable.
  const QRect cell = view->visualRect(view->model()->index(row, column));
  // As with a real double click, the view first sees the cell pressed and released.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

// The tests watch the window's pairSent signal and read the request it carries. The first two
// reach it through the mouse, the third by calling SendPair, which lets it run without showing the
// window.
class SendPairTest : public QObject {
  Q_OBJECT
 private slots:
  void doubleClickedPairCalculatesToItsOwnIndices() {
    CompareFixture f;
    // The window has to be on screen so that the table cells have positions to click on.
    QVERIFY(f.showActive());
    f.loadStudies();
    f.field("cutoff")->setText(QStringLiteral(".30"));
    QVERIFY(f.compare());
    // Made after the comparison, so the count starts with the first double click.
    QSignalSpy sent(f.window.get(), &CompareWnd::pairSent);

    const solutions::Comparison& comparison = f.window->Outcome()->Compared();
    auto* pairs = f.control<QTableView>("pairs");
    int reflected = 0;
    for (int row = 0; row < pairs->model()->rowCount(); ++row) {
      const solutions::MatchedPair& pair = comparison.Matched().pairs[static_cast<std::size_t>(row)];
      DoubleClick(pairs, row, 0);
      // One more signal for each row: the single click that goes before a double click must not
      // send a pair as well.
      QCOMPARE(sent.count(), row + 1);
      const auto request = sent.at(row).at(0).value<CalculationRequest>();
      QCOMPARE(Q(request.Nvariables), "17");
      QCOMPARE(Q(request.Nsubjects1), "300");
      QCOMPARE(Q(request.Nsubjects2), "250");
      QCOMPARE(Q(request.sFld), ".30");
      QCOMPARE(Q(request.InputFld1), Lines(comparison.A().Factor(pair.a), 1.0));
      // A reflected pair's indices were calculated with B's factor turned round, so its loadings
      // must go out with the opposite sign. Sent as read, they would calculate to a coefficient of
      // the other sign.
      QCOMPARE(Q(request.InputFld2),
               Lines(comparison.B().Factor(pair.b), pair.reflected ? -1.0 : 1.0));
      // What the main window's Calculate makes of these texts.
      QStringList messages;
      // Runs the calculation on the very texts that were sent, and collects any complaint so that
      // the check below can demand none.
      const tandelo::CalculationResult result = tandelo::Calculate(
          request, [&messages](std::string_view text) { messages << QString::fromUtf8(text); });
      QVERIFY(messages.isEmpty());
      // Compares the indices as formatted texts, because the result holds texts and the pair holds
      // numbers; the same functions bring both to the same digits.
      QCOMPARE(Q(result.rOutFld.value()), Q(tandelo::CongruenceText(pair.indices.rc)));
      QCOMPARE(Q(result.sOutFld.value()), Q(tandelo::SalienceText(pair.indices.s)));
      QCOMPARE(Q(result.ChiOutFld.value()), Q(tandelo::ChiSquareText(pair.indices.fit->chiSquare)));
      reflected += pair.reflected ? 1 : 0;
    }
    // Shows that the case with the sign changed did come up once; without a reflected pair the
    // loop would pass without trying it.
    QCOMPARE(reflected, 1);
    QVERIFY(f.messages.isEmpty());
  }

  void doubleClickedMatrixCellSendsThePairAsRead() {
    CompareFixture f;
    QVERIFY(f.showActive());
    f.loadStudies();
    QVERIFY(f.compare());
    QSignalSpy sent(f.window.get(), &CompareWnd::pairSent);
    const solutions::Comparison& comparison = f.window->Outcome()->Compared();
    // Picks a reflected pair because only there does the matrix differ from the list of pairs: the
    // same two factors go out with B's loadings unchanged.
    const solutions::MatchedPair& pair =
        *std::find_if(comparison.Matched().pairs.begin(), comparison.Matched().pairs.end(),
                      [](const solutions::MatchedPair& p) { return p.reflected; });
    // The row is A's factor and the column B's, so the pair's own numbers lead to its cell.
    DoubleClick(f.control<QTableView>("rcMatrix"), static_cast<int>(pair.a), static_cast<int>(pair.b));
    QCOMPARE(sent.count(), 1);
    const auto request = sent.at(0).at(0).value<CalculationRequest>();
    // The sign is 1.0 although the pair is reflected: a matrix cell stands for the two factors as
    // read.
    QCOMPARE(Q(request.InputFld2), Lines(comparison.B().Factor(pair.b), 1.0));
  }

  // The rows cover both sides of the limit of 99 variables, a six-digit sample size, and the
  // spelling of the cut-off. A spelling with a decimal point goes on unchanged, while 0,3 is
  // rewritten as .3.
  void cutoffAndSizesGoAsTheMainWindowTakesThem_data() {
    QTest::addColumn<int>("variables");
    QTest::addColumn<QString>("subjects");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("sentCutoff");  // empty: not sent
    QTest::newRow("cut-off as typed") << 3 << "300" << ".10" << ".10";
    QTest::newRow("cut-off of four digits, as typed") << 3 << "300" << "0.125" << "0.125";
    QTest::newRow("cut-off with a decimal comma: its shortest text") << 3 << "300" << "0,3" << ".3";
    QTest::newRow("six-digit sample") << 3 << "123456" << ".10" << ".10";
    QTest::newRow("99 variables") << 99 << "300" << ".10" << ".10";
    QTest::newRow("100 variables: not sent") << 100 << "300" << ".10" << "";
  }
  void cutoffAndSizesGoAsTheMainWindowTakesThem() {
    QFETCH(int, variables);
    QFETCH(QString, subjects);
    QFETCH(QString, cutoff);
    QFETCH(QString, sentCutoff);
    QStringList lines{QStringLiteral("F1")};
    // The loadings run from 0.1 to 0.9 and begin again: v = 8 gives 0.9 and v = 9 gives 0.1. No
    // loading is zero, whatever the number of variables.
    for (int v = 0; v < variables; ++v) lines << QStringLiteral("0.%1").arg(v % 9 + 1);
    const QString matrix = lines.join(QLatin1Char('\n'));
    CompareFixture f;
    f.paste(f.window->PaneA(), matrix);
    // Both panes get the same single factor, so factor 0 with factor 0 is the one pair there is to
    // send.
    f.paste(f.window->PaneB(), matrix);
    f.field("subjectsA")->setText(subjects);
    f.field("subjectsB")->setText(QStringLiteral("200"));
    f.field("cutoff")->setText(cutoff);
    QVERIFY(f.compare());
    QSignalSpy sent(f.window.get(), &CompareWnd::pairSent);
    f.window->SendPair(0, 0, false);
    if (sentCutoff.isEmpty()) {
      // The comparison itself takes 100 variables; the limit applies when the pair is sent, and
      // then a message appears and no signal.
      QCOMPARE(sent.count(), 0);
      QCOMPARE(f.messages, QStringList{"The main window takes 2 to 99 variables; these solutions have 100."});
    } else {
      QCOMPARE(sent.count(), 1);
      const auto request = sent.at(0).at(0).value<CalculationRequest>();
      QCOMPARE(Q(request.sFld), sentCutoff);
      // The sample size has to arrive with all its digits, which the row with 123456 tries.
      QCOMPARE(Q(request.Nsubjects1), subjects);
      QVERIFY(f.messages.isEmpty());
    }
  }
};

QTEST_MAIN(SendPairTest)
#include "send_pair_test.moc"
