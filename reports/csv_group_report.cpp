#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/group_reports.h"
#include "reports/report_text.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"

namespace tandelo::reports {

namespace {

constexpr std::string_view kHeader =
    "group,source,subjects,target,factor,rc,rc_text,chi_square,chi_text,p_text,p_exact,s,s_text,verdict,"
    "p_permutation,whole_congruence,whole_congruence_text,whole_p_permutation,rmsr,beyond_one,flagged\n";

// A number as the shortest text that reads back to it; empty when there is none.
std::string Cell(const std::optional<double>& value) { return value ? ShortestText(*value) : std::string(); }

void WriteRow(const std::vector<std::string>& cells, OutputBuffer& out) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out << ',';
    out << cells[c];
  }
  out << '\n';
}

}  // namespace

void WriteCsvReport(const solutions::GroupComparison& comparison, OutputBuffer& out) {
  out << kHeader;
  const auto factorNames = QuotedNames(comparison.target.factorNames, CsvField);
  for (const solutions::GroupResult& group : comparison.groups) {
    const solutions::SolutionAgreement& agreement = group.agreement;
    const std::vector<std::string> groupCells{
        Cell(agreement.wholeCongruence),
        agreement.wholeCongruence ? CongruenceText(*agreement.wholeCongruence) : std::string(),
        Cell(group.wholePPermutation),
        Cell(agreement.rootMeanSquareDifference),
        std::to_string(group.beyondOne.count),
        std::to_string(group.flags.size())};
    const std::string label = CsvField(group.label);
    const std::string source = CsvField(group.source);
    for (std::size_t f = 0; f < group.factors.size(); ++f) {
      const solutions::GroupFactor& factor = group.factors[f];
      const auto& fit = factor.indices.fit;
      std::vector<std::string> cells{label,
                                     source,
                                     group.subjects > 0 ? std::to_string(group.subjects) : std::string(),
                                     group.isTarget ? "yes" : "no",
                                     factorNames[f],
                                     Cell(factor.indices.rc),
                                     CongruenceText(factor.indices.rc),
                                     fit ? Cell(fit->chiSquare) : std::string(),
                                     fit ? ChiSquareText(fit->chiSquare) : std::string(),
                                     fit ? std::string(fit->pText) : std::string(),
                                     fit ? Cell(fit->pExact) : std::string(),
                                     Cell(factor.indices.s),
                                     SalienceText(factor.indices.s),
                                     std::string(solutions::VerdictText(factor.verdict)),
                                     Cell(factor.pPermutation)};
      cells.insert(cells.end(), groupCells.begin(), groupCells.end());
      WriteRow(cells, out);
    }
  }
}

}  // namespace tandelo::reports
