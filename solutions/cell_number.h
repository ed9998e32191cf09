// A loading cell read strictly: the whole cell must be one decimal number.
#pragma once

#include <optional>
#include <string_view>

namespace tandelo::solutions {

// The value of a cell that is, from its first to its last character, an optional sign,
// digits with at most one decimal mark (".5", "5.", "0.5"), and an optional exponent
// ("1e-3"). The decimal mark is '.' or, when commaIsDecimal, also ','. Anything else (a
// blank, "NA", "0.5x", "1,5" in a comma-separated file) gives nothing. The Unicode minus
// sign (U+2212) reads as '-'.
std::optional<double> ReadCellNumber(std::string_view cell, bool commaIsDecimal);

}  // namespace tandelo::solutions
