// Why solutions cannot be rotated or compared as asked, for callers that hand the library
// loadings and settings rather than texts. what() is a one-line message a front end can show
// as it stands; fault() lets it word its own.
#pragma once

#include <string>
#include <utility>

#include "solutions/error.h"

namespace tandelo::solutions {

class SolutionError : public Error {
 public:
  SolutionError(SolutionFault fault, std::string message)
      : Error(fault, std::string(), TextPlace{}, std::move(message)) {}
  SolutionFault fault() const { return *Kind(); }
};

}  // namespace tandelo::solutions
