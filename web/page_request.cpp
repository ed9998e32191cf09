#include "web/page_request.h"

#include <optional>
#include <utility>

#include "web/json_text.h"

namespace tandelo::web {
namespace {

// A solution's text and name; false when either is missing or not a text.
bool ReadSolution(const Json& json, SolutionText& solution) {
  if (!json.is_object()) return false;
  const auto text = json.find("text");
  const auto source = json.find("source");
  if (text == json.end() || !text->is_string() || source == json.end() || !source->is_string()) return false;
  solution = {text->get<std::string>(), source->get<std::string>()};
  return true;
}

// A text member of `json`, when it is one.
std::optional<std::string> TextMember(const Json& json, const char* key) {
  const auto member = json.find(key);
  if (member == json.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

// The request's "settings", when it has them, into `settings`; the fault when they are not
// an object of texts.
std::optional<PageFault> ReadSettings(const Json& request, requests::RequestTexts& settings) {
  const auto given = request.find("settings");
  if (given == request.end()) return std::nullopt;
  if (!given->is_object()) return PageFault{"The request's \"settings\" is not an object.", {}};
  for (const auto& [key, text] : given->items()) {
    if (!text.is_string()) return PageFault{"The setting \"" + key + "\" is not a text.", key};
    settings.emplace(key, text.get<std::string>());
  }
  return std::nullopt;
}

}  // namespace

std::variant<PageRequest, PageFault> ReadPageRequest(std::string_view json) {
  const Json request = Json::parse(json, nullptr, false);
  if (request.is_discarded() || !request.is_object()) return PageFault{"The request is not a JSON object.", {}};
  PageRequest read;
  for (auto [letter, solution] : {std::pair{"a", &read.a}, std::pair{"b", &read.b}}) {
    if (!request.contains(letter) || !ReadSolution(request.at(letter), *solution)) {
      return PageFault{std::string("The request's \"") + letter + "\" needs a \"text\" and a \"source\".", {}};
    }
  }
  for (auto [key, phi] : {std::pair{"phiA", &read.phiA}, std::pair{"phiB", &read.phiB}}) {
    const auto given = request.find(key);
    if (given == request.end() || given->is_null()) continue;
    SolutionText text;
    if (!ReadSolution(*given, text)) {
      return PageFault{std::string("The request's \"") + key + "\" needs a \"text\" and a \"source\".", {}};
    }
    *phi = std::move(text);
  }
  if (auto fault = ReadSettings(request, read.settings)) return *std::move(fault);
  return read;
}

std::variant<DataPageRequest, PageFault> ReadDataPageRequest(std::string_view json) {
  const Json request = Json::parse(json, nullptr, false);
  if (request.is_discarded() || !request.is_object()) return PageFault{"The request is not a JSON object.", {}};
  const auto source = request.find("source");
  if (source == request.end() || !source->is_string()) return PageFault{"The request needs the file's \"source\".", {}};
  DataPageRequest read{source->get<std::string>(), {}};
  if (auto fault = ReadSettings(request, read.settings)) return *std::move(fault);
  return read;
}

std::variant<GroupsPageRequest, PageFault> ReadGroupsPageRequest(std::string_view json) {
  const Json request = Json::parse(json, nullptr, false);
  if (request.is_discarded() || !request.is_object()) return PageFault{"The request is not a JSON object.", {}};
  const auto groups = request.find("groups");
  if (groups == request.end() || !groups->is_array()) return PageFault{"The request needs its \"groups\", a list.", {}};
  GroupsPageRequest read;
  for (const Json& group : *groups) {
    GroupText given;
    const auto label = group.is_object() ? TextMember(group, "label") : std::nullopt;
    const auto subjects = group.is_object() ? TextMember(group, "subjects") : std::nullopt;
    if (!ReadSolution(group, given.solution) || !label || !subjects) {
      return PageFault{"Each of the request's groups needs a \"text\", a \"source\", a \"label\" and \"subjects\".", {}};
    }
    given.texts = {*label, *subjects};
    read.groups.push_back(std::move(given));
  }
  if (auto fault = ReadSettings(request, read.settings)) return *std::move(fault);
  return read;
}

}  // namespace tandelo::web
