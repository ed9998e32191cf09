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
  // With pairwise deletion: the cases behind each correlation, size × size, each variable's
  // own cases on the diagonal (psych's np.obs), which weight the fit's residuals. Empty with
  // listwise deletion, where every pair has `cases`.
  std::vector<double> pairCases;
  // What the messages of its analysis name: the data and group ("bfi.csv, group 'male'").
  std::string where;

  double At(std::size_t r, std::size_t c) const { return values[r * size + c]; }
};

// The correlations of `variables` (columns of the table, each numeric) over `cases` (rows of
// the table), as R's cor computes them (each pair's means over the cases it uses; values kept
// within [-1, 1]). A missing value is NaN. Throws solutions::InputError naming `where` (e.g.
// "bfi.csv, group 'male'") and the variable for fewer than 2 variables, a text column, a
// variable that is constant over the cases used (listwise: the complete cases; pairwise:
// its own cases, or those it shares with another variable, which is named too), an infinite
// value, fewer complete cases than variables (listwise), or a pair of variables with fewer
// than 3 cases in common (pairwise, naming both).
CorrelationMatrix Correlate(const data::DataTable& table, std::span<const std::size_t> variables,
                            std::span<const std::size_t> cases, MissingRule missing, const std::string& where);

// Whether psych's cor.smooth leaves the matrix as it is: its smallest eigenvalue is at least
// machine epsilon (psych's test).
bool PositiveDefinite(const CorrelationMatrix& r);

// psych's cor.smooth, for a matrix whose smallest eigenvalue is below machine epsilon:
// eigenvalues below 1e-12 (psych's eig.tol) set to 100 · 1e-12, all of them then rescaled to
// sum to the number of variables, the matrix rebuilt and scaled back to a unit diagonal (R's
// cov2cor). Sets `smoothed`; does nothing to a matrix PositiveDefinite accepts.
void SmoothCorrelations(CorrelationMatrix& r);

}  // namespace tandelo::factoring
