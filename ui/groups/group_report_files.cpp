#include "ui/groups/group_report_files.h"

#include "reports/group_reports.h"
#include "reports/output_sink.h"

namespace tandelo::ui {
namespace {

using solutions::GroupComparison;

QByteArray Report(const SavedGroups& saved,
                  void (*write)(const GroupComparison&, reports::OutputBuffer&, const solutions::Bootstrap*)) {
  reports::StringSink sink;
  reports::OutputBuffer out(sink);
  write(saved.comparison, out, saved.bootstrap);
  out.Finish();
  return QByteArray::fromStdString(sink.Text());
}

const SaveFormat<SavedGroups> kReports[] = {
    {{FileFormat::Csv, "CSV", "csv"}, GroupsCsvBytes},
    {{FileFormat::Json, "JSON", "json"}, GroupsJsonBytes},
    {{FileFormat::Text, "Text", "txt"}, GroupsTextBytes},
};

using reports::TableFormat;

const SaveFormat<SavedGroups> kPictures[] = {
    {{FileFormat::Png, "PNG image", "png"}, [](const SavedGroups& saved) { return GroupsPngBytes(saved.comparison); }},
    {{FileFormat::Svg, "SVG drawing", "svg"}, [](const SavedGroups& saved) { return GroupsSvgBytes(saved.comparison); }},
};

}  // namespace

QByteArray GroupsCsvBytes(const SavedGroups& saved) {
  return Report(saved, [](const GroupComparison& c, reports::OutputBuffer& out, const solutions::Bootstrap* b) {
    reports::WriteCsvReport(c, out, b);
  });
}

QByteArray GroupsJsonBytes(const SavedGroups& saved) {
  return Report(saved, [](const GroupComparison& c, reports::OutputBuffer& out, const solutions::Bootstrap* b) {
    reports::WriteJsonReport(c, out, b);
  });
}

QByteArray GroupsTextBytes(const SavedGroups& saved) {
  return Report(saved, [](const GroupComparison& c, reports::OutputBuffer& out, const solutions::Bootstrap* b) {
    reports::WriteTextReport(c, out, b);
  });
}

QByteArray GroupsTableBytes(const SavedGroups& saved, TableFormat format, const reports::TableStyle& style) {
  reports::StringSink sink;
  reports::OutputBuffer out(sink);
  reports::WriteTableReport(saved.comparison, format, style, out, saved.bootstrap);
  out.Finish();
  return QByteArray::fromStdString(sink.Text());
}

std::vector<SaveFormat<SavedGroups>> GroupFormatsOf(SaveKind kind, const reports::TableStyle& tableStyle) {
  if (kind == SaveKind::Report) return {std::begin(kReports), std::end(kReports)};
  if (kind == SaveKind::Picture) return {std::begin(kPictures), std::end(kPictures)};
  return TableSaveFormats<SavedGroups>([tableStyle](const SavedGroups& saved, const FileType& type) {
    return GroupsTableBytes(saved, *reports::TableFormatOfExtension(type.suffix), tableStyle);
  });
}

}  // namespace tandelo::ui
