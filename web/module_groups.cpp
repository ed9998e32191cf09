// The module's Compare Groups functions (see module.cpp for how texts come and go): many groups
// compared with one target under a handle, and its exports and groups by that handle.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string_view>

#include "web/groups_page.h"
#include "web/module_texts.h"

extern "C" {

// Compares the groups of one request (CompareGroupsAsked): {"groups": [{"text", "source",
// "label", "subjects"}], "settings": {key: text}}.
EMSCRIPTEN_KEEPALIVE const char* tandelo_compare_groups(const char* json, std::size_t jsonSize) {
  return tandelo::web::Answer(tandelo::web::CompareGroupsAsked(std::string_view(json, jsonSize)));
}

// A comparison's export by its name (GroupsExport): "text", "csv", "json" or "svg".
EMSCRIPTEN_KEEPALIVE const char* tandelo_groups_export(int handle, const char* name, std::size_t nameSize) {
  return tandelo::web::Answer(tandelo::web::GroupsExport(handle, std::string_view(name, nameSize)));
}

// Group g and the target, for Compare Solutions (GroupAgainstTarget).
EMSCRIPTEN_KEEPALIVE const char* tandelo_group_against_target(int handle, int group) {
  return tandelo::web::Answer(tandelo::web::GroupAgainstTarget(handle, group));
}

// Lets go of a comparison of groups the page no longer shows.
EMSCRIPTEN_KEEPALIVE void tandelo_groups_release(int handle) { tandelo::web::ReleaseGroups(handle); }

}  // extern "C"
