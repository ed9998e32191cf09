/*
 * Turns a comparison into the bytes of a file without touching the disk, which leaves saving and
 * its errors to the caller. The text formats share one helper that runs a report writer against a
 * memory sink, while the pictures are drawn into a buffer over a byte array. Each call works from
 * the outcome alone and shares no state with the others.
 */
#include "ui/compare/report_files.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "reports/comparison_reports.h"
#include "reports/output_buffer.h"
#include "ui/compare/rc_matrix_picture.h"

namespace tandelo::ui {
namespace {

// The report writers of tandelo-calc kept in memory, so both write the same bytes. `write`
// is called with the comparison made and the buffer.
template <typename Write>
QByteArray ReportBytes(const ComparisonOutcome& outcome, Write write) {
  // The buffer writes into the sink, so the sink is declared first and outlives it. Finish has to
  // come between the last write and the reading of the text.
  reports::StringSink report;
  reports::OutputBuffer out(report);
  write(outcome.made, out);
  out.Finish();
  return QByteArray::fromStdString(report.Text());
}

}  // namespace

// The bootstrap goes along as a plain pointer, null when the outcome has none. The lambda may
// capture by reference because ReportBytes calls it before returning.
QByteArray CsvReportBytes(const ComparisonOutcome& outcome) {
  return ReportBytes(outcome, [&](const auto& made, reports::OutputBuffer& out) {
    reports::WriteCsvReport(made, out, outcome.bootstrap.get());
  });
}

QByteArray JsonReportBytes(const ComparisonOutcome& outcome) {
  return ReportBytes(outcome, [&](const auto& made, reports::OutputBuffer& out) {
    reports::WriteJsonReport(made, out, outcome.bootstrap.get());
  });
}

// Format and style reach the writer unchanged, so the caller's choices decide the table's look.
QByteArray TableBytes(const ComparisonOutcome& outcome, reports::TableFormat format, const reports::TableStyle& style) {
  return ReportBytes(outcome, [&](const auto& made, reports::OutputBuffer& out) {
    reports::WriteTableReport(made, format, style, out, outcome.bootstrap.get());
  });
}

// The buffer writes straight into `bytes` and must be open before the image is saved to it.
QByteArray PngPictureBytes(const ComparisonOutcome& outcome) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  MatrixImage(outcome).save(&buffer, "PNG");
  return bytes;
}

QByteArray SvgPictureBytes(const ComparisonOutcome& outcome) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const RcMatrixPicture picture(outcome);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  // Size and view box are set before the painter starts, since the generator refuses to change
  // them while drawing. Both use the picture's size, so a picture of 400 by 300 gets the view box
  // 0 0 400 300 and one painter unit stays one pixel.
  svg.setSize(picture.Size());
  svg.setViewBox(QRect(QPoint(0, 0), picture.Size()));
  svg.setTitle(QStringLiteral("Coefficient of congruence rc"));
  svg.setDescription(QStringLiteral("Tandelo: rc of every pair of factors of A (rows) and B (columns)"));
  QPainter painter(&svg);
  picture.Paint(painter);
  return bytes;
}

}  // namespace tandelo::ui
