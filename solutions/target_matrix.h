// A target to rotate toward that may leave loadings unspecified: a loading matrix in which
// a cell "NA" (as R writes a missing value) stands for a loading the target does not fix.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "solutions/loading_matrix.h"

namespace tandelo::solutions {

// Reads the text as ParseLoadingMatrix does, except that a loading cell holding NA is read
// as NaN: unspecified. Everything else, and every message with its line and column, is as
// ParseLoadingMatrix has it. Throws InputError.
LoadingMatrix ParseTargetMatrix(std::string_view text, std::string source,
                                std::optional<MatrixLayout> layout = std::nullopt);

// How many loadings the matrix leaves unspecified (NaN).
std::size_t UnspecifiedCount(const LoadingMatrix& matrix);

}  // namespace tandelo::solutions
