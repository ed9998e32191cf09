#include "solutions/error.h"

#include <utility>

namespace tandelo::solutions {

namespace {

std::string Told(const std::string& source, TextPlace place, const std::string& problem) {
  std::string text = source;
  if (!text.empty() && place.line > 0) {
    text.append(":").append(std::to_string(place.line)).append(":").append(std::to_string(place.column));
  }
  if (!text.empty()) text += ": ";
  return text + problem;
}

}  // namespace

Error::Error(std::optional<SolutionFault> kind, std::string source, TextPlace place, std::string problem)
    : std::invalid_argument(Told(source, place, problem)),
      kind_(kind),
      source_(std::move(source)),
      place_(place),
      problem_(std::move(problem)) {}

}  // namespace tandelo::solutions
