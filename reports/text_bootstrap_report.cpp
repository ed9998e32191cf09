/*
 * Appends the bootstrap section to a plain text report: sentences on the replicates, their starts
 * and the quantile rule, then three blocks for each group, and last a note on the verdicts. The
 * blocks for factors and for variables are printed for every group, while the one for loadings
 * shrinks to a single word when nothing is flagged. Coefficients and differences that are NaN
 * appear as a dash, so the tables keep their full rows.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "presentation/bootstrap_texts.h"
#include "reports/aligned_table.h"
#include "reports/bootstrap_reports.h"

namespace tandelo::reports {

namespace {

using solutions::GroupBootstrap;
using solutions::Interval;

// NaN marks a point or bound without a value; isnan is needed because NaN compares unequal even to
// itself.
std::string RcOrDash(double rc) { return std::isnan(rc) ? std::string("-") : CongruenceText(rc); }
std::string LoadingOrDash(double difference) {
  return std::isnan(difference) ? std::string("-") : ThreeDecimals(difference);
}

// The last cell judges the low bound by itself, so a reader sees whether the verdict would hold at
// the bottom of the interval; without a low bound there is nothing to judge and it is a dash.
void AddFactorRow(AlignedTable& table, const std::string& name, const solutions::FactorInterval& factor) {
  const Interval& rc = factor.rc;
  table.Add({name, RcOrDash(rc.point), RcOrDash(rc.low), RcOrDash(rc.high),
             std::string(solutions::VerdictText(factor.verdict)),
             std::isnan(rc.low) ? std::string("-") : std::string(solutions::VerdictText(factor.verdictLow))});
}

void WriteGroupIntervals(const GroupBootstrap& group, double flagThreshold, OutputBuffer& out) {
  out << '\n' << presentation::BootstrapGroupTitle(group) << ": " << presentation::ReplicatesUsedSentence(group)
      << "\n\n";
  AlignedTable factors({"factor", "rc", "low", "high", "verdict", "verdict of the low bound"},
                       {false, true, true, true, false, false});
  // factorNames runs parallel to factors, so both must have the same length and order.
  for (std::size_t f = 0; f < group.factors.size(); ++f) AddFactorRow(factors, group.factorNames[f], group.factors[f]);
  AddFactorRow(factors, "whole", group.whole);
  factors.Write(out);

  out << "\nCongruence of each variable, with its interval\n\n";
  AlignedTable variables({"variable", "congruence", "low", "high"}, {false, true, true, true});
  for (std::size_t v = 0; v < group.variables.size(); ++v) {
    const Interval& rc = group.variables[v];
    variables.Add({group.variableNames[v], RcOrDash(rc.point), RcOrDash(rc.low),
                   RcOrDash(rc.high)});
  }
  variables.Write(out);

  out << '\n' << presentation::FlaggedLoadingsHeading(flagThreshold) << "\n\n";
  // With nothing flagged the table is left out; returning here skips nothing else, since this
  // block is the group's last.
  if (group.FlaggedCount() == 0) {
    out << "none\n";
    return;
  }
  AlignedTable flagged({"variable", "factor", "target", "difference", "low", "high"},
                       {false, false, true, true, true, true});
  for (const solutions::LoadingInterval& loading : group.loadings) {
    if (!loading.flagged) continue;
    const Interval& difference = loading.difference;
    flagged.Add({group.variableNames[loading.variable], group.factorNames[loading.factor],
                 ThreeDecimals(loading.target), LoadingOrDash(difference.point),
                 LoadingOrDash(difference.low), LoadingOrDash(difference.high)});
  }
  flagged.Write(out);
}

}  // namespace

void WriteBootstrapText(const solutions::Bootstrap& bootstrap, OutputBuffer& out) {
  out << "\nBootstrap: " << presentation::ReplicatesSentence(bootstrap) << '\n'
      << presentation::ReplicateStartsSentence(bootstrap.rotations) << '\n'
      << presentation::QuantileRuleSentence(bootstrap.settings.level) << '\n';
  for (const GroupBootstrap& group : bootstrap.groups) WriteGroupIntervals(group, bootstrap.settings.flagThreshold, out);
  out << "\nbootstrap: " << presentation::BootstrapVerdictNote() << '\n';
}

}  // namespace tandelo::reports
