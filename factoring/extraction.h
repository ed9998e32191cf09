// Common factors extracted from a correlation matrix exactly as psych 2.2.9's fa extracts them:
// minres (unweighted least squares on the uniquenesses), maximum likelihood, and iterated
// principal axes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace tandelo::factoring {

enum class ExtractionMethod { Minres, MaximumLikelihood, PrincipalAxis };

struct Extraction {
  std::size_t variableCount = 0;
  std::size_t factorCount = 0;
  // Unrotated loadings, factor by factor (column-major, as solutions::LoadingMatrix keeps
  // them), each factor's signs as psych leaves them (its column sum positive).
  std::vector<double> loadings;
  std::vector<double> communalities;  // per variable: the row sums of squared loadings
  std::vector<double> uniquenesses;   // per variable: 1 - communality
  // Eigenvalues of the correlation matrix with the communalities on its diagonal, largest
  // first (psych's `values`).
  std::vector<double> eigenvalues;
  double objective = 0.0;  // the criterion the method minimised, as psych reports it
  int iterations = 0;
  bool converged = true;
  // Variables whose communality reached 1 (Heywood) or passed it (ultra-Heywood), as psych
  // warns of them.
  std::vector<std::size_t> heywood;
  std::vector<std::size_t> ultraHeywood;
};

// Extracts `factors` factors from the correlation matrix (variables × variables, row by row,
// positive definite). Throws solutions::InputError naming `where` when there are not at least
// two variables per factor (factors must be fewer than the variables) or the method fails.
Extraction ExtractFactors(std::span<const double> correlations, std::size_t variables, std::size_t factors,
                          ExtractionMethod method, const std::string& where);

}  // namespace tandelo::factoring
