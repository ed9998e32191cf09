#include "solutions/hungarian.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tandelo::solutions {

namespace {

// Shortest augmenting paths with row and column potentials, for a cost matrix of n rows
// and m >= n columns; cost(i, j) with i, j from 0. Returns for each row its column.
template <typename Cost>
std::vector<std::size_t> MinimumCostAssignment(std::size_t n, std::size_t m, Cost cost) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // 1-based rows and columns; column 0 is the start of each augmenting path.
  std::vector<double> rowPotential(n + 1, 0.0);
  std::vector<double> columnPotential(m + 1, 0.0);
  std::vector<std::size_t> rowOfColumn(m + 1, 0);  // 0: column free
  std::vector<std::size_t> previousColumn(m + 1, 0);
  std::vector<double> slack(m + 1);
  std::vector<unsigned char> used(m + 1);  // bytes, not bits: read in the innermost loop
  for (std::size_t row = 1; row <= n; ++row) {
    rowOfColumn[0] = row;
    std::size_t column = 0;
    std::fill(slack.begin(), slack.end(), kInfinity);
    std::fill(used.begin(), used.end(), 0);
    do {
      used[column] = 1;
      const std::size_t i = rowOfColumn[column];
      const double potential = rowPotential[i];
      double delta = kInfinity;
      std::size_t next = 0;
      for (std::size_t j = 1; j <= m; ++j) {
        if (used[j] != 0) continue;
        const double reduced = cost(i - 1, j - 1) - potential - columnPotential[j];
        if (reduced < slack[j]) {
          slack[j] = reduced;
          previousColumn[j] = column;
        }
        if (slack[j] < delta) {
          delta = slack[j];
          next = j;
        }
      }
      for (std::size_t j = 0; j <= m; ++j) {
        if (used[j]) {
          rowPotential[rowOfColumn[j]] += delta;
          columnPotential[j] -= delta;
        } else {
          slack[j] -= delta;
        }
      }
      column = next;
    } while (rowOfColumn[column] != 0);
    do {  // flip the path back to its start
      const std::size_t previous = previousColumn[column];
      rowOfColumn[column] = rowOfColumn[previous];
      column = previous;
    } while (column != 0);
  }
  std::vector<std::size_t> columnOfRow(n, 0);
  for (std::size_t j = 1; j <= m; ++j) {
    if (rowOfColumn[j] != 0) columnOfRow[rowOfColumn[j] - 1] = j - 1;
  }
  return columnOfRow;
}

}  // namespace

std::vector<std::ptrdiff_t> MaximumWeightAssignment(std::span<const double> weights, std::size_t rows,
                                                    std::size_t columns, Weigh weigh) {
  std::vector<std::ptrdiff_t> assignment(rows, kUnassigned);
  if (rows == 0 || columns == 0) return assignment;
  // The largest weight is the smallest cost.
  const bool magnitude = weigh == Weigh::ByMagnitude;
  const auto cost = [&](std::size_t row, std::size_t column) {
    const double weight = weights[row * columns + column];
    return -(magnitude ? std::fabs(weight) : weight);
  };
  if (rows <= columns) {
    const auto columnOfRow = MinimumCostAssignment(rows, columns, cost);
    for (std::size_t i = 0; i < rows; ++i) assignment[i] = static_cast<std::ptrdiff_t>(columnOfRow[i]);
  } else {
    const auto rowOfColumn =
        MinimumCostAssignment(columns, rows, [&](std::size_t i, std::size_t j) { return cost(j, i); });
    for (std::size_t j = 0; j < columns; ++j) assignment[rowOfColumn[j]] = static_cast<std::ptrdiff_t>(j);
  }
  return assignment;
}

}  // namespace tandelo::solutions
