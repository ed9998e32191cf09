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

std::span<const SaveFormat<ComparisonOutcome>> FormatsOf(SaveKind kind) {
  if (kind == SaveKind::Report) return kReports;
  return kPictures;
}

}  // namespace tandelo::ui
