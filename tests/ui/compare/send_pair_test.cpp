// A pair handed from the Compare Solutions window to the main window: its six texts, written
// into the main window's fields, calculate there to the pair's own rc (a reflected pair
// with B's loadings times -1), and a pair the main window cannot hold is not sent.
#include <QPlainTextEdit>

#include "app/pictures.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/salience.h"
#include "engine/number_text.h"
#include "tests/ui/compare/compare_fixture.h"
#include "ui/compare/pair_request.h"
#include "ui/main/control_wnd.h"

using tandelo::CalculationRequest;
using tandelo::ui::CompareWnd;
using tandelo::ui::testing::CompareFixture;
namespace solutions = tandelo::solutions;

namespace {

// What the application's owner of the windows does with a pair: write the six texts into
// the main window's fields and calculate.
struct MainWindow {
  QStringList messages;
  tandelo::ui::ControlWnd window{tandelo::ui::UserAlerts{
      .showMessage = [this](const QString& text) { messages << text; },
      .beep = [] {},
  }};

  QString text(const char* name) const {
    if (auto* column = window.findChild<QPlainTextEdit*>(QString::fromLatin1(name))) return column->toPlainText();
    return window.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
  }

  void show(const CalculationRequest& request) {
    const auto set = [this](const char* name, const std::string& text) {
      window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromStdString(text));
    };
    set("Nvariables", request.Nvariables);
    set("Nsubjects1", request.Nsubjects1);
    set("Nsubjects2", request.Nsubjects2);
    set("sFld", request.sFld);
    window.findChild<QPlainTextEdit*>(QStringLiteral("InputFld1"))->setPlainText(QString::fromStdString(request.InputFld1));
    window.findChild<QPlainTextEdit*>(QStringLiteral("InputFld2"))->setPlainText(QString::fromStdString(request.InputFld2));
    window.CalculateBtn_Action();
  }
};

QString Lines(std::span<const double> loadings, double sign) {
  QStringList lines;
  for (double loading : loadings) lines << QString::fromStdString(tandelo::GeneralText(sign * loading));
  return lines.join(QLatin1Char('\n'));
}

