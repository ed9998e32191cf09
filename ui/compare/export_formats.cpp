#include "ui/compare/export_formats.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <iterator>

#include "ui/compare/report_files.h"

namespace tandelo::ui {
namespace {

const ExportFormat kFormats[] = {
    {ExportKind::Report, "CSV", "csv", CsvReportBytes},
    {ExportKind::Report, "JSON", "json", JsonReportBytes},
    {ExportKind::Picture, "PNG picture", "png", PngPictureBytes},
    {ExportKind::Picture, "SVG drawing", "svg", SvgPictureBytes},
};

}  // namespace

QString ExportFormat::Filter() const {
  return QStringLiteral("%1 (*.%2)").arg(QLatin1String(name), QLatin1String(extension));
}

std::vector<ExportFormat> FormatsOf(ExportKind kind) {
  std::vector<ExportFormat> formats;
  std::copy_if(std::begin(kFormats), std::end(kFormats), std::back_inserter(formats),
               [kind](const ExportFormat& format) { return format.kind == kind; });
  return formats;
}

QString SaveCaption(ExportKind kind) {
  return kind == ExportKind::Report ? QStringLiteral("Save Report") : QStringLiteral("Save Picture");
}

QString Filters(const std::vector<ExportFormat>& formats) {
  QStringList filters;
  for (const ExportFormat& format : formats) filters << format.Filter();
  return filters.join(QStringLiteral(";;"));
}

const ExportFormat& ChosenFormat(const std::vector<ExportFormat>& formats, const QString& path,
                                 const QString& chosenFilter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const auto chosen = std::find_if(formats.begin(), formats.end(), [&](const ExportFormat& format) {
    return suffix.isEmpty() ? chosenFilter.contains(QStringLiteral("*.") + QLatin1String(format.extension))
                            : suffix == QLatin1String(format.extension);
  });
  return chosen != formats.end() ? *chosen : formats.front();
}

}  // namespace tandelo::ui
