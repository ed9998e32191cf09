/*
 * Composes the full message once, at construction, and keeps its three parts beside it.
 */
#include "solutions/input_error.h"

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

// The base is initialised before the members, so Told reads both strings before they are moved
// from.
InputError::InputError(std::string source, TextPlace place, std::string problem)
    : std::runtime_error(Told(source, place, problem)),
      source_(std::move(source)),
      place_(place),
      problem_(std::move(problem)) {}

InputError::InputError(std::string source, std::string problem)
    : InputError(std::move(source), TextPlace{}, std::move(problem)) {}

}  // namespace tandelo::solutions