void DoubleClick(QTableView* view, int row, int column) {
  const QRect cell = view->visualRect(view->model()->index(row, column));
  // As with a real double click, the view first sees the cell pressed and released.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

class SendPairTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { tandelo::SetPictureFolders({QStringLiteral(TANDELO_RESOURCES_DIR)}); }

  void doubleClickedPairCalculatesInTheMainWindow() {
    CompareFixture f;
    QVERIFY(f.showActive());
    f.loadStudies();
    f.field("cutoff")->setText(QStringLiteral(".30"));
    QVERIFY(f.compare());
    MainWindow main;
    QObject::connect(f.window.get(), &CompareWnd::pairSent, &main.window,
                     [&main](const CalculationRequest& request) { main.show(request); });

    const solutions::Comparison& comparison = f.window->Outcome()->comparison;
    auto* pairs = f.control<QTableView>("pairs");
    int reflected = 0;
    for (int row = 0; row < pairs->model()->rowCount(); ++row) {
      const solutions::MatchedPair& pair = comparison.Matched().pairs[static_cast<std::size_t>(row)];
      DoubleClick(pairs, row, 0);
      QVERIFY(main.messages.isEmpty());
      QCOMPARE(main.text("Nvariables"), QStringLiteral("17"));
      QCOMPARE(main.text("Nsubjects1"), QStringLiteral("300"));
      QCOMPARE(main.text("Nsubjects2"), QStringLiteral("250"));
      QCOMPARE(main.text("sFld"), QStringLiteral(".30"));
      QCOMPARE(main.text("rOutFld"), QString::fromStdString(tandelo::CongruenceText(pair.indices.rc)));
      QCOMPARE(main.text("sOutFld"), QString::fromStdString(tandelo::SalienceText(pair.indices.s)));
      QCOMPARE(main.text("ChiOutFld"), QString::fromStdString(tandelo::ChiSquareText(pair.indices.fit->chiSquare)));
      // Each column carries its loadings and then the main window's read-back of them.
      const QString columnB = Lines(comparison.B().Factor(pair.b), pair.reflected ? -1.0 : 1.0);
      QVERIFY(main.text("InputFld1").startsWith(Lines(comparison.A().Factor(pair.a), 1.0) + QStringLiteral("\n")));
      QVERIFY(main.text("InputFld2").startsWith(columnB + QStringLiteral("\n")));
      QVERIFY(main.text("InputFld2").contains(QStringLiteral("Data as read")));
      reflected += pair.reflected ? 1 : 0;
    }
    QCOMPARE(reflected, 1);
  }

  void doubleClickedMatrixCellSendsThePairAsRead() {
    CompareFixture f;
    QVERIFY(f.showActive());
    f.loadStudies();
    QVERIFY(f.compare());
    QSignalSpy sent(f.window.get(), &CompareWnd::pairSent);
    const solutions::Comparison& comparison = f.window->Outcome()->comparison;
    const solutions::MatchedPair& pair =
        *std::find_if(comparison.Matched().pairs.begin(), comparison.Matched().pairs.end(),
                      [](const solutions::MatchedPair& p) { return p.reflected; });
    DoubleClick(f.control<QTableView>("rcMatrix"), static_cast<int>(pair.a), static_cast<int>(pair.b));
    QCOMPARE(sent.count(), 1);
    const auto request = sent.at(0).at(0).value<CalculationRequest>();
    QCOMPARE(QString::fromStdString(request.InputFld2), Lines(comparison.B().Factor(pair.b), 1.0));
  }

  void pairTheMainWindowCannotHoldIsNotSent_data() {
    QTest::addColumn<int>("variables");
    QTest::addColumn<QString>("subjects");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("sentCutoff");  // empty: not sent
    QTest::newRow("cut-off as typed") << 3 << "300" << ".10" << ".10";
    QTest::newRow("cut-off too long as typed, short as a number") << 3 << "300" << "0.250" << ".25";
    QTest::newRow("cut-off with a decimal comma") << 3 << "300" << "0,3" << ".3";
    QTest::newRow("cut-off of four digits") << 3 << "300" << ".125" << "";
    QTest::newRow("100 variables") << 100 << "300" << ".10" << "";
    QTest::newRow("six-digit sample") << 3 << "123456" << ".10" << "";
  }
  void pairTheMainWindowCannotHoldIsNotSent() {
    QFETCH(int, variables);
    QFETCH(QString, subjects);
    QFETCH(QString, cutoff);
    QFETCH(QString, sentCutoff);
    QStringList lines{QStringLiteral("F1")};
    for (int v = 0; v < variables; ++v) lines << QStringLiteral("0.%1").arg(v % 9 + 1);
    const QString matrix = lines.join(QLatin1Char('\n'));
    CompareFixture f;
    f.paste(f.window->PaneA(), matrix);
    f.paste(f.window->PaneB(), matrix);
    f.field("subjectsA")->setText(subjects);
    f.field("subjectsB")->setText(QStringLiteral("200"));
    f.field("cutoff")->setText(cutoff);
    QVERIFY(f.compare());
    QSignalSpy sent(f.window.get(), &CompareWnd::pairSent);
    f.window->SendPair(0, 0, false);
    if (sentCutoff.isEmpty()) {
      QCOMPARE(sent.count(), 0);
      QCOMPARE(f.messages.size(), 1);
    } else {
      QCOMPARE(sent.count(), 1);
      QCOMPARE(QString::fromStdString(sent.at(0).at(0).value<CalculationRequest>().sFld), sentCutoff);
      QVERIFY(f.messages.isEmpty());
    }
  }
};

QTEST_MAIN(SendPairTest)
#include "send_pair_test.moc"
