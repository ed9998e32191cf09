/*
 * Lays out one group's finished bootstrap as three captioned tables of ready-made texts; nothing
 * is estimated here. BootstrapTablesOf words the interval's level once, then each builder walks
 * its part of the group and adds a row name together with that row's cells, so names and cells
 * stay paired by position. Cells follow the order of the column headings written in the same
 * builder, so the two must change together.
 */
#include "presentation/bootstrap_tables.h"

#include <cmath>
#include <optional>

#include "engine/congruence.h"
#include "presentation/bootstrap_texts.h"
#include "presentation/shown_numbers.h"

namespace tandelo::presentation {
namespace {

using solutions::Interval;

// NaN stands for a figure without a value. Turning it into an empty optional leaves the cell
// without an rc to colour, while a true 0.0 stays a value.
std::optional<double> Defined(double figure) {
  return std::isnan(figure) ? std::nullopt : std::optional<double>(figure);
}

// The full sample's congruence on its colour; a bound plain, so the colour marks the point.
GroupTableCell PointCell(double rc) { return {.text = CongruenceOrUndefined(Defined(rc)), .rc = Defined(rc)}; }
GroupTableCell BoundCell(double rc) { return {.text = CongruenceOrUndefined(Defined(rc))}; }
GroupTableCell LoadingCell(double loading) { return {.text = ThreeDecimals(loading)}; }
GroupTableCell WordsCell(std::string_view words) { return {.text = std::string(words), .words = true}; }

// The verdict of the low bound is replaced by kUndefined when that bound is NaN, because a verdict
// on a missing number would mean nothing. The verdict of the point is shown as it stands.
void AddFactorRow(GroupTable& table, const std::string& name, const solutions::FactorInterval& factor) {
  const Interval& rc = factor.rc;
  table.rows.push_back(name);
  table.cells.push_back({PointCell(rc.point), BoundCell(rc.low), BoundCell(rc.high),
                         WordsCell(solutions::VerdictText(factor.verdict)),
                         WordsCell(std::isnan(rc.low) ? kUndefined : solutions::VerdictText(factor.verdictLow))});
}

CaptionedTable FactorIntervals(const solutions::GroupBootstrap& group, const std::string& level) {
  CaptionedTable shown{"Each factor's rc with its " + level + " interval",
                       {.columns = {"rc", "low", "high", "verdict", "verdict of the low bound"}}};
  for (std::size_t f = 0; f < group.factors.size(); ++f) AddFactorRow(shown.table, group.factorNames[f], group.factors[f]);
  // The whole congruence passes through the same row builder, so three factors give four rows.
  AddFactorRow(shown.table, "whole", group.whole);
  return shown;
}

CaptionedTable VariableIntervals(const solutions::GroupBootstrap& group, const std::string& level) {
  CaptionedTable shown{"Each variable's congruence with its " + level + " interval",
                       {.columns = {"congruence", "low", "high"}}};
  for (std::size_t v = 0; v < group.variables.size(); ++v) {
    const Interval& rc = group.variables[v];
    shown.table.rows.push_back(group.variableNames[v]);
    shown.table.cells.push_back({PointCell(rc.point), BoundCell(rc.low), BoundCell(rc.high)});
  }
  return shown;
}

// The flags are read, not worked out again: flagThreshold serves the caption alone and must be the
// one the flags were set with. A variable flagged on two factors gets two rows of the same name.
CaptionedTable FlaggedLoadings(const solutions::GroupBootstrap& group, double flagThreshold) {
  CaptionedTable shown{FlaggedLoadingsHeading(flagThreshold),
                       {.columns = {"factor", "target", "difference", "low", "high"}}};
  for (const solutions::LoadingInterval& loading : group.loadings) {
    if (!loading.flagged) continue;
    const Interval& difference = loading.difference;
    shown.table.rows.push_back(group.variableNames[loading.variable]);
    shown.table.cells.push_back({WordsCell(group.factorNames[loading.factor]), LoadingCell(loading.target),
                                 LoadingCell(difference.point), LoadingCell(difference.low),
                                 LoadingCell(difference.high)});
  }
  if (shown.table.rows.empty()) shown.caption += ": none";
  return shown;
}

}  // namespace

BootstrapTables BootstrapTablesOf(const solutions::GroupBootstrap& group, const solutions::BootstrapSettings& settings) {
  const std::string level = PercentText(settings.level);
  return {FactorIntervals(group, level), VariableIntervals(group, level),
          FlaggedLoadings(group, settings.flagThreshold)};
}

}  // namespace tandelo::presentation
