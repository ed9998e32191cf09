/*
 * Builds one JSON object from a finished bootstrap, with sentences, tables and pictures from the
 * presentation layer placed under the keys the page reads. BootstrapViewJson hands the groups one
 * by one, with the settings they share, to GroupJson, which uses CaptionedJson for its three
 * tables. No figure is computed here and nothing is kept between calls.
 */
#include "web/bootstrap_view.h"

#include <utility>

#include "presentation/bootstrap_tables.h"
#include "presentation/bootstrap_texts.h"
#include "presentation/interval_picture.h"
#include "web/table_json.h"

namespace tandelo::web {
namespace {

Json CaptionedJson(const presentation::CaptionedTable& shown) {
  // The caption goes into the object TableJson returns, beside the table's own keys, so it would
  // replace a key of the same name there.
  Json json = TableJson(shown.table);
  json["caption"] = shown.caption;
  return json;
}

Json GroupJson(const solutions::GroupBootstrap& group, const solutions::BootstrapSettings& settings) {
  // One picture serves the rows in words and both SVGs, so light and dark differ in colours alone.
  const presentation::IntervalPicture picture = presentation::IntervalPictureOf(group, settings.level);
  const presentation::BootstrapTables tables = presentation::BootstrapTablesOf(group, settings);
  Json described = Json::array();
  for (const presentation::IntervalRow& row : picture.rows) described.push_back(row.described);
  return {{"title", presentation::BootstrapGroupTitle(group)},
          {"used", presentation::ReplicatesUsedSentence(group)},
          {"factors", CaptionedJson(tables.factors)},
          {"variables", CaptionedJson(tables.variables)},
          {"flagged", CaptionedJson(tables.flagged)},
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
