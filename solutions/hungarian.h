// The one-to-one assignment of rows to columns with the largest total weight (the
// Hungarian method, O(n² m) for n rows and m columns, n <= m after transposing).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tandelo::solutions {

// Marks a row left without a column when there are more rows than columns.
inline constexpr std::ptrdiff_t kUnassigned = -1;

// How a value of the matrix counts as a weight: as it is, or its absolute value (so that a
// matrix of rc needs no copy of |rc|).
enum class Weigh { AsGiven, ByMagnitude };

// weights holds rows × columns values, row by row. Returns for each row its column, or
// kUnassigned; min(rows, columns) rows get a column, each column at most one row.
std::vector<std::ptrdiff_t> MaximumWeightAssignment(std::span<const double> weights, std::size_t rows,
                                                    std::size_t columns, Weigh weigh = Weigh::AsGiven);

}  // namespace tandelo::solutions
