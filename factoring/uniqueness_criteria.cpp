#include "factoring/uniqueness_criteria.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "factoring/spectrum.h"

namespace tandelo::factoring {

namespace {

using Eigen::Index;
using Eigen::MatrixXd;
using Eigen::VectorXd;

// Σ over the first k eigenvectors a and the others b of weight(a, b) · (v_a ∘ v_b)(v_a ∘ v_b)ᵀ:
// the part of a spectral criterion's second derivatives that comes from the first k
// eigenvectors turning toward the others. A pair of equal eigenvalues, where the first k are
// not told apart from the others and the weight is infinite, is left out.
template <typename Weight>
MatrixXd TurningTerms(const Spectrum& spectrum, Index k, Weight weight) {
  const Index p = spectrum.vectors.rows();
  MatrixXd sum = MatrixXd::Zero(p, p);
  MatrixXd products(p, p - k);
  VectorXd weights(p - k);
  for (Index a = 0; a < k; ++a) {
    for (Index b = k; b < p; ++b) {
      products.col(b - k) = spectrum.vectors.col(a).cwiseProduct(spectrum.vectors.col(b));
      const double w = weight(a, b);
      weights(b - k) = std::isfinite(w) ? w : 0.0;
    }
    sum.noalias() += products * weights.asDiagonal() * products.transpose();
  }
  return sum;
}

MatrixXd WithDiagonal(const MatrixXd& correlations, const VectorXd& diagonal) {
  MatrixXd reduced = correlations;
  reduced.diagonal() = diagonal;
  return reduced;
}

MatrixXd Scaled(const MatrixXd& correlations, const VectorXd& uniquenesses) {
  const VectorXd scale = uniquenesses.cwiseSqrt().cwiseInverse();
  return scale.asDiagonal() * correlations * scale.asDiagonal();
}

}  // namespace

// With A = R - diag(ψ) and its eigenpairs (λ, v), the k largest making ΛΛᵀ, the residual
// E = A - ΛΛᵀ. G = ½ Σ E² over the whole matrix has gradient -diag(E) and Hessian
// H = (P ∘ P) + 2 Σ λ_b / (λ_b - λ_a) (v_a ∘ v_b)(v_a ∘ v_b)ᵀ (P the projection onto the
// other eigenvectors, a over the first k, b over the others). psych's criterion leaves out
// the diagonal: f = G - ½ Σ r², r = diag(E), so ∇f = -r + H r and ∇²f = H - H² less
// Σ r_i ∇²r_i, which vanishes with r at an optimum inside the bounds and is left out.
CriterionPoint MinresAt(const MatrixXd& correlations, const VectorXd& uniquenesses, Index factors) {
  const Index p = correlations.rows();
  const MatrixXd reduced = WithDiagonal(correlations, correlations.diagonal() - uniquenesses);
  const Spectrum spectrum = DescendingSpectrum(reduced);
  // psych's fit.residuals raises eigenvalues below machine epsilon to 100 times it.
  const double floor = std::numeric_limits<double>::epsilon();
  const VectorXd first = spectrum.values.head(factors).unaryExpr([floor](double v) { return v < floor ? 100 * floor : v; });
  const MatrixXd& vectors = spectrum.vectors;
  const MatrixXd model = vectors.leftCols(factors) * first.asDiagonal() * vectors.leftCols(factors).transpose();
  const MatrixXd residual = reduced - model;
  CriterionPoint point;
  for (Index j = 0; j < p; ++j) {
    for (Index i = j + 1; i < p; ++i) point.value += residual(i, j) * residual(i, j);
  }
  const VectorXd diagonal = residual.diagonal();
  const MatrixXd others = vectors.rightCols(p - factors);
  const MatrixXd projection = others * others.transpose();
  const VectorXd& values = spectrum.values;
  const MatrixXd whole = projection.cwiseAbs2() +
                         2.0 * TurningTerms(spectrum, factors, [&values](Index a, Index b) {
                           return values(b) / (values(b) - values(a));
                         });
  point.gradient = whole * diagonal - diagonal;
  point.hessian = whole - whole * whole;
  return point;
}

MatrixXd MinresLoadings(const MatrixXd& correlations, const VectorXd& uniquenesses, Index factors) {
  const Spectrum spectrum = DescendingSpectrum(WithDiagonal(correlations, correlations.diagonal() - uniquenesses));
  const VectorXd roots = spectrum.values.head(factors).cwiseMax(0.0).cwiseSqrt();
  return spectrum.vectors.leftCols(factors) * roots.asDiagonal();
}

// With S* = ψ^-½ R ψ^-½ and its eigenpairs (e, v), in θ = log ψ: the gradient is
// -Σ_b (e_b - 1) v_b², and the Hessian (Q ∘ P) + Σ (e_b - 1)(e_a + e_b) / (e_b - e_a)
// (v_a ∘ v_b)(v_a ∘ v_b)ᵀ, with P and Q the others' projection and their part of S* (a over
// the first k, b over the others); then taken back to ψ.
CriterionPoint MaximumLikelihoodAt(const MatrixXd& correlations, const VectorXd& uniquenesses, Index factors) {
  const Index p = correlations.rows();
  const Spectrum spectrum = DescendingSpectrum(Scaled(correlations, uniquenesses));
  const VectorXd others = spectrum.values.tail(p - factors);
  const MatrixXd otherVectors = spectrum.vectors.rightCols(p - factors);
  CriterionPoint point;
  // As psych's FAfn sums it.
  point.value = -((others.array().log() - others.array()).sum() - static_cast<double>(factors) + static_cast<double>(p));
  const VectorXd logGradient = -(otherVectors.cwiseAbs2() * (others.array() - 1.0).matrix());
  const VectorXd& values = spectrum.values;
  const MatrixXd logHessian =
      (otherVectors * others.asDiagonal() * otherVectors.transpose()).cwiseProduct(otherVectors * otherVectors.transpose()) +
      TurningTerms(spectrum, factors, [&values](Index a, Index b) {
        return (values(b) - 1.0) * (values(a) + values(b)) / (values(b) - values(a));
      });
  const VectorXd inverse = uniquenesses.cwiseInverse();
  point.gradient = logGradient.cwiseProduct(inverse);
  point.hessian = inverse.asDiagonal() * logHessian * inverse.asDiagonal();
  point.hessian.diagonal() -= logGradient.cwiseProduct(inverse.cwiseAbs2());
  return point;
}

MatrixXd MaximumLikelihoodLoadings(const MatrixXd& correlations, const VectorXd& uniquenesses, Index factors) {
  const Spectrum spectrum = DescendingSpectrum(Scaled(correlations, uniquenesses));
  const VectorXd roots = (spectrum.values.head(factors).array() - 1.0).cwiseMax(0.0).sqrt();
  return uniquenesses.cwiseSqrt().asDiagonal() * spectrum.vectors.leftCols(factors) * roots.asDiagonal();
}

}  // namespace tandelo::factoring
