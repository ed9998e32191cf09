#include "ui/compare/report_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

#include "cli/comparison_reports.h"
#include "cli/output_buffer.h"
#include "ui/compare/rc_matrix_picture.h"

namespace tandelo::ui {
QByteArray ReportBytes(const solutions::Comparison& comparison, ReportFormat format) {
  // The command line's own writers fill a memory stream, so both write the same bytes.
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&data, &size);
  if (!stream) throw std::bad_alloc();
  {
    cli::OutputBuffer out(stream);
    if (format == ReportFormat::Csv) {
      cli::WriteCsvReport(comparison, out);
    } else {
      cli::WriteJsonReport(comparison, out);
    }
    out.Finish();
  }
  std::fclose(stream);
  QByteArray bytes(data, static_cast<qsizetype>(size));
  std::free(data);
  return bytes;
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
