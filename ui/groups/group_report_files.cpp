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

using reports::TableFormat;

const SaveFormat<GroupComparison> kTables[] = {
    {{FileFormat::Docx, "Word document", "docx"}, GroupsTableBytes<TableFormat::Docx>},
    {{FileFormat::Odt, "OpenDocument text", "odt"}, GroupsTableBytes<TableFormat::Odt>},
    {{FileFormat::Latex, "LaTeX document", "tex"}, GroupsTableBytes<TableFormat::Latex>},
    {{FileFormat::Html, "Web page", "html"}, GroupsTableBytes<TableFormat::Html>},
    {{FileFormat::Markdown, "Markdown", "md"}, GroupsTableBytes<TableFormat::Markdown>},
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

template <TableFormat Format>
QByteArray GroupsTableBytes(const GroupComparison& comparison) {
  return Report(comparison,
                [](const GroupComparison& c, reports::OutputBuffer& out) { reports::WriteTableReport(c, Format, {}, out); });
}

std::span<const SaveFormat<GroupComparison>> GroupFormatsOf(SaveKind kind) {
  if (kind == SaveKind::Report) return kReports;
  if (kind == SaveKind::Table) return kTables;
  return kPictures;
}

}  // namespace tandelo::ui
