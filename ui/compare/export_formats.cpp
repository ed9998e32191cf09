#include "ui/compare/export_formats.h"

#include "ui/compare/report_files.h"

namespace tandelo::ui {
namespace {

const SaveFormat<ComparisonOutcome> kReports[] = {
    {{FileFormat::Csv, "CSV", "csv"}, CsvReportBytes},
    {{FileFormat::Json, "JSON", "json"}, JsonReportBytes},
};

using reports::TableFormat;

const SaveFormat<ComparisonOutcome> kTables[] = {
    {{FileFormat::Docx, "Word document", "docx"}, TableBytes<TableFormat::Docx>},
    {{FileFormat::Odt, "OpenDocument text", "odt"}, TableBytes<TableFormat::Odt>},
    {{FileFormat::Latex, "LaTeX document", "tex"}, TableBytes<TableFormat::Latex>},
    {{FileFormat::Html, "Web page", "html"}, TableBytes<TableFormat::Html>},
    {{FileFormat::Markdown, "Markdown", "md"}, TableBytes<TableFormat::Markdown>},
};

const SaveFormat<ComparisonOutcome> kPictures[] = {
    {{FileFormat::Png, "PNG picture", "png"}, PngPictureBytes},
    {{FileFormat::Svg, "SVG drawing", "svg"}, SvgPictureBytes},
};

}  // namespace

std::span<const SaveFormat<ComparisonOutcome>> FormatsOf(SaveKind kind) {
  if (kind == SaveKind::Report) return kReports;
  if (kind == SaveKind::Table) return kTables;
  return kPictures;
}

}  // namespace tandelo::ui
