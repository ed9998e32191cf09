// Puts the variables of one solution in the order of the other.
#pragma once

#include <cstddef>
#include <vector>

#include "solutions/loading_matrix.h"

namespace tandelo::solutions {

enum class VariableMatch { ByName, ByPosition };

struct AlignedSolutions {
  LoadingMatrix a;
  LoadingMatrix b;  // its variables (rows) in a's order; its factors as read
  VariableMatch match = VariableMatch::ByPosition;
  // B's variables in the order they were read, each given as its row in b; empty when b
  // keeps the order it was read in (matched by position). Lets a front end write a result
  // about B in B's own layout.
  std::vector<std::size_t> bRowsAsRead;
};

// By name when both matrices name their variables (in any order), else by position.
// Throws InputError when a name appears twice in one matrix, when names are missing on
// either side (every missing name listed, in its matrix's order), or when the counts differ.
AlignedSolutions AlignVariables(LoadingMatrix a, LoadingMatrix b);

}  // namespace tandelo::solutions
