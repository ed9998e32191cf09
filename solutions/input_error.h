// A fault in the text of a loading matrix, or between two matrices read from texts, told as
// "SOURCE:LINE:COLUMN: problem" (or "SOURCE: problem", or just the problem).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "solutions/error.h"

namespace tandelo::solutions {

class InputError : public Error {
 public:
  // A fault at one place of one text; `source` names the text (a file name, "A").
  InputError(std::string source, TextPlace place, std::string problem)
      : Error(std::nullopt, std::move(source), place, std::move(problem)) {}
  // A fault of a whole text (no place) or, with an empty source, of two texts together.
  InputError(std::string source, std::string problem)
      : Error(std::nullopt, std::move(source), TextPlace{}, std::move(problem)) {}
  // Two matrices that read well but cannot be taken together as asked, told by their sources.
  InputError(SolutionFault kind, std::string source, std::string problem)
      : Error(kind, std::move(source), TextPlace{}, std::move(problem)) {}
};

// A name or cell as the messages quote it: 'F1'.
inline std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

}  // namespace tandelo::solutions
