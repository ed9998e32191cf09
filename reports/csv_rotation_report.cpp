#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_text.h"
#include "reports/rotation_report.h"

namespace tandelo::reports {

namespace {

// One row per row of a matrix stored column by column: the table's name, the row's name
// and its values.
void WriteRows(std::string_view table, const std::vector<std::string>& rowNames, std::span<const double> values,
               OutputBuffer& out) {
  const std::size_t rows = rowNames.size();
  const std::size_t columns = rows == 0 ? 0 : values.size() / rows;
  for (std::size_t r = 0; r < rows; ++r) {
    out << table << ',' << CsvField(rowNames[r]);
    for (std::size_t c = 0; c < columns; ++c) {
      out << ',';
      out.Number(values[c * rows + r]);
    }
    out << '\n';
  }
}

}  // namespace

void WriteCsvReport(const RotationReport& report, OutputBuffer& out) {
  const solutions::SolutionRotation& rotation = report.rotation;
  out << "table,row";
  for (const std::string& name : rotation.rotated.factorNames) out << ',' << CsvField(name);
  out << '\n';
  WriteRows("loading", report.VariableLabels(), rotation.rotated.loadings, out);
  // Symmetric: the same by rows as by columns.
  if (report.Oblique() && rotation.phi) WriteRows("phi", rotation.phi->factorNames, rotation.phi->values, out);
  WriteRows("rotation", report.solution.factorNames, rotation.rotation, out);
}

}  // namespace tandelo::reports
