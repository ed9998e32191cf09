// Pearson correlations among a group's variables, with its missing values left out listwise
// or pairwise, and smoothed as psych's cor.smooth does when they are not positive definite.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "data/data_table.h"

namespace tandelo::factoring {

enum class MissingRule { Listwise, Pairwise };

struct CorrelationMatrix {
  std::size_t size = 0;        // variables
  std::vector<double> values;  // size × size, symmetric, row by row, unit diagonal
  // The sample size the fit figures take, as psych's fa takes it: with listwise deletion the
  // complete cases; with pairwise, every case of the group.
  std::size_t cases = 0;
  // Cases behind the correlations: the fewest and the most any pair of variables had (both
  // `cases` with listwise deletion).
  std::size_t fewestPairCases = 0;
  std::size_t mostPairCases = 0;
  bool smoothed = false;  // made positive definite by SmoothCorrelations

  double At(std::size_t r, std::size_t c) const { return values[r * size + c]; }
};

// The correlations of `variables` (columns of the table, each numeric) over `cases` (rows of
// the table). Throws solutions::InputError naming `where` (e.g. "bfi.csv, group 'male'") and
// the variable for a variable that is constant over the cases used, and for fewer complete
// cases than variables (listwise) or a pair of variables with fewer than 3 cases in common
// (pairwise).
CorrelationMatrix Correlate(const data::DataTable& table, std::span<const std::size_t> variables,
                            std::span<const std::size_t> cases, MissingRule missing, const std::string& where);

// Whether the matrix is positive definite (its smallest eigenvalue above psych's 1e-12).
bool PositiveDefinite(const CorrelationMatrix& r);

// psych's cor.smooth: eigenvalues below 1e-12 (psych's eig.tol) set to 100 · 1e-12, the others
// rescaled to keep their sum, the matrix rebuilt and scaled back to a unit diagonal. Sets
// `smoothed`; does nothing to a positive definite matrix.
void SmoothCorrelations(CorrelationMatrix& r);

}  // namespace tandelo::factoring
