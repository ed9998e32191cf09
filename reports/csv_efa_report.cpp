#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/efa_report.h"
#include "reports/report_text.h"

namespace tandelo::reports {

namespace {

using factoring::GroupSolution;

void WriteCells(const GroupSolution& group, std::string_view table, std::string_view row,
                std::span<const double> values, OutputBuffer& out) {
  out << CsvField(group.label) << ',' << table << ',' << CsvField(row);
  for (const double value : values) {
    out << ',';
    out.Number(value);
  }
  out << '\n';
}

}  // namespace

void WriteCsvReport(const EfaReport& report, OutputBuffer& out) {
  const std::size_t factors = report.settings.factors;
  out << "group,table,row";
  if (!report.groups.empty()) {
    for (const std::string& name : report.groups.front().pattern.factorNames) out << ',' << CsvField(name);
  }
  out << ",h2,u2\n";
  for (const GroupSolution& group : report.groups) {
    const solutions::LoadingMatrix& pattern = group.pattern;
    for (std::size_t v = 0; v < pattern.variableCount; ++v) {
      std::vector<double> row;
      for (std::size_t f = 0; f < factors; ++f) row.push_back(pattern.Loading(v, f));
      row.push_back(group.communalities[v]);
      row.push_back(group.uniquenesses[v]);
      WriteCells(group, "loading", group.variables[v], row, out);
    }
    if (group.phi) {
      for (std::size_t f = 0; f < factors; ++f) {
        WriteCells(group, "phi", group.phi->factorNames[f],
                   std::span(group.phi->values).subspan(f * factors, factors), out);
      }
    }
    WriteCells(group, "ss_loadings", "", group.ssLoadings, out);
    WriteCells(group, "proportion", "", group.proportions, out);
    const factoring::ModelFit& fit = group.fit;
    const std::pair<std::string_view, double> figures[] = {
        {"n", static_cast<double>(group.correlations.cases)},
        {"chi_square", fit.chiSquare}, {"df", fit.degreesOfFreedom}, {"p", fit.p}, {"rmsea", fit.rmsea},
        {"rmsea_low", fit.rmseaLow}, {"rmsea_high", fit.rmseaHigh}, {"tli", fit.tli}, {"bic", fit.bic},
        {"rmsr", fit.rmsr}};
    for (const auto& [name, value] : figures) WriteCells(group, "fit", name, std::span(&value, 1), out);
  }
}

}  // namespace tandelo::reports
