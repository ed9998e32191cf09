// The page's requests of the module.
//
// A comparison as the page asks for it, one JSON object:
// {"a": {"text", "source"}, "b": {"text", "source"}, "phiA", "phiB": {"text", "source"} (each
// optional: an oblique solution's factor correlations), "settings": {key: text, ...}}, the
// settings by the keys of the request layer's rows (a key left out takes its default).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "requests/groups_request.h"
#include "requests/option_table.h"

namespace tandelo::web {

struct SolutionText {
  std::string text;
  std::string source;  // the name the reports and messages give it
};

struct PageRequest {
  SolutionText a;
  SolutionText b;
  std::optional<SolutionText> phiA;
  std::optional<SolutionText> phiB;
  requests::RequestTexts settings;
};

// Why a request could not be read; `field` the setting's key when one is at fault.
struct PageFault {
  std::string problem;
  std::string field;
};

std::variant<PageRequest, PageFault> ReadPageRequest(std::string_view json);

// A factor or parallel analysis of a data file as the page asks for it, one JSON object:
// {"source": the file's name, "settings": {key: text, ...}}; the file's bytes come beside it.
struct DataPageRequest {
  std::string source;
  requests::RequestTexts settings;
};

std::variant<DataPageRequest, PageFault> ReadDataPageRequest(std::string_view json);

// Many groups against one target as the page asks for it, one JSON object:
// {"groups": [{"text", "source", "label", "subjects"}, ...], "settings": {key: text, ...}},
// the settings by the keys of the request layer's groups rows.
struct GroupText {
  SolutionText solution;
  requests::GroupTexts texts;  // its label and number of subjects as typed
};

struct GroupsPageRequest {
  std::vector<GroupText> groups;
  requests::RequestTexts settings;
};

std::variant<GroupsPageRequest, PageFault> ReadGroupsPageRequest(std::string_view json);

}  // namespace tandelo::web
