// A loading matrix read from a file or standard input.
#pragma once

#include <string>

#include "solutions/loading_matrix.h"

namespace tandelo::cli {

// Reads the file (or standard input for "-") and parses it, naming it in messages as given
// (or "standard input"). Throws UsageError when it cannot be read, and the parser's
// solutions::InputError for a fault in it.
solutions::LoadingMatrix ReadLoadingMatrix(const std::string& path);

}  // namespace tandelo::cli
