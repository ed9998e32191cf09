#include "factoring/model_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include <Eigen/Cholesky>
#include <Eigen/Core>

#include "engine/portable_math.h"
#include "factoring/chi_square_distribution.h"
#include "factoring/correlations.h"

namespace tandelo::factoring {
namespace {

using Matrix = Eigen::MatrixXd;
using RowMajorMap = Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The RMSEA's interval is 90%: the noncentralities leaving 5% in either tail.
constexpr double kTail = 0.05;

// The matrix as psych's cor.smooth leaves it (SmoothCorrelations).
Matrix Smoothed(const Matrix& m) {
  CorrelationMatrix r;
  r.size = static_cast<std::size_t>(m.rows());
  r.values.assign(m.data(), m.data() + m.size());  // symmetric: column by column is row by row
  SmoothCorrelations(r);
  return Eigen::Map<const Matrix>(r.values.data(), m.rows(), m.cols());
}

// log det of a positive definite matrix; NaN when its Cholesky factor fails.
double LogDeterminant(const Eigen::LLT<Matrix>& factor) {
  if (factor.info() != Eigen::Success) return kNaN;
  double sum = 0.0;
  for (Eigen::Index i = 0; i < factor.matrixLLT().rows(); ++i) sum += 2.0 * Log(factor.matrixLLT()(i, i));
  return sum;
}

// The maximum likelihood discrepancy tr(M^-1 R) - log det(M^-1 R) - p of the correlations R
// from the model M; NaN when either is not positive definite.
double Discrepancy(const Matrix& model, const Matrix& correlations) {
  const Eigen::LLT<Matrix> modelFactor(model);
  const Eigen::LLT<Matrix> correlationFactor(correlations);
  const double logDeterminant = LogDeterminant(correlationFactor) - LogDeterminant(modelFactor);
  if (!std::isfinite(logDeterminant)) return kNaN;
  const double trace = modelFactor.solve(correlations).trace();
  return trace - logDeterminant - static_cast<double>(model.rows());
}

// The root of f, falling from f(low) > 0 to f(high) < 0, by Brent's method, to within a few
// units in the last place of the root (or 1e-20 of 0).
double FallingRoot(const std::function<double(double)>& f, double low, double high, double fLow, double fHigh) {
  constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
  constexpr double kAbsolute = 1e-20;
  double a = low, b = high, fa = fLow, fb = fHigh;
  double c = a, fc = fa, step = b - a, previous = step;
  for (int iteration = 0; iteration < 500; ++iteration) {
    if ((fb > 0.0) == (fc > 0.0)) {
      c = a;
      fc = fa;
      step = previous = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    const double tolerance = 2.0 * kEpsilon * std::fabs(b) + kAbsolute;
    const double half = 0.5 * (c - b);
    if (std::fabs(half) <= tolerance || fb == 0.0) return b;
    if (std::fabs(previous) >= tolerance && std::fabs(fa) > std::fabs(fb)) {
      // Inverse quadratic interpolation, or the secant when only two points differ.
      const double s = fb / fa;
      double p = 0.0, q = 0.0;
      if (a == c) {
        p = 2.0 * half * s;
        q = 1.0 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2.0 * half * qa * (qa - r) - (b - a) * (r - 1.0));
        q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::fabs(p);
      if (2.0 * p < std::min(3.0 * half * q - std::fabs(tolerance * q), std::fabs(previous * q))) {
        previous = step;
        step = p / q;
      } else {
        step = previous = half;
      }
    } else {
      step = previous = half;
    }
    a = b;
    fa = fb;
    b += std::fabs(step) > tolerance ? step : std::copysign(tolerance, half);
    fb = f(b);
  }
  return b;
}

// The RMSEA of a noncentrality: sqrt(noncentrality / ((n - 1) df)).
double RmseaOf(double noncentrality, double cases, double degreesOfFreedom) {
  return std::sqrt(noncentrality / (cases - 1.0) / degreesOfFreedom);
}

// The bound of psych's RMSEA interval where P(X <= chi-square) = level for the noncentral X:
// 0 when even the central chi-square leaves at most `level` below it; nothing (NaN) when the
// noncentrality psych searches up to leaves more.
double RmseaBound(double level, double chiSquare, std::size_t degreesOfFreedom, double cases, double searchEnd) {
  const auto excess = [&](double noncentrality) {
    return NoncentralChiSquareLower(chiSquare, degreesOfFreedom, noncentrality) - level;
  };
  const double atZero = excess(0.0);
  if (!(atZero > 0.0)) return 0.0;
  const double atEnd = excess(searchEnd);
  if (atEnd > 0.0) return kNaN;
  const double root = atEnd == 0.0 ? searchEnd : FallingRoot(excess, 0.0, searchEnd, atZero, atEnd);
  return RmseaOf(root, cases, static_cast<double>(degreesOfFreedom));
}

// psych's RMSEA with its 90% interval, from the chi-square before (`raw`) and after (`chiSquare`)
// negative values were set to 0.
void SetRmsea(ModelFit& fit, double raw, double chiSquare, double cases) {
  const double df = fit.degreesOfFreedom;
  const auto dof = static_cast<std::size_t>(df);
  fit.rmsea = std::sqrt(std::max(raw / (df * cases) - 1.0 / (cases - 1.0), 0.0));
  const double searchEnd = std::max(cases, raw) + 2.0 * cases;
  fit.rmseaHigh = RmseaBound(kTail, chiSquare, dof, cases, searchEnd);
  // A search that failed gives 0 to a model without misfit, as psych does.
  if (std::isnan(fit.rmseaHigh) && fit.rmsea <= 0.0) fit.rmseaHigh = 0.0;
  fit.rmseaLow = RmseaBound(1.0 - kTail, chiSquare, dof, cases, searchEnd);
  if (fit.rmseaHigh < fit.rmsea) fit.rmseaHigh = kNaN;
  if (fit.rmseaLow > fit.rmsea) fit.rmseaLow = kNaN;
}

}  // namespace

double DegreesOfFreedom(std::size_t variables, std::size_t factors) {
  const auto p = static_cast<double>(variables);
  const auto k = static_cast<double>(factors);
  return ((p - k) * (p - k) - (p + k)) / 2.0;
}

ModelFit FitOf(std::span<const double> correlations, std::span<const double> reproduced, std::size_t variables,
               std::size_t factors, std::size_t cases, std::span<const double> pairCases) {
  if (variables < 2 || correlations.size() != variables * variables || reproduced.size() != variables * variables ||
      (!pairCases.empty() && pairCases.size() != variables * variables)) {
    throw std::invalid_argument("FitOf: the correlations and the model must both be " + std::to_string(variables) +
                                " × " + std::to_string(variables) + ", of at least two variables");
  }
  if (cases < 2) throw std::invalid_argument("FitOf: a fit needs at least two cases");
  const auto size = static_cast<Eigen::Index>(variables);
  const Matrix r = RowMajorMap(correlations.data(), size, size);
  Matrix model = RowMajorMap(reproduced.data(), size, size);
  const Matrix residual = r - model;
  const auto p = static_cast<double>(variables);
  const auto k = static_cast<double>(factors);
  const auto n = static_cast<double>(cases);

  ModelFit fit;
  if (pairCases.empty()) {
    const double offDiagonal = residual.squaredNorm() - residual.diagonal().squaredNorm();
    fit.rmsr = std::sqrt(offDiagonal / (p * (p - 1.0)));
  } else {
    const Matrix counts = RowMajorMap(pairCases.data(), size, size);
    Matrix weighted = residual.cwiseProduct(residual).cwiseProduct(counts);
    weighted.diagonal().setZero();
    const double harmonicMean = static_cast<double>(counts.size()) / counts.cwiseInverse().sum();
    fit.rmsr = std::sqrt(weighted.sum() / (harmonicMean * p * (p - 1.0)));
  }

  model.diagonal() = r.diagonal();
  const Matrix smoothedR = Smoothed(r);
  fit.objective = Discrepancy(Smoothed(model), smoothedR);
  // psych falls back on the squared residuals when the discrepancy is not defined.
  if (!std::isfinite(fit.objective)) fit.objective = residual.squaredNorm();
  double nullObjective = Discrepancy(Matrix::Identity(size, size), smoothedR);
  if (!std::isfinite(nullObjective)) nullObjective = r.squaredNorm();

  // Bartlett's correction of n, as psych makes it.
  const double corrected = (n - 1.0) - (2.0 * p + 5.0) / 6.0 - 2.0 * k / 3.0;
  const double raw = fit.objective * corrected;
  fit.chiSquare = raw < 0.0 ? 0.0 : raw;
  fit.degreesOfFreedom = DegreesOfFreedom(variables, factors);
  if (fit.degreesOfFreedom <= 0.0) {
    fit.p = fit.rmsea = fit.rmseaLow = fit.rmseaHigh = fit.tli = fit.bic = kNaN;
    return fit;
  }
  fit.p = CentralChiSquareUpper(fit.chiSquare, static_cast<std::size_t>(fit.degreesOfFreedom));
  // Tucker and Lewis's index from the discrepancies per degree of freedom of the null model
  // (no factor) and of this one.
  const double nullPerDf = nullObjective * 2.0 / (p * (p - 1.0));
  const double modelPerDf = fit.objective / fit.degreesOfFreedom;
  fit.tli = (nullPerDf - modelPerDf) / (nullPerDf - 1.0 / corrected);
  SetRmsea(fit, raw, fit.chiSquare, n);
  fit.bic = raw - fit.degreesOfFreedom * Log(n);
  return fit;
}

}  // namespace tandelo::factoring
