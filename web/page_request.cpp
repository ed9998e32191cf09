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

}  // namespace tandelo::web
