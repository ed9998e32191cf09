/*
 * Builds the page's JSON from a finished result table in one pass, keeping the order of rows and
 * cells.
 */
#include "web/table_json.h"

#include <utility>

#include "presentation/rc_picture.h"
#include "presentation/svg_text.h"

namespace tandelo::web {

Json TableJson(const presentation::GroupTable& table) {
  // Starts as an explicit array, so a table without rows gives [] and not null.
  Json cells = Json::array();
  for (const auto& row : table.cells) {
    Json shown = Json::array();
    for (const presentation::GroupTableCell& cell : row) {
      Json json = {{"text", cell.text}, {"tooltip", cell.tooltip}, {"words", cell.words}};
      // The two colour keys appear together or not at all, both from one colour worked out from
      // the congruence.
      if (cell.rc) {
        const presentation::CellColour colour = presentation::CellColourOf(*cell.rc);
        json["background"] = presentation::HexColour(colour.background);
        json["lightText"] = colour.lightText;
      }
      shown.push_back(std::move(json));
    }
    cells.push_back(std::move(shown));
  }
  return {{"columns", table.columns}, {"rows", table.rows}, {"cells", std::move(cells)}};
}

}  // namespace tandelo::web
