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

// The communalities principal axes start from: the squared multiple correlations (psych's fa
// by default, SMC = TRUE) or ones (SMC = FALSE, as psych's fa.parallel factors its simulated
// data). minres and maximum likelihood start from the former either way, as psych's do.
enum class CommunalityStart { SquaredMultiple, Ones };

struct Extraction {
  std::size_t variableCount = 0;
  std::size_t factorCount = 0;
  // Unrotated loadings, factor by factor (column-major, as solutions::LoadingMatrix keeps
  // them), as psych leaves them: each factor reflected to a positive column sum, the factors
  // in decreasing order of their sums of squared loadings.
  std::vector<double> loadings;
  std::vector<double> communalities;  // per variable: the row sums of squared loadings
  std::vector<double> uniquenesses;   // per variable: 1 - communality
  // psych's `values`, largest first: the eigenvalues of the correlation matrix with the
  // communalities on its diagonal (for principal axes, with the communalities of the
  // iteration before the last: the matrix the loadings came from).
  std::vector<double> eigenvalues;
  // The criterion the method minimised, at the solution: for minres the sum of the squared
  // residual correlations below the diagonal (psych's fit.residuals); for maximum likelihood
  // psych's FAfn; principal axes minimise none, and report minres's criterion.
  double objective = 0.0;
  // minres and maximum likelihood: Newton steps; principal axes: psych's iterations (at most
  // its 50).
  int iterations = 0;
  // minres and maximum likelihood: the gradient vanished (bounds aside); principal axes: the
  // sum of the communalities changed by no more than psych's .001 at the last iteration.
  bool converged = true;
  // Variables whose communality passed 1 (ultra-Heywood: psych warns of them), and those
  // whose uniqueness stopped at psych's bound of .005 in minres or maximum likelihood (or
  // whose communality is exactly 1 with principal axes) without passing 1 (Heywood).
  std::vector<std::size_t> heywood;
  std::vector<std::size_t> ultraHeywood;
};

// Extracts `factors` factors from the correlation matrix (variables × variables, row by row;
// a covariance matrix is taken as its correlations, as psych's fa takes it). minres and
// maximum likelihood minimise psych's criteria over the uniquenesses within psych's bounds
// (.005 to 1) from psych's start (1 - the squared multiple correlations), to the optimum
// psych's optim approaches. Throws solutions::InputError naming `where` when there are not
// more variables than factors (negative degrees of freedom are the caller's to refuse), a correlation is not finite or a variance not positive, or
// the method fails (principal axes whose reduced matrix has fewer positive eigenvalues than
// factors, where psych's fa gives no numbers; a criterion that is not finite).
// `uniquenesses`, when given (one per variable), is where minres and maximum likelihood start
// instead: e.g. another sample's solution of the same variables, which lies near the optimum.
Extraction ExtractFactors(std::span<const double> correlations, std::size_t variables, std::size_t factors,
                          ExtractionMethod method, const std::string& where,
                          CommunalityStart start = CommunalityStart::SquaredMultiple,
                          std::span<const double> uniquenesses = {});

}  // namespace tandelo::factoring
