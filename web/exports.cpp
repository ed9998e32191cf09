#include "web/exports.h"

#include <array>

#include <optional>

#include "reports/comparison_reports.h"
#include "reports/table_reports.h"
#include "requests/compare_request.h"
#include "web/comparison_view.h"
#include "web/report_string.h"

namespace tandelo::web {
namespace {

using solutions::TwoSolutionComparison;

struct Export {
  std::string_view name;
  std::string (*write)(const TwoSolutionComparison& comparison);
};

std::string TextReport(const TwoSolutionComparison& comparison) {
  // The page's own names for the sample sizes where the report asks for them.
  const std::string sampleSizes = requests::SampleSizeNames(requests::Naming::Label);
  return ReportString([&](reports::OutputBuffer& out) {
    reports::WriteTextReport(comparison, out, {.sampleSizes = sampleSizes});
  });
}

std::string CsvReport(const TwoSolutionComparison& comparison) {
  return ReportString([&](reports::OutputBuffer& out) { reports::WriteCsvReport(comparison, out); });
}

std::string JsonReport(const TwoSolutionComparison& comparison) {
  return ReportString([&](reports::OutputBuffer& out) { reports::WriteJsonReport(comparison, out); });
}

std::string RotatedB(const TwoSolutionComparison& comparison) {
  if (!comparison.rotatedPattern) return {};
  return ReportString(
      [&](reports::OutputBuffer& out) { reports::WriteLoadingMatrixCsv(*comparison.rotatedPattern, out); });
}

std::string Picture(const TwoSolutionComparison& comparison) { return MatrixSvg(comparison); }

constexpr std::array<Export, 5> kExports = {{
    {"text", TextReport},
    {"csv", CsvReport},
    {"json", JsonReport},
    {"rotated", RotatedB},
    {"svg", Picture},
}};

}  // namespace

std::string ExportBytes(std::string_view name, const TwoSolutionComparison& comparison,
                        const reports::TableStyle& style) {
  for (const Export& kind : kExports) {
    if (kind.name == name) return kind.write(comparison);
  }
  if (const std::optional<reports::TableFormat> table = reports::TableFormatOfKey(name)) {
    return ReportString([&](reports::OutputBuffer& out) { reports::WriteTableReport(comparison, *table, style, out); });
  }
  return {};
}

}  // namespace tandelo::web
