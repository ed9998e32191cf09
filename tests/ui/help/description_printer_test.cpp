// Printing the help text: the cut into page blocks, the pages chosen in the print dialog,
// and whole print jobs through a print dialog that hands back a PDF printer (or cancels).
#include "ui/help/description_printer.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "ui/shared/menu.h"
#include "ui/help/description_wnd.h"

// Checks help printing at three levels: the cut of line spans into page blocks, the page range
// read from a QPrinter, and whole jobs that write a PDF into a temporary folder. PdfDialog takes
// the place of the print dialog in those jobs, and the pages counted in the PDF are set against
// the number of pages the dialog was offered. One test opens the desktop dialog itself and rejects
// it from a timer. The metatype declarations let spans, page numbers and functions be columns of
// test data.
Q_DECLARE_METATYPE(std::vector<tandelo::ui::PrintSpan>)
Q_DECLARE_METATYPE(tandelo::ui::PageNumbers)
using PagesOf = std::function<int(int)>;
Q_DECLARE_METATYPE(PagesOf)

namespace {

using tandelo::ui::CutIntoBlocks;
using tandelo::ui::DescriptionWnd;
using tandelo::ui::PageNumbers;
using tandelo::ui::PrintSpan;
using Spans = std::vector<PrintSpan>;

// Lines of the given heights, one below the other from the top.
Spans Stacked(std::initializer_list<qreal> heights) {
  Spans lines;
  // Each line starts where the one before ended, so the heights add up: 360 and 361 give the spans
  // 0 to 360 and 360 to 721.
  qreal top = 0;
  for (qreal height : heights) {
    lines.push_back({top, top + height});
    top += height;
  }
  return lines;
}

// A print dialog that counts its calls, keeps the number of pages it was offered and hands
// back a PDF printer writing to `path`, set up for pages `from` to `to` when `from` is set,
// or cancels when `path` is empty.
struct PdfDialog {
  // Tests fill path, from and to by position in braces, so these three must stay first and in this
  // order.
  QString path;
  int from = 0;
  int to = 0;
  int shown = 0;
  // Starts at -1 to tell a dialog that was never shown from one offered 0 pages, which is what an
  // emptied text gives.
  int offered = -1;

  // The returned function points back to this struct, so the struct must outlive the window and
  // stay in place. Its fields are read at each call, which lets a test change path between two
  // print jobs.
  tandelo::ui::PrintDialog dialog() {
    return [this](int pageCount) -> std::unique_ptr<QPrinter> {
      ++shown;
      offered = pageCount;
      if (path.isEmpty()) return nullptr;
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(path);
      // Without a first page the printer keeps its own default range, so the whole text is
      // printed.
      if (from > 0) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(from, to);
      }
      return printer;
    };
  }
};

