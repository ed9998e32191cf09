/*
 * Writes a factor analysis as aligned text: the data and the settings once, then the groups in
 * turn, each after a blank line. Within a group the cases and the warnings about the extraction
 * come before the loadings, so a reader meets them before the figures they concern; factor
 * correlations, fit and rotation follow. The section writers read the report and the group and
 * share nothing else but the output buffer.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "presentation/shown_numbers.h"
#include "reports/aligned_table.h"
#include "reports/report_text.h"
#include "reports/efa_report.h"

namespace tandelo::reports {

namespace {

using factoring::GroupSolution;
using presentation::ThreeDigits;

// NaN and both infinities become "NA", so only finite values reach the picture format.
std::string TwoDecimals(double value) { return std::isfinite(value) ? PictureText(value, "0.00") : "NA"; }

std::string VariableList(const std::vector<std::string>& names, const std::vector<std::size_t>& which) {
  std::string text;
  // The numbers in which are positions in names, counted from 0: 0 and 2 over x1, x2, x3 give "x1,
  // x3".
  for (const std::size_t v : which) text += (text.empty() ? "" : ", ") + names[v];
  return text;
}

void WriteCases(const EfaReport& report, const GroupSolution& group, OutputBuffer& out) {
  const factoring::CorrelationMatrix& r = group.correlations;
  out << (group.label.empty() ? std::string("All cases") : "Group " + group.label) << ": ";
  // Tested before the missing rule, which is not mentioned when the analysis started from a
  // correlation matrix.
  if (report.fromCorrelations) {
    out << "a correlation matrix of " << Counted(r.cases, "case", "cases") << '\n';
  } else if (report.settings.missing == factoring::MissingRule::Listwise) {
    out << Counted(r.cases, "complete case", "complete cases") << " (missing values left out listwise)\n";
  } else {
    out << Counted(r.cases, "case", "cases") << "; each correlation from " << std::to_string(r.fewestPairCases) << " to "
        << std::to_string(r.mostPairCases) << " cases (missing values left out pairwise)\n";
  }
  if (r.smoothed) {
    out << "The correlations were not positive definite and were smoothed (eigenvalues below 1e-12 raised, as "
           "psych's cor.smooth does).\n";
  }
}

void WriteLoadings(const GroupSolution& group, OutputBuffer& out) {
  const solutions::LoadingMatrix& pattern = group.pattern;
  std::vector<std::string> headings = {""};
  std::vector<bool> numeric = {false};
  for (const std::string& name : pattern.factorNames) {
    headings.push_back(name);
    numeric.push_back(true);
  }
  // These two columns come after the factors, in the order in which each row adds its communality
  // and uniqueness below.
  for (const char* extra : {"h2", "u2"}) {
    headings.emplace_back(extra);
    numeric.push_back(true);
  }
  // The headings are copied, not moved, because their number is needed again to fill out the two
  // sum rows.
  AlignedTable table(headings, numeric);
  for (std::size_t v = 0; v < pattern.variableCount; ++v) {
    std::vector<std::string> row = {group.variables[v]};
    for (std::size_t f = 0; f < pattern.FactorCount(); ++f) row.push_back(ThreeDecimals(pattern.Loading(v, f)));
    row.push_back(ThreeDecimals(group.communalities[v]));
    row.push_back(ThreeDecimals(group.uniquenesses[v]));
    table.Add(std::move(row));
  }
  std::vector<std::string> ss = {"SS loadings"};
  std::vector<std::string> proportion = {"Proportion Var"};
  for (std::size_t f = 0; f < pattern.FactorCount(); ++f) {
    ss.push_back(ThreeDecimals(group.ssLoadings[f]));
    proportion.push_back(ThreeDecimals(group.proportions[f]));
  }
  // The sums stop at the last factor, so empty cells fill the h2 and u2 columns: with 3 factors,
  // rows of 4 cells grow to 6.
  ss.resize(headings.size());
  proportion.resize(headings.size());
  table.Add(std::move(ss));
  table.Add(std::move(proportion));
  // With correlated factors, pattern loadings differ from the correlations of variables with
  // factors, so the caption names which they are.
  out << "\n" << (group.phi ? "Pattern loadings" : "Loadings") << " (h2: communality, u2: uniqueness)\n\n";
  table.Write(out);
}

void WriteFit(const GroupSolution& group, OutputBuffer& out) {
  const factoring::ModelFit& fit = group.fit;
  // A p that is not finite is written as "NA" here, since TwoDecimals covers only the figures
  // passed to it.
  out << "\nFit: chi-square " << TwoDecimals(fit.chiSquare) << " with " << GeneralText(fit.degreesOfFreedom)
      << " degrees of freedom, p " << (std::isfinite(fit.p) ? ThreeDigits(fit.p) : "NA") << "\n";
  out << "RMSEA " << ThreeDecimals(fit.rmsea) << ", 90% interval " << ThreeDecimals(fit.rmseaLow) << " to "
      << ThreeDecimals(fit.rmseaHigh) << "; TLI " << ThreeDecimals(fit.tli) << "; BIC " << TwoDecimals(fit.bic)
      << "; RMSR " << TwoDecimals(fit.rmsr) << '\n';
}

void WriteRotation(const EfaReport& report, const GroupSolution& group, OutputBuffer& out) {
  // A group without a rotation gets no line here, although the report's heading names the rotation
  // key in any case.
  if (!group.rotation) return;
  const solutions::Rotation& rotation = *group.rotation;
  out << "Rotation " << report.rotationKey << ": " << std::to_string(rotation.StartsReachingBest()) << " of "
      << Counted(rotation.starts.size(), "start", "starts") << " reached the lowest criterion, "
      << SignificantText(rotation.criterion, 6);
  // Speaks of the best start alone; other starts that failed to converge are not mentioned.
  if (!rotation.converged) out << "; the best start did not converge";
  out << '\n';
}

void WriteGroup(const EfaReport& report, const GroupSolution& group, OutputBuffer& out) {
  WriteCases(report, group, out);
  const factoring::Extraction& extraction = group.extraction;
  if (!extraction.converged) {
    // Counted takes an unsigned number, so iterations must not be negative: the cast would turn -1
    // into a huge count.
    out << "The extraction did not converge in " << Counted(static_cast<std::size_t>(extraction.iterations), "iteration", "iterations")
        << "; the figures are those of its last step.\n";
  }
  // The two lists are tested separately, so a group with variables in both gets both warnings, the
  // graver one first.
  if (!extraction.ultraHeywood.empty()) {
    out << "Ultra-Heywood case (communality above 1): " << VariableList(group.variables, extraction.ultraHeywood)
        << ". Examine the results carefully.\n";
  }
  if (!extraction.heywood.empty()) {
    out << "Heywood case (communality of 1): " << VariableList(group.variables, extraction.heywood) << ".\n";
  }
  WriteLoadings(group, out);
  if (group.phi) {
    WriteMatrix("Factor correlations (Phi)", group.phi->factorNames, group.phi->factorNames, group.phi->values, out);
  }
  WriteFit(group, out);
  WriteRotation(report, group, out);
}

}  // namespace

void WriteTextReport(const EfaReport& report, OutputBuffer& out) {
  const factoring::FactorAnalysisSettings& settings = report.settings;
  out << "Data: " << report.source;
  if (!report.groupBy.empty()) out << ", grouped by " << report.groupBy;
  out << '\n';
  out << "Factor analysis: " << Counted(settings.factors, "factor", "factors") << " by " << report.methodKey
      << ", rotation " << report.rotationKey << ", as psych's fa computes them\n";
  for (const GroupSolution& group : report.groups) {
    out << '\n';
    WriteGroup(report, group, out);
  }
}

}  // namespace tandelo::reports
