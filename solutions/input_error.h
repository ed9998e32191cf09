// A fault in the text of a loading matrix, or between two matrices, told as
// "SOURCE:LINE:COLUMN: problem" (or "SOURCE: problem", or just the problem).
#pragma once

#include <stdexcept>
#include <string>

namespace tandelo::solutions {

// Where in a text a fault lies; line and column count from 1, the column in characters
// (UTF-8 sequences count once). A line of 0 means the fault has no one place.
struct TextPlace {
  int line = 0;
  int column = 0;
};

class InputError : public std::runtime_error {
 public:
  // A fault at one place of one text; `source` names the text (a file name, "A").
  InputError(std::string source, TextPlace place, std::string problem);
  // A fault of a whole text (no place) or, with an empty source, of two texts together.
  InputError(std::string source, std::string problem);

  const std::string& Source() const { return source_; }  // may be empty
  TextPlace Place() const { return place_; }              // line 0: no one place
  const std::string& Problem() const { return problem_; }

 private:
  std::string source_;
  TextPlace place_;
  std::string problem_;
};

}  // namespace tandelo::solutions
