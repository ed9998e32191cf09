// Puts the variables of the second matrix in the order of the first.
#pragma once

#include "cli/loading_matrix.h"

namespace tandelo::cli {

enum class VariableMatch { ByName, ByPosition };

// By name when both matrices name their variables (in any order), else by position. Throws
// InputError when a name appears twice in one file, when names are missing on either side
// (all of them named), or when the counts differ.
VariableMatch AlignVariables(const LoadingMatrix& first, LoadingMatrix& second);

}  // namespace tandelo::cli
