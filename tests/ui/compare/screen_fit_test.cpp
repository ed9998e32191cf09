// Compare Solutions on a screen of 1280 by 800 pixels: the window with its frame lies on the
// screen, every settings field shows its digits whole, and after an oblique comparison the
// factor correlations of rotated B are shown whole, the matrix's side scrolling to them.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include "tests/ui/compare/compare_fixture.h"
#include "ui/compare/correlations_field.h"

using tandelo::ui::testing::CompareFixture;

namespace {

QString ObliqueData(const char* name) { return QStringLiteral(TANDELO_OBLIQUE_DATA "/") + QString::fromLatin1(name); }

// Whether the field has room for its whole text.
bool ShowsWhole(const QLineEdit& field) {
  const int room = field.contentsRect().width() - field.textMargins().left() - field.textMargins().right();
  // A line edit keeps a few pixels of its own on either side of the text.
  return QFontMetrics(field.font()).horizontalAdvance(field.text()) + 6 <= room;
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT
 private slots:
  void theWindowAndItsResultsFitTheScreen() {
    QCOMPARE(QApplication::primaryScreen()->size(), QSize(1280, 800));
    CompareFixture f;
    f.window->PaneA().OpenFile(ObliqueData("bfi_a.csv"));
    f.window->PaneB().OpenFile(ObliqueData("bfi_b.csv"));
    f.window->CorrelationsOfA().OpenFile(ObliqueData("bfi_a_phi.csv"));
    f.window->CorrelationsOfB().OpenFile(ObliqueData("bfi_b_phi.csv"));
    f.field("subjectsA")->setText(QStringLiteral("2236"));
    f.field("subjectsB")->setText(QStringLiteral("188100"));
    f.field("permutations")->setText(QStringLiteral("1000000"));
    f.field("seed")->setText(QStringLiteral("20260101"));
    f.control<QComboBox>("rotation")->setCurrentIndex(2);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(f.compare());
    QTest::qWait(50);  // the layout of the results

    const QRect screen = f.window->screen()->availableGeometry();
    QVERIFY2(screen.contains(f.window->frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4").arg(f.window->frameGeometry().x()).arg(
                 f.window->frameGeometry().y()).arg(f.window->frameGeometry().width()).arg(
                 f.window->frameGeometry().height())));
    for (const char* name : {"subjectsA", "subjectsB", "cutoff", "permutations", "seed", "starts"}) {
      QVERIFY2(ShowsWhole(*f.field(name)), name);
    }
    // Each pane shows enough of its loadings to be read without scrolling at every row, and
    // the results as many rows of the rc matrix.
    for (const char* name : {"tableA", "tableB", "rcMatrix"}) {
      const auto* loadings = f.control<QTableView>(name);
      const int shown = loadings->viewport()->height() / loadings->verticalHeader()->defaultSectionSize();
      QVERIFY2(shown >= 5, qPrintable(QStringLiteral("%1 shows %2 rows").arg(QLatin1String(name)).arg(shown)));
    }

    // The table of rotated B's factor correlations whole, the convergence line below it.
    const auto* table = f.control<QTableView>("correlations");
    const auto* convergence = f.control<QLabel>("convergence");
    const int rows = table->model()->rowCount();
    QCOMPARE(rows, 5);
    QVERIFY(table->height() >= table->horizontalHeader()->height() + rows * table->verticalHeader()->defaultSectionSize());
    QVERIFY(convergence->geometry().top() >= table->geometry().bottom());
    auto* side = f.control<QScrollArea>("matrixSide");
    side->verticalScrollBar()->setValue(side->verticalScrollBar()->maximum());
    QTest::qWait(20);
    QCOMPARE(table->visibleRegion().boundingRect().height(), table->height());
    QCOMPARE(convergence->visibleRegion().boundingRect().height(), convergence->height());
  }
};

int main(int argc, char* argv[]) {
  // The offscreen desktop, its one screen as large as a small laptop's, frames drawn.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TANDELO_SCREEN_CONFIG);
  QApplication application(argc, argv);
  ScreenFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "screen_fit_test.moc"
