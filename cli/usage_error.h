// A mistake in how tandelo-calc was called: reported on one line, exit status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace tandelo::cli {

// The exit statuses scripts can rely on.
enum ExitStatus : int {
  kRanToEnd = 0,     // the calculation ran to the end, messages or not
  kCheckEnded = 1,   // a check of the request ended the calculation; no field changed
  kUsageError = 2,   // bad options, unreadable files or a fault in one; nothing was calculated
  kWriteFailed = 3,  // standard output could not be written (full disk, closed pipe)
};

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& problem) : std::runtime_error(problem) {}
};

}  // namespace tandelo::cli
