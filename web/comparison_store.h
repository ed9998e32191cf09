// The comparisons the page holds, each under a handle it names them by: a request the module
// refuses leaves every earlier comparison as it was, and only a few are kept at once, so
// that a page that never releases one cannot fill the module's memory.
#pragma once

#include <string>

#include "solutions/two_solution_comparison.h"

namespace tandelo::web {

struct KeptComparison {
  solutions::TwoSolutionComparison comparison;  // made as the command line makes it
  std::string typedCutoff;                      // the cut-off as typed, for the calculator
  int tableDecimals = 2;                        // of its tables for a paper
};

// How many comparisons are kept; keeping one more lets go of the oldest.
inline constexpr std::size_t kMostKept = 4;

// Keeps a comparison and gives its handle: 1, 2, 3, ... never given twice.
int Keep(KeptComparison kept);

// The comparison of a handle, or null when it was released or let go of.
const KeptComparison* Find(int handle);

void Release(int handle);

}  // namespace tandelo::web
