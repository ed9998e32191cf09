// The parts of the window with rules of their own: the colour scale of the rc matrix.
#include <QColor>
#include <QTest>

#include "presentation/rc_picture.h"
#include "ui/shared/cell_colours.h"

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
};

QTEST_MAIN(ComparePartsTest)
#include "compare_parts_test.moc"
