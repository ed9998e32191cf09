// Why the solutions library refused what it was given: a text, two solutions together, or
// the settings of a comparison. One family: what() is a one-line message a front end can show
// as it stands, told as "SOURCE:LINE:COLUMN: problem" (or "SOURCE: problem", or just the
// problem); the place and the kind, where the error has them, let a front end point at the
// place or word its own message.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace tandelo::solutions {

// Where in a text a fault lies; line and column count from 1, the column in characters
// (UTF-8 sequences count once). A line of 0 means the fault has no one place.
struct TextPlace {
  int line = 0;
  int column = 0;
};

// What is wrong with solutions that read well, or with the settings of their comparison.
enum class SolutionFault {
  kMalformed,              // the loadings do not fill variables × factors, or no factor at all
  kNotFinite,              // a loading is infinite or not a number
  kUnequalVariableCounts,
  kUnequalFactorCounts,
  kFewerVariablesThanFactors,
  kAllZero,                // every loading of one solution is 0
  kTooLarge,               // loadings so large (near 1e308) that a result overflows
  kCutoffOutOfRange,       // a salience cut-off outside 0 to .9999
};

class Error : public std::invalid_argument {
 public:
  // `source` names the text or solution the fault lies in (a file name, "A"); empty when it
  // lies between two, or in neither.
  Error(std::optional<SolutionFault> kind, std::string source, TextPlace place, std::string problem);

  const std::string& Source() const { return source_; }  // may be empty
  TextPlace Place() const { return place_; }              // line 0: no one place
  const std::string& Problem() const { return problem_; }
  std::optional<SolutionFault> Kind() const { return kind_; }  // none for a fault in a text

 private:
  std::optional<SolutionFault> kind_;
  std::string source_;
  TextPlace place_;
  std::string problem_;
};

}  // namespace tandelo::solutions
