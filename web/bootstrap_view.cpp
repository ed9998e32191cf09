#include "web/bootstrap_view.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "presentation/bootstrap_texts.h"
#include "presentation/group_tables.h"
#include "presentation/interval_picture.h"
#include "presentation/shown_numbers.h"
#include "web/table_json.h"

namespace tandelo::web {
namespace {

using presentation::GroupTable;
using presentation::GroupTableCell;

std::optional<double> Defined(double figure) {
  return std::isnan(figure) ? std::nullopt : std::optional<double>(figure);
}

// A congruence coloured by its size, "undefined" without a value.
GroupTableCell CongruenceCell(double rc) {
  return {.text = presentation::CongruenceOrUndefined(Defined(rc)), .rc = Defined(rc)};
}

void AddFactorRow(GroupTable& table, const std::string& name, const solutions::FactorInterval& factor) {
  const bool bounded = !std::isnan(factor.rc.low);
  table.rows.push_back(name);
  table.cells.push_back({CongruenceCell(factor.rc.point),
                         {.text = presentation::CongruenceIntervalText(factor.rc)},
                         {.text = std::string(solutions::VerdictText(factor.verdict))},
                         {.text = bounded ? std::string(solutions::VerdictText(factor.verdictLow))
                                          : std::string(presentation::kUndefined)}});
}

// Each factor's rc and the whole congruence, with interval and both verdicts.
GroupTable FactorIntervals(const solutions::GroupBootstrap& group) {
  GroupTable table{.columns = {"rc", "interval", "verdict", "verdict of the low bound"}};
  for (std::size_t f = 0; f < group.factors.size(); ++f) AddFactorRow(table, group.factorNames[f], group.factors[f]);
  AddFactorRow(table, "whole", group.whole);
  return table;
}

GroupTable VariableIntervals(const solutions::GroupBootstrap& group) {
  GroupTable table{.columns = {"congruence", "interval"}};
  for (std::size_t v = 0; v < group.variables.size(); ++v) {
    table.rows.push_back(group.variableNames[v]);
    table.cells.push_back({CongruenceCell(group.variables[v].point),
                           {.text = presentation::CongruenceIntervalText(group.variables[v])}});
  }
  return table;
}

// The flagged loadings: variable and factor, the target's loading, the difference and its interval.
GroupTable FlaggedLoadings(const solutions::GroupBootstrap& group) {
  GroupTable table{.columns = {"factor", "target", "difference", "interval"}};
  for (const solutions::LoadingInterval& loading : group.loadings) {
    if (!loading.flagged) continue;
    table.rows.push_back(group.variableNames[loading.variable]);
    table.cells.push_back({{.text = group.factorNames[loading.factor]},
                           {.text = presentation::ThreeDecimals(loading.target)},
                           {.text = presentation::ThreeDecimals(loading.difference.point)},
                           {.text = presentation::DifferenceIntervalText(loading.difference)}});
  }
  return table;
}

Json GroupJson(const solutions::GroupBootstrap& group, const solutions::BootstrapSettings& settings) {
  const presentation::IntervalPicture picture = presentation::IntervalPictureOf(group, settings.level);
  Json described = Json::array();
  for (const presentation::IntervalRow& row : picture.rows) described.push_back(row.described);
  return {{"title", presentation::BootstrapGroupTitle(group)},
          {"used", presentation::ReplicatesUsedSentence(group)},
          {"factors", TableJson(FactorIntervals(group))},
          {"variables", TableJson(VariableIntervals(group))},
          {"flagged", TableJson(FlaggedLoadings(group))},
          {"flagHeading", presentation::FlaggedLoadingsHeading(settings.flagThreshold) +
                              (group.FlaggedCount() == 0 ? ": none" : "")},
          {"described", std::move(described)},
          {"pictureLight", presentation::IntervalPictureSvg(picture, presentation::LightIntervalColours())},
          {"pictureDark", presentation::IntervalPictureSvg(picture, presentation::DarkIntervalColours())}};
}

}  // namespace

Json BootstrapViewJson(const solutions::Bootstrap& bootstrap) {
  Json groups = Json::array();
  for (const solutions::GroupBootstrap& group : bootstrap.groups) groups.push_back(GroupJson(group, bootstrap.settings));
  return {{"replicates", presentation::ReplicatesSentence(bootstrap)},
          {"starts", presentation::ReplicateStartsSentence(bootstrap.rotations)},
          {"quantile", presentation::QuantileRuleSentence(bootstrap.settings.level)},
          {"note", presentation::BootstrapVerdictNote()},
          {"groups", std::move(groups)}};
}

}  // namespace tandelo::web
