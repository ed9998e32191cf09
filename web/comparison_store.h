// The comparisons of two solutions the page holds, by handle (see kept_store.h).
#pragma once

#include <string>

#include "solutions/two_solution_comparison.h"
#include "web/kept_store.h"

namespace tandelo::web {

struct KeptComparison {
  solutions::TwoSolutionComparison comparison;  // made as the command line makes it
  std::string typedCutoff;                      // the cut-off as typed, for the calculator
};

// Keeps a comparison and gives its handle: 1, 2, 3, ... never given twice.
int Keep(KeptComparison kept);

// The comparison of a handle, or null when it was released or let go of.
const KeptComparison* Find(int handle);

void Release(int handle);

}  // namespace tandelo::web
