// A loading matrix read from a file or standard input.
#pragma once

#include <optional>
#include <string>

#include "solutions/loading_matrix.h"

namespace tandelo::cli {

// Reads the file (or standard input for "-") and parses it in the layout given, or the one
// it shows, naming it in messages as given (or "standard input"). Throws UsageError when it
// cannot be read, and the parser's solutions::InputError for a fault in it.
solutions::LoadingMatrix ReadLoadingMatrix(const std::string& path,
                                           std::optional<solutions::MatrixLayout> layout = std::nullopt);

}  // namespace tandelo::cli
