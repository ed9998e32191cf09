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

const SaveFormat<SavedGroups> kTables[] = {
    {{FileFormat::Docx, "Word document", "docx"}, GroupsTableBytes<TableFormat::Docx>},
    {{FileFormat::Odt, "OpenDocument text", "odt"}, GroupsTableBytes<TableFormat::Odt>},
    {{FileFormat::Latex, "LaTeX document", "tex"}, GroupsTableBytes<TableFormat::Latex>},
    {{FileFormat::Html, "Web page", "html"}, GroupsTableBytes<TableFormat::Html>},
    {{FileFormat::Markdown, "Markdown", "md"}, GroupsTableBytes<TableFormat::Markdown>},
};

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

template <TableFormat Format>
QByteArray GroupsTableBytes(const SavedGroups& saved) {
  return Report(saved, [](const GroupComparison& c, reports::OutputBuffer& out, const solutions::Bootstrap* b) {
    reports::WriteTableReport(c, Format, {}, out, b);
  });
}

std::span<const SaveFormat<SavedGroups>> GroupFormatsOf(SaveKind kind) {
  if (kind == SaveKind::Report) return kReports;
  if (kind == SaveKind::Table) return kTables;
  return kPictures;
}

}  // namespace tandelo::ui
