#include "ui/compare/report_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <variant>

#include "reports/comparison_reports.h"
#include "reports/output_buffer.h"
#include "ui/compare/rc_matrix_picture.h"

namespace tandelo::ui {
QByteArray ReportBytes(const ComparisonOutcome& outcome, ReportFormat format) {
  // The report writers of tandelo-calc fill a stream in memory, so both write the same bytes.
  struct MemoryStream {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    ~MemoryStream() {
      if (file) std::fclose(file);
      std::free(data);
    }
  } stream;
  if (!stream.file) throw std::bad_alloc();
  reports::OutputBuffer out(stream.file);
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
  std::fclose(std::exchange(stream.file, nullptr));  // sets data and size
  return QByteArray(stream.data, static_cast<qsizetype>(stream.size));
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
