#include "factoring/extraction.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <Eigen/Core>

#include "factoring/bounded_newton.h"
#include "factoring/principal_axes.h"
#include "factoring/spectrum.h"
#include "factoring/squared_multiple_correlations.h"
#include "factoring/uniqueness_criteria.h"
#include "solutions/input_error.h"
#include "solutions/solution_checks.h"

namespace tandelo::factoring {

namespace {

using Eigen::Index;
using Eigen::MatrixXd;
using Eigen::VectorXd;
using solutions::CountOf;
using solutions::InputError;

// psych's bounds on the uniquenesses in minres and maximum likelihood: .005 below, and above
// the larger of 1 and the largest squared multiple correlation, which is 1.
constexpr double kLeastUniqueness = 0.005;
constexpr double kMostUniqueness = 1.0;

// The correlations as psych's fa takes a matrix (cov2cor): scaled to a unit diagonal.
MatrixXd UnitDiagonal(std::span<const double> correlations, Index p, const std::string& where) {
  MatrixXd r(p, p);
  for (Index i = 0; i < p; ++i) {
    for (Index j = 0; j < p; ++j) r(i, j) = correlations[static_cast<std::size_t>(i * p + j)];
  }
  if (!r.allFinite()) throw InputError(where, "the correlations hold a value that is not a finite number");
  if ((r.diagonal().array() <= 0.0).any()) throw InputError(where, "the correlations' diagonal holds a value that is not positive");
  const VectorXd scale = r.diagonal().cwiseInverse().cwiseSqrt();
  r = scale.asDiagonal() * r * scale.asDiagonal();
  r.diagonal().setOnes();
  return r;
}

struct Solved {
  MatrixXd loadings;
  VectorXd eigenvalues;  // empty: those of the correlations with the communalities on the diagonal
  std::vector<std::size_t> atLeastUniqueness;
  double objective = 0.0;
  int iterations = 0;
  bool converged = false;
};

Solved ByUniquenesses(const MatrixXd& r, Index k, ExtractionMethod method, std::span<const double> given,
                      const std::string& where) {
  const bool likelihood = method == ExtractionMethod::MaximumLikelihood;
  const auto criterion = [&r, k, likelihood](const VectorXd& psi) {
    return likelihood ? MaximumLikelihoodAt(r, psi, k) : MinresAt(r, psi, k);
  };
  const VectorXd start = static_cast<Index>(given.size()) == r.rows()
                             ? VectorXd(Eigen::Map<const VectorXd>(given.data(), r.rows()))
                             : VectorXd(VectorXd::Ones(r.rows()) - SquaredMultipleCorrelations(r));
  const BoundedMinimum minimum = MinimiseWithinBounds(criterion, start, kLeastUniqueness, kMostUniqueness);
  if (!std::isfinite(minimum.point.value)) {
    throw InputError(where, std::string(likelihood ? "maximum likelihood" : "minres") +
                                " found no finite fit of the correlations; they may not be positive definite");
  }
  Solved solved;
  solved.loadings = likelihood ? MaximumLikelihoodLoadings(r, minimum.at, k) : MinresLoadings(r, minimum.at, k);
  for (Index i = 0; i < minimum.at.size(); ++i) {
    if (minimum.at(i) <= kLeastUniqueness) solved.atLeastUniqueness.push_back(static_cast<std::size_t>(i));
  }
  solved.objective = minimum.point.value;
  solved.iterations = minimum.iterations;
  solved.converged = minimum.converged;
  return solved;
}

// The sum of the squared residuals below the diagonal, minres's criterion.
double ResidualCriterion(const MatrixXd& r, const MatrixXd& loadings) {
  const MatrixXd residual = r - loadings * loadings.transpose();
  double sum = 0.0;
  for (Index j = 0; j < r.cols(); ++j) {
    for (Index i = j + 1; i < r.rows(); ++i) sum += residual(i, j) * residual(i, j);
  }
  return sum;
}

Solved ByPrincipalAxes(const MatrixXd& r, Index k, CommunalityStart start, const std::string& where) {
  const VectorXd communalities =
      start == CommunalityStart::Ones ? VectorXd::Ones(r.rows()) : SquaredMultipleCorrelations(r);
  const PrincipalAxes axes = IteratePrincipalAxes(r, communalities, k);
  if (axes.negativeEigenvalue) {
    throw InputError(where, "principal axes: at iteration " + std::to_string(axes.iterations) +
                                " the reduced correlations have fewer than " + CountOf(static_cast<std::size_t>(k), "positive eigenvalue") +
                                "; try minres");
  }
  Solved solved;
  solved.loadings = axes.loadings;
  solved.eigenvalues = axes.eigenvalues;
  solved.objective = ResidualCriterion(r, axes.loadings);
  solved.iterations = axes.iterations;
  solved.converged = axes.converged;
  return solved;
}

// psych's finish of an unrotated solution: each factor reflected to a positive column sum,
// loadings of exactly 0 made 1e-15, factors in decreasing order of their sums of squares
// (ties in their order).
MatrixXd InPsychsOrder(MatrixXd loadings) {
  for (Index f = 0; f < loadings.cols(); ++f) {
    if (loadings.col(f).sum() < 0.0) loadings.col(f) *= -1.0;
  }
  loadings = loadings.unaryExpr([](double x) { return x == 0.0 ? 1e-15 : x; });
  const VectorXd sizes = loadings.colwise().squaredNorm().transpose();
  std::vector<Index> order(static_cast<std::size_t>(loadings.cols()));
  std::iota(order.begin(), order.end(), Index{0});
  std::stable_sort(order.begin(), order.end(), [&sizes](Index a, Index b) { return sizes(a) > sizes(b); });
  MatrixXd ordered(loadings.rows(), loadings.cols());
  for (Index f = 0; f < loadings.cols(); ++f) ordered.col(f) = loadings.col(order[static_cast<std::size_t>(f)]);
  return ordered;
}

}  // namespace

Extraction ExtractFactors(std::span<const double> correlations, std::size_t variables, std::size_t factors,
                          ExtractionMethod method, const std::string& where, CommunalityStart start,
                          std::span<const double> uniquenesses) {
  if (variables == 0 || correlations.size() / variables != variables || correlations.size() % variables != 0) {
    throw InputError(where, "the correlations hold " + CountOf(correlations.size(), "value") + ", not " +
                                CountOf(variables, "variable") + " squared");
  }
  if (factors == 0) throw InputError(where, "no factor to extract");
  if (factors >= variables) {
    throw InputError(where, CountOf(factors, "factor") + " need more variables than factors; there " +
                                (variables == 1 ? "is " : "are ") + CountOf(variables, "variable"));
  }
  const auto p = static_cast<Index>(variables);
  const auto k = static_cast<Index>(factors);
  const MatrixXd r = UnitDiagonal(correlations, p, where);
  const Solved solved =
      method == ExtractionMethod::PrincipalAxis ? ByPrincipalAxes(r, k, start, where)
                                                : ByUniquenesses(r, k, method, uniquenesses, where);
  const MatrixXd loadings = InPsychsOrder(solved.loadings);
  const VectorXd communalities = loadings.rowwise().squaredNorm();

  Extraction extraction;
  extraction.variableCount = variables;
  extraction.factorCount = factors;
  extraction.loadings.assign(loadings.data(), loadings.data() + loadings.size());
  extraction.communalities.assign(communalities.data(), communalities.data() + communalities.size());
  for (const double h : extraction.communalities) extraction.uniquenesses.push_back(1.0 - h);
  MatrixXd reduced = r;
  reduced.diagonal() = communalities;
  const VectorXd eigenvalues = solved.eigenvalues.size() > 0 ? solved.eigenvalues : DescendingEigenvalues(reduced);
  extraction.eigenvalues.assign(eigenvalues.data(), eigenvalues.data() + eigenvalues.size());
  extraction.objective = solved.objective;
  extraction.iterations = solved.iterations;
  extraction.converged = solved.converged;
  for (std::size_t i = 0; i < variables; ++i) {
    const bool atBound = std::find(solved.atLeastUniqueness.begin(), solved.atLeastUniqueness.end(), i) !=
                         solved.atLeastUniqueness.end();
    if (communalities(static_cast<Index>(i)) > 1.0) {
      extraction.ultraHeywood.push_back(i);
    } else if (atBound || communalities(static_cast<Index>(i)) == 1.0) {
      extraction.heywood.push_back(i);
    }
  }
  return extraction;
}

}  // namespace tandelo::factoring
