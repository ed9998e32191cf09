// Why two solutions cannot be rotated or compared as asked. what() is a one-line message
// a front end can show as it stands; fault() lets it word its own.
#pragma once

#include <stdexcept>
#include <string>

namespace tandelo::solutions {

enum class SolutionFault {
  kMalformed,              // the loadings do not fill variables × factors, or no factor at all
  kNotFinite,              // a loading is infinite or not a number
  kUnequalVariableCounts,
  kUnequalFactorCounts,
  kFewerVariablesThanFactors,
  kAllZero,                // every loading of one solution is 0
  kTooLarge,               // loadings so large (near 1e308) that a result overflows
};

class SolutionError : public std::invalid_argument {
 public:
  SolutionError(SolutionFault fault, const std::string& message)
      : std::invalid_argument(message), fault_(fault) {}
  SolutionFault fault() const { return fault_; }

 private:
  SolutionFault fault_;
};

}  // namespace tandelo::solutions
