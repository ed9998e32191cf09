#include <cmath>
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
    "p_permutation,whole_congruence,whole_congruence_text,whole_p_permutation,rmsr,beyond_one,flagged";
// The columns a bootstrap adds.
constexpr std::string_view kBootstrapHeader =
    ",rc_low,rc_high,verdict_low,whole_low,whole_high,whole_verdict_low,bootstrap_used,bootstrap_failed,"
    "bootstrap_flagged";

// A number as the shortest text that reads back to it; empty when there is none.
std::string Cell(const std::optional<double>& value) { return value ? ShortestText(*value) : std::string(); }
std::string Cell(double value) { return std::isnan(value) ? std::string() : ShortestText(value); }

std::string VerdictCell(double rc, solutions::Verdict verdict) {
  return std::isnan(rc) ? std::string() : std::string(solutions::VerdictText(verdict));
}

// A group's factor's cells of the bootstrap: its interval, the verdict of its low bound, the
// whole congruence's, the replicates used and failed, and the factor's flagged loadings.
std::vector<std::string> BootstrapCells(const solutions::GroupBootstrap& group, std::size_t factor) {
  const solutions::FactorInterval& rc = group.factors[factor];
  const solutions::FactorInterval& whole = group.whole;
  std::size_t flagged = 0;
  for (const solutions::LoadingInterval& loading : group.loadings) {
    if (loading.flagged && loading.factor == factor) ++flagged;
  }
  return {Cell(rc.rc.low),
          Cell(rc.rc.high),
          VerdictCell(rc.rc.low, rc.verdictLow),
          Cell(whole.rc.low),
          Cell(whole.rc.high),
          VerdictCell(whole.rc.low, whole.verdictLow),
          std::to_string(group.Succeeded()),
          std::to_string(group.Failed()),
          std::to_string(flagged)};
}

void WriteRow(const std::vector<std::string>& cells, OutputBuffer& out) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out << ',';
    out << cells[c];
  }
  out << '\n';
}

}  // namespace

void WriteCsvReport(const solutions::GroupComparison& comparison, OutputBuffer& out) {
  WriteCsvReport(comparison, out, nullptr);
}

void WriteCsvReport(const solutions::GroupComparison& comparison, OutputBuffer& out,
                    const solutions::Bootstrap* bootstrap) {
  out << kHeader;
  if (bootstrap) out << kBootstrapHeader;
  out << '\n';
  const auto factorNames = QuotedNames(comparison.target.factorNames, CsvField);
  for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
    const solutions::GroupResult& group = comparison.groups[g];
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
      if (bootstrap) {
        const std::vector<std::string> more = BootstrapCells(bootstrap->groups[g], f);
        cells.insert(cells.end(), more.begin(), more.end());
      }
      WriteRow(cells, out);
    }
  }
}

}  // namespace tandelo::reports
