#include "ui/compare/report_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <variant>

#include "reports/comparison_reports.h"
#include "reports/output_buffer.h"
#include "ui/compare/rc_matrix_picture.h"

namespace tandelo::ui {
QByteArray ReportBytes(const ComparisonOutcome& outcome, ReportFormat format) {
  // The report writers of tandelo-calc, kept in memory, so both write the same bytes.
  reports::StringSink report;
  reports::OutputBuffer out(report);
  std::visit(
      [&out, format](const auto& made) {
        if (format == ReportFormat::Csv) {
          reports::WriteCsvReport(made, out);
        } else {
          reports::WriteJsonReport(made, out);
        }
      },
      outcome.made);
  out.Finish();
  return QByteArray::fromStdString(report.Text());
}

QByteArray PictureBytes(const ComparisonOutcome& outcome, PictureFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == PictureFormat::Svg) {
    const RcMatrixPicture picture(outcome);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(picture.Size());
    svg.setViewBox(QRect(QPoint(0, 0), picture.Size()));
    svg.setTitle(QStringLiteral("Coefficient of congruence rc"));
    svg.setDescription(QStringLiteral("Tandelo: rc of every pair of factors of A (rows) and B (columns)"));
    QPainter painter(&svg);
    picture.Paint(painter);
  } else {
    MatrixImage(outcome).save(&buffer, "PNG");
  }
  return bytes;
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return QStringLiteral("%1 could not be written: %2").arg(QFileInfo(path).fileName(), file.errorString());
  return {};
}

}  // namespace tandelo::ui
