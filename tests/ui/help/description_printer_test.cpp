// Printing the help text: the cut into page blocks, and whole print jobs through a print
// dialog that hands back a PDF printer (or cancels).
#include "ui/help/description_printer.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "app/menu.h"
#include "ui/help/description_wnd.h"

Q_DECLARE_METATYPE(std::vector<tandelo::ui::PrintSpan>)

namespace {

using tandelo::ui::CutIntoBlocks;
using tandelo::ui::DescriptionWnd;
using tandelo::ui::PrintSpan;
using Spans = std::vector<PrintSpan>;

// Lines of the given heights, one below the other from the top.
Spans Stacked(std::initializer_list<qreal> heights) {
  Spans lines;
  qreal top = 0;
  for (qreal height : heights) {
    lines.push_back({top, top + height});
    top += height;
  }
  return lines;
}

// A print dialog that counts its calls and hands back a PDF printer writing to `path`, or
// cancels when `path` is empty.
struct PdfDialog {
  QString path;
  int shown = 0;

  tandelo::ui::PrintDialog dialog() {
    return [this]() -> std::unique_ptr<QPrinter> {
      ++shown;
      if (path.isEmpty()) return nullptr;
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(path);
      return printer;
    };
  }
};

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  int pages = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++pages;
  return pages;
}

QTextEdit* HelpArea(const QWidget& window) {
  return window.findChild<QTextEdit*>(QStringLiteral("DescribeFld2"));
}

class DescriptionPrinterTest : public QObject {
  Q_OBJECT

 private slots:
  void cutsAtLineEnds_data() {
    QTest::addColumn<Spans>("lines");
    QTest::addColumn<Spans>("blocks");
    QTest::newRow("no lines, no block") << Spans{} << Spans{};
    QTest::newRow("lines filling exactly one block")
        << Stacked({360, 360}) << Spans{{0, 720}};
    QTest::newRow("a line one point too many starts the next block")
        << Stacked({360, 361}) << Spans{{0, 360}, {360, 721}};
    QTest::newRow("the block ends at the last whole line")
        << Stacked({300, 300, 300, 300}) << Spans{{0, 600}, {600, 1200}};
    QTest::newRow("the gap between paragraphs is not printed")
        << Spans{{0, 700}, {710, 720}, {730, 1000}} << Spans{{0, 720}, {730, 1000}};
    QTest::newRow("cells of one row stay together")
        << Spans{{0, 600}, {600, 700}, {610, 730}, {610, 650}}
        << Spans{{0, 600}, {600, 730}};
    QTest::newRow("lines in any order come out top to bottom")
        << Spans{{400, 800}, {0, 400}} << Spans{{0, 400}, {400, 800}};
    QTest::newRow("a line taller than a block is cut in block-high pieces")
        << Stacked({100, 1500, 100})
        << Spans{{0, 100}, {100, 820}, {820, 1540}, {1540, 1700}};
  }
  void cutsAtLineEnds() {
    QFETCH(Spans, lines);
    QFETCH(Spans, blocks);
    QCOMPARE(CutIntoBlocks(lines, tandelo::ui::kPrintBlockHeight), blocks);
  }

  void printsTheTextAsItStands_data() {
    QTest::addColumn<QString>("text");  // null: the help text as opened
    QTest::addColumn<int>("fewestPages");
    QTest::addColumn<int>("mostPages");  // the wrap depends on the installed font
    QTest::addColumn<bool>("boldTitle");
    QTest::newRow("the help text, over several pages") << QString() << 4 << 8 << true;
    QTest::newRow("a short text, on one page")
        << QStringLiteral("Tandelo\r\n\r\nA short note.") << 1 << 1 << false;
    QTest::newRow("an emptied text, no page at all") << QStringLiteral("") << 0 << 0 << false;
  }
  void printsTheTextAsItStands() {
    QFETCH(QString, text);
    QFETCH(int, fewestPages);
    QFETCH(int, mostPages);
    QFETCH(bool, boldTitle);
    QTemporaryDir folder;
    PdfDialog dialog{folder.filePath(QStringLiteral("help.pdf"))};
    DescriptionWnd window(dialog.dialog());
    // Replaced as a whole, with no style carried over from the bold title.
    if (!text.isNull()) HelpArea(window)->document()->setPlainText(text);

    QCOMPARE(window.Print_Action(), false);
    QCOMPARE(dialog.shown, 1);
    const tandelo::ui::PrintColumn column(*HelpArea(window)->document());
    const int blocks = static_cast<int>(column.blocks().size());
    QVERIFY2(blocks >= fewestPages && blocks <= mostPages, qPrintable(QString::number(blocks)));
    for (const PrintSpan& block : column.blocks())
      QVERIFY(block.bottom - block.top <= tandelo::ui::kPrintBlockHeight);
    if (blocks == 0) {
      QVERIFY(!QFile::exists(dialog.path));
      return;
    }
    const QByteArray pdf = ReadFile(dialog.path);
    QCOMPARE(PdfPageCount(pdf), blocks);  // one block a page, no empty page after the last
    QCOMPARE(pdf.contains("Bold"), boldTitle);
  }

  void printChosenFromTheMenuPrints() {
    QTemporaryDir folder;
    PdfDialog dialog{folder.filePath(QStringLiteral("help.pdf"))};
    DescriptionWnd window(dialog.dialog());
    tandelo::Menu().choose(QStringLiteral("Print"), &window);
    QCOMPARE(dialog.shown, 1);
    QVERIFY(PdfPageCount(ReadFile(dialog.path)) > 1);
  }

  void cancelPrintsNothing() {
    PdfDialog dialog;
    DescriptionWnd window(dialog.dialog());
    QCOMPARE(window.Print_Action(), false);
    QCOMPARE(dialog.shown, 1);
  }

  void columnWidthIsTheWindowsNeither_data() {
    QTest::addColumn<int>("clientWidth");
    QTest::newRow("narrow window") << 150;
    QTest::newRow("wide window") << 1200;
  }
  void columnWidthIsTheWindowsNeither() {
    QFETCH(int, clientWidth);
    QTemporaryDir folder;
    PdfDialog dialog{folder.filePath(QStringLiteral("as-opened.pdf"))};
    DescriptionWnd window(dialog.dialog());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Print_Action();
    const QByteArray asOpened = ReadFile(dialog.path);
    const Spans blocksAsOpened = tandelo::ui::PrintColumn(*HelpArea(window)->document()).blocks();

    window.resize(clientWidth, window.height());
    QTRY_COMPARE(HelpArea(window)->width(), clientWidth + 2);
    dialog.path = folder.filePath(QStringLiteral("resized.pdf"));
    window.Print_Action();
    QCOMPARE(tandelo::ui::PrintColumn(*HelpArea(window)->document()).blocks(), blocksAsOpened);
    QCOMPARE(PdfPageCount(ReadFile(dialog.path)), PdfPageCount(asOpened));
  }
};

}  // namespace

QTEST_MAIN(DescriptionPrinterTest)
#include "description_printer_test.moc"