// A missing file reads as empty and then counts as 0 pages, which fails the page comparison
// instead of ending the run.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the page objects in the raw file. The lookahead leaves out the /Pages nodes that group
// them: "/Type /Page" followed by a line end counts, "/Type /Pages" does not. Reading as Latin-1
// turns each byte into one character, so binary streams do no harm. It relies on the page objects
// being stored uncompressed.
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
  // The rows are worked out for a block height of 720, so they have to be recalculated if
  // kPrintBlockHeight changes.
  void cutsAtLineEnds_data() {
    QTest::addColumn<Spans>("lines");
    QTest::addColumn<Spans>("blocks");
    QTest::newRow("no lines, no block") << Spans{} << Spans{};
    QTest::newRow("lines filling exactly one block")
        << Stacked({360, 360}) << Spans{{0, 720}};
    QTest::newRow("a line one point too many starts the next block")
        << Stacked({360, 361}) << Spans{{0, 360}, {360, 721}};
    // Two lines reach 600 and a third would reach 900, beyond 720, so the cut falls at 600 and the
    // other two lines fill the second block.
    QTest::newRow("the block ends at the last whole line")
        << Stacked({300, 300, 300, 300}) << Spans{{0, 600}, {600, 1200}};
    // The gap from 720 to 730 falls between two blocks and belongs to neither. The one from 700 to
    // 710 lies inside the first block and stays in it.
    QTest::newRow("the gap between paragraphs is not printed")
        << Spans{{0, 700}, {710, 720}, {730, 1000}} << Spans{{0, 720}, {730, 1000}};
    // The cell from 610 to 730 does not fit within 720. The cells it overlaps move with it, so the
    // cut is at 600, and the block ends at the lowest bottom, 730, not at the 650 of the last
    // cell.
    QTest::newRow("cells of one row stay together")
        << Spans{{0, 600}, {600, 700}, {610, 730}, {610, 650}}
        << Spans{{0, 600}, {600, 730}};
    QTest::newRow("lines in any order come out top to bottom")
        << Spans{{400, 800}, {0, 400}} << Spans{{0, 400}, {400, 800}};
    // The tall line starts a block of its own at 100 and is cut at 820 and 1540. Its last 60
    // points, up to 1600, leave room for the next line, so the final block runs to 1700.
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
    // Empty but not null. The test replaces the text when the string is not null, so this row
    // really empties the help area, while QString() above leaves it as opened.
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

    // False is the expected result after a finished job as well as after a cancelled one, so it
    // says nothing about whether anything was printed.
    QCOMPARE(window.Print_Action(), false);
    QCOMPARE(dialog.shown, 1);
    // Lays out the same document a second time to learn the expected blocks, which works because
    // the layout depends on the document and not on the print job.
    const tandelo::ui::PrintColumn column(*HelpArea(window)->document());
    const int blocks = static_cast<int>(column.blocks().size());
    QCOMPARE(dialog.offered, blocks);
    QVERIFY2(blocks >= fewestPages && blocks <= mostPages, qPrintable(QString::number(blocks)));
    for (const PrintSpan& block : column.blocks())
      QVERIFY(block.bottom - block.top <= tandelo::ui::kPrintBlockHeight);
    // Even with nothing to print the dialog was shown once and offered 0 pages, but no job may
    // start, so no file appears.
    if (blocks == 0) {
      QVERIFY(!QFile::exists(dialog.path));
      return;
    }
    const QByteArray pdf = ReadFile(dialog.path);
    QCOMPARE(PdfPageCount(pdf), blocks);  // one block a page, no empty page after the last
    // Looks for the name of a bold font in the file. The replaced texts are plain, so they must
    // not bring one in.
    QCOMPARE(pdf.contains("Bold"), boldTitle);
  }

  void chosenPagesAreCutToThePagesThereAre_data() {
    QTest::addColumn<QPrinter::PrintRange>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<PageNumbers>("pages");
    QTest::newRow("all pages") << QPrinter::AllPages << 0 << 0 << PageNumbers{1, 5};
    QTest::newRow("pages 2 to 3") << QPrinter::PageRange << 2 << 3 << PageNumbers{2, 3};
    QTest::newRow("a range past the end stops at the last page")
        << QPrinter::PageRange << 4 << 9 << PageNumbers{4, 5};
    // A first page greater than the last is how an empty range is expressed: 6 to 5 holds no page.
    QTest::newRow("a range beyond the last page has no page")
        << QPrinter::PageRange << 6 << 9 << PageNumbers{6, 5};
  }
  void chosenPagesAreCutToThePagesThereAre() {
    QFETCH(QPrinter::PrintRange, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QPrinter printer;
    printer.setPrintRange(range);
    printer.setFromTo(from, to);
    // Compares the result with the row's "pages" column, so that column needs no QFETCH.
    QTEST(tandelo::ui::ChosenPages(printer, 5), "pages");
  }

  // Through the print dialog's seam: only the pages chosen there come out.
  void printsOnlyTheChosenPages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // A function and not a number, because the length of the help text depends on the font. With 6
    // pages, printing from 3 to 99 gives 6 - 2 = 4 pages.
    QTest::addColumn<PagesOf>("pages");  // pages printed, given the pages of the text
    QTest::newRow("every page") << 0 << 0 << PagesOf([](int all) { return all; });
    QTest::newRow("pages 2 to 3") << 2 << 3 << PagesOf([](int) { return 2; });
    QTest::newRow("page 1 alone") << 1 << 1 << PagesOf([](int) { return 1; });
    QTest::newRow("pages 3 to 99: from 3 to the last")
        << 3 << 99 << PagesOf([](int all) { return all - 2; });
    QTest::newRow("pages beyond the last: no print job")
        << 99 << 99 << PagesOf([](int) { return 0; });
  }
  void printsOnlyTheChosenPages() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(PagesOf, pages);
    QTemporaryDir folder;
    PdfDialog dialog{folder.filePath(QStringLiteral("help.pdf")), from, to};
    DescriptionWnd window(dialog.dialog());
    window.Print_Action();
    // The rows for pages 2 to 3 and from page 3 on make sense only if the text has that many
    // pages.
    QVERIFY(dialog.offered > 3);
    const int printed = pages(dialog.offered);
    if (printed == 0) {
      QVERIFY(!QFile::exists(dialog.path));
      return;
    }
    QCOMPARE(PdfPageCount(ReadFile(dialog.path)), printed);
  }

  void desktopDialogOffersTheTextsPagesOnly() {
    bool seen = false;
    // The call below blocks until the dialog closes, so the checks are queued first and run inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* shown = qobject_cast<QPrintDialog*>(modal);
      if (!shown) {
        // Closes whatever other modal window came up, so the blocking call can return and the test
        // fails on seen instead of hanging.
        if (modal) modal->close();
        return;
      }
      seen = true;
      QVERIFY(shown->testOption(QAbstractPrintDialog::PrintPageRange));
      QVERIFY(!shown->testOption(QAbstractPrintDialog::PrintSelection));
      QVERIFY(!shown->testOption(QAbstractPrintDialog::PrintCurrentPage));
      QCOMPARE(shown->minPage(), 1);
      QCOMPARE(shown->maxPage(), 6);
      QCOMPARE(shown->fromPage(), 1);
      QCOMPARE(shown->toPage(), 6);
      shown->reject();
    });
    // The 6 is the page count that the timer's checks expect as the last page. Rejecting the
    // dialog has to give no printer.
    QVERIFY(tandelo::ui::DesktopPrintDialog()(6) == nullptr);
    QVERIFY(seen);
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
    // Read before the second job and kept in memory, as the dialog's path is about to change.
    const QByteArray asOpened = ReadFile(dialog.path);
    const Spans blocksAsOpened = tandelo::ui::PrintColumn(*HelpArea(window)->document()).blocks();

    window.resize(clientWidth, window.height());
    // The help area is 2 wider than the client area, because it reaches past its edges. The resize
    // arrives through events, so the width is polled before printing again.
    QTRY_COMPARE(HelpArea(window)->width(), clientWidth + 2);
    dialog.path = folder.filePath(QStringLiteral("resized.pdf"));
    window.Print_Action();
    // The same blocks at both widths show that lines are wrapped to a fixed print column and not
    // to the window.
    QCOMPARE(tandelo::ui::PrintColumn(*HelpArea(window)->document()).blocks(), blocksAsOpened);
    QCOMPARE(PdfPageCount(ReadFile(dialog.path)), PdfPageCount(asOpened));
  }
};

}  // namespace

QTEST_MAIN(DescriptionPrinterTest)
#include "description_printer_test.moc"
