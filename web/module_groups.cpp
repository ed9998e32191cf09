// The module's Compare Groups functions (see module.cpp for how texts come and go): many groups
// compared with one target, then each export of that comparison by its name, which the page
// asks for at once, within the same call of its worker.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "web/groups_page.h"
#include "web/module_texts.h"

namespace {

std::map<std::string, std::string, std::less<>> lastExports;

}  // namespace

extern "C" {

// Compares the groups of one request (CompareGroupsAsked): {"groups": [{"text", "source",
// "label", "subjects"}], "settings": {key: text}}.
EMSCRIPTEN_KEEPALIVE const char* tandelo_compare_groups(const char* json, std::size_t jsonSize) {
  tandelo::web::GroupsAnswer answer = tandelo::web::CompareGroupsAsked(std::string_view(json, jsonSize));
  lastExports = std::move(answer.exports);
  return tandelo::web::Answer(std::move(answer.view));
}

// The last comparison's export as "text", "csv", "json" or "svg"; empty after a fault and for
// another name.
EMSCRIPTEN_KEEPALIVE const char* tandelo_groups_export(const char* name, std::size_t nameSize) {
  const auto saved = lastExports.find(std::string_view(name, nameSize));
  return tandelo::web::Answer(saved == lastExports.end() ? std::string() : saved->second);
}

}  // extern "C"
