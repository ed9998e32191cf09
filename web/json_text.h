// The JSON the module hands the page: keys in the order written, bytes that are not UTF-8
// replaced rather than thrown over.
#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace tandelo::web {

using Json = nlohmann::ordered_json;

inline std::string Dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// {"ok": false, "problem"} and, when a setting is at fault, its key in "field".
inline Json FaultJson(std::string problem, std::string field = {}) {
  Json fault = {{"ok", false}, {"problem", std::move(problem)}};
  if (!field.empty()) fault["field"] = std::move(field);
  return fault;
}

}  // namespace tandelo::web
