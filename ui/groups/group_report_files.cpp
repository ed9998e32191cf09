#include "ui/groups/group_report_files.h"

#include "reports/group_reports.h"
#include "reports/output_sink.h"

namespace tandelo::ui {
namespace {

using solutions::GroupComparison;

QByteArray Report(const GroupComparison& comparison,
                  void (*write)(const GroupComparison&, reports::OutputBuffer&)) {
  reports::StringSink sink;
  reports::OutputBuffer out(sink);
  write(comparison, out);
  out.Finish();
  return QByteArray::fromStdString(sink.Text());
}

const SaveFormat<GroupComparison> kReports[] = {
    {{FileFormat::Csv, "CSV", "csv"}, GroupsCsvBytes},
    {{FileFormat::Json, "JSON", "json"}, GroupsJsonBytes},
    {{FileFormat::Text, "Text", "txt"}, GroupsTextBytes},
};

const SaveFormat<GroupComparison> kPictures[] = {
    {{FileFormat::Png, "PNG image", "png"}, GroupsPngBytes},
    {{FileFormat::Svg, "SVG drawing", "svg"}, GroupsSvgBytes},
};

}  // namespace

QByteArray GroupsCsvBytes(const GroupComparison& comparison) {
  return Report(comparison, [](const GroupComparison& c, reports::OutputBuffer& out) { reports::WriteCsvReport(c, out); });
}

QByteArray GroupsJsonBytes(const GroupComparison& comparison) {
  return Report(comparison, [](const GroupComparison& c, reports::OutputBuffer& out) { reports::WriteJsonReport(c, out); });
}

QByteArray GroupsTextBytes(const GroupComparison& comparison) {
  return Report(comparison, [](const GroupComparison& c, reports::OutputBuffer& out) { reports::WriteTextReport(c, out); });
}

std::span<const SaveFormat<GroupComparison>> GroupFormatsOf(SaveKind kind) {
  if (kind == SaveKind::Report) return kReports;
  return kPictures;
}

}  // namespace tandelo::ui
