// A fault in a loading-matrix file: reported as "FILE:LINE:COLUMN: problem" (or "FILE: problem"
// when it has no one place), exit status 2, and nothing is computed.
#pragma once

#include <stdexcept>
#include <string>

namespace tandelo::cli {

// Where in a file a fault lies; line and column count from 1, the column in characters.
struct TextPlace {
  int line = 0;
  int column = 0;
};

class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& problem) : std::runtime_error(problem) {}
  InputError(const std::string& source, TextPlace place, const std::string& problem)
      : std::runtime_error(source + ":" + std::to_string(place.line) + ":" +
                           std::to_string(place.column) + ": " + problem) {}
};

}  // namespace tandelo::cli
