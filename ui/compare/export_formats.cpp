#include "ui/compare/export_formats.h"

#include "ui/compare/report_files.h"

namespace tandelo::ui {
namespace {

const SaveFormat<ComparisonOutcome> kReports[] = {
    {{FileFormat::Csv, "CSV", "csv"}, CsvReportBytes},
    {{FileFormat::Json, "JSON", "json"}, JsonReportBytes},
};

const SaveFormat<ComparisonOutcome> kPictures[] = {
    {{FileFormat::Png, "PNG picture", "png"}, PngPictureBytes},
    {{FileFormat::Svg, "SVG drawing", "svg"}, SvgPictureBytes},
};

}  // namespace

std::vector<SaveFormat<ComparisonOutcome>> FormatsOf(SaveKind kind, const reports::TableStyle& tableStyle) {
  if (kind == SaveKind::Report) return {std::begin(kReports), std::end(kReports)};
  if (kind == SaveKind::Picture) return {std::begin(kPictures), std::end(kPictures)};
  return TableSaveFormats<ComparisonOutcome>([tableStyle](const ComparisonOutcome& outcome, const FileType& type) {
    return TableBytes(outcome, *reports::TableFormatOfExtension(type.suffix), tableStyle);
  });
}

}  // namespace tandelo::ui
