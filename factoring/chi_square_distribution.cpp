#include "factoring/chi_square_distribution.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/portable_math.h"

namespace tandelo::factoring {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// Poisson weights whose remaining sum falls below this are left off: far below the last bit of
// a probability near the levels (0.05, 0.95) an RMSEA interval is solved at.
constexpr double kNegligibleWeight = 1e-20;
// A bound on the terms of a series or continued fraction; they converge within a few
// multiples of sqrt(a) terms for any a a factor model gives.
constexpr int kMostTerms = 1000000;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;
// Beyond this noncentrality the Poisson mixture would take tens of thousands of terms, and
// Sankaran's approximation is within about 1e-12 of it.
constexpr double kLargestSummed = 1e7;

// log(n!) - log(sqrt(2 pi n) (n / e)^n) at n = 0, 1/2, 1, ..., 15 (mpmath, 50 digits), and R's
// series in 1/n above (its stirlerr).
constexpr double kStirlingHalves[31] = {
    0x0.0p+0,               0x1.3a37a020b8c22p-3, 0x1.4c071bcda0a5bp-4, 0x1.c1098b28dcf33p-5, 0x1.52a9b923ea649p-5,
    0x1.0fab9626b44ffp-5, 0x1.c579a268d80b3p-6, 0x1.850ea113caf0ep-6, 0x1.54a2662fd78a9p-6, 0x1.2eea2e990f134p-6,
    0x1.10b4e513fcbedp-6, 0x1.eff15b81c9cc5p-7, 0x1.c6b167bebdf36p-7, 0x1.a3c5f8a1e7d1dp-7, 0x1.85d4d612e4a86p-7,
    0x1.6bdfcc7fbdb0ap-7, 0x1.552805e7b3076p-7, 0x1.411b75e41049cp-7, 0x1.2f4871b12ab64p-7, 0x1.1f553026fbce1p-7,
    0x1.10f9d4c0743a7p-7, 0x1.03fc2d49c8fb9p-7, 0x1.f0593088014f8p-8, 0x1.dac773cc5b3cdp-8, 0x1.c7018733aa9c6p-8,
    0x1.b4d04a067629fp-8, 0x1.a40514700f36cp-8, 0x1.947826547fe6cp-8, 0x1.86076c002d4a7p-8, 0x1.789583ffc5e8cp-8,
    0x1.6c08f6f194a10p-8,
};

// The error of Stirling's formula for log(n!), n a multiple of 1/2.
double StirlingError(double n) {
  if (n <= 15.0) return kStirlingHalves[static_cast<int>(n + n)];
  constexpr double s0 = 1.0 / 12.0, s1 = 1.0 / 360.0, s2 = 1.0 / 1260.0, s3 = 1.0 / 1680.0, s4 = 1.0 / 1188.0;
  const double nn = n * n;
  if (n > 500.0) return (s0 - s1 / nn) / n;
  if (n > 80.0) return (s0 - (s1 - s2 / nn) / nn) / n;
  if (n > 35.0) return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
  return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

// x log(x / m) + m - x without its cancellation when x is near m (Loader's bd0, as R has it).
double Deviance(double x, double m) {
  if (std::fabs(x - m) < 0.1 * (x + m)) {
    double v = (x - m) / (x + m);
    double sum = (x - m) * v;
    double term = 2.0 * x * v;
    v *= v;
    for (int j = 1; j < 1000; ++j) {
      term *= v;
      const double before = sum;
      sum += term / (2 * j + 1);
      if (sum == before) return sum;
    }
    return sum;
  }
  return x * Log(x / m) + m - x;
}

// m^x e^-m / Gamma(x + 1), x >= 0 a multiple of 1/2 and m >= 0: the Poisson weight of x at mean
// m, and the difference P(x, m) - P(x + 1, m) of the regularised incomplete gamma.
double PoissonTerm(double x, double m) {
  if (m == 0.0) return x == 0.0 ? 1.0 : 0.0;
  if (x == 0.0) return Exp(-m);
  return Exp(-StirlingError(x) - Deviance(x, m)) / std::sqrt(kTwoPi * x);
}

// Q(a, y) by its continued fraction (modified Lentz), for y >= a + 1.
double UpperByFraction(double a, double y, double term) {
  constexpr double kTiny = std::numeric_limits<double>::min() / kEpsilon;
  double b = y + 1.0 - a;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double fraction = d;
  for (int i = 1; i < kMostTerms; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    fraction *= step;
    if (std::fabs(step - 1.0) <= kEpsilon) break;
  }
  return a * term * fraction;  // y^a e^-y / Gamma(a) times the fraction
}

// Sankaran's (1963) normal approximation of P(X <= x), from the cube-root-like power of x that
// is nearly normal; its error falls as the noncentrality grows.
double SankaranLower(double x, double df, double noncentrality) {
  const double mean = df + noncentrality;
  const double twice = df + 2.0 * noncentrality;
  const double h = 1.0 - 2.0 / 3.0 * mean * (df + 3.0 * noncentrality) / (twice * twice);
  const double p = twice / (mean * mean);
  const double m = (h - 1.0) * (1.0 - 3.0 * h);
  const double centre = 1.0 + h * p * (h - 1.0 - 0.5 * (2.0 - h) * m * p);
  const double spread = h * std::sqrt(2.0 * p) * (1.0 + 0.5 * m * p);
  const double z = (Exp(h * Log(x / mean)) - centre) / spread;
  return 0.5 * Erfc(-z * 0x1.6a09e667f3bcdp-1);  // Phi(z) = erfc(-z / sqrt(2)) / 2
}

}  // namespace

GammaTails RegularizedGamma(double a, double y) {
  if (y <= 0.0) return {0.0, 1.0};
  const double term = PoissonTerm(a, y);
  if (y < a + 1.0) {
    // P(a, y) = term * (1 + y / (a + 1) + y^2 / ((a + 1)(a + 2)) + ...).
    double sum = 1.0;
    double addend = 1.0;
    for (int n = 1; n < kMostTerms && addend > sum * kEpsilon; ++n) {
      addend *= y / (a + n);
      sum += addend;
    }
    const double lower = std::min(term * sum, 1.0);
    return {lower, 1.0 - lower};
  }
  const double upper = std::min(UpperByFraction(a, y, term), 1.0);
  return {1.0 - upper, upper};
}

double CentralChiSquareUpper(double x, std::size_t degreesOfFreedom) {
  return RegularizedGamma(0.5 * static_cast<double>(degreesOfFreedom), 0.5 * x).upper;
}

double NoncentralChiSquareLower(double x, std::size_t degreesOfFreedom, double noncentrality) {
  if (!(x > 0.0)) return 0.0;
  const double halfDf = 0.5 * static_cast<double>(degreesOfFreedom);
  const double y = 0.5 * x;
  if (noncentrality <= 0.0) return RegularizedGamma(halfDf, y).lower;
  if (std::isinf(x)) return 1.0;
  if (noncentrality > kLargestSummed) return SankaranLower(x, 2.0 * halfDf, noncentrality);
  // sum over j of Poisson(j; m) P(df / 2 + j, y), m half the noncentrality, from the mode of
  // the weights outward. The incomplete gammas follow by their recurrences, each the way it
  // only adds: P(a - 1) = P(a) + t(a - 1) downward, Q(a + 1) = Q(a) + t(a) upward, with
  // t(a) = y^a e^-y / Gamma(a + 1); a t that underflowed is worked out afresh where it grows.
  const double m = 0.5 * noncentrality;
  const double mode = std::floor(m);
  const double modeWeight = PoissonTerm(mode, m);
  const GammaTails atMode = RegularizedGamma(halfDf + mode, y);
  const double modeTerm = PoissonTerm(halfDf + mode, y);
  double sum = modeWeight * atMode.lower;

  double weight = modeWeight;
  double lower = atMode.lower;
  double term = modeTerm;
  for (double j = mode - 1.0; j >= 0.0; j -= 1.0) {
    const double a = halfDf + j;
    weight *= (j + 1.0) / m;
    term *= (a + 1.0) / y;
    if (term == 0.0 && a > y) term = PoissonTerm(a, y);
    lower += term;
    sum += weight * std::min(lower, 1.0);
    const double ratio = j / m;  // of the next weight to this one, and falling
    if (weight * ratio / (1.0 - ratio) < kNegligibleWeight) break;
  }

  weight = modeWeight;
  double upper = atMode.upper;
  term = modeTerm;
  for (double j = mode + 1.0; j < mode + kMostTerms; j += 1.0) {
    const double a = halfDf + j;
    weight *= m / j;
    upper += term;  // Q(a) = Q(a - 1) + t(a - 1)
    if (upper >= 1.0) break;  // P(a) is nothing, and only falls further
    term *= y / a;
    if (term == 0.0 && a < y) term = PoissonTerm(a, y);
    sum += weight * (1.0 - upper);
    const double ratio = m / (j + 1.0);
    if (weight * ratio / (1.0 - ratio) < kNegligibleWeight) break;
  }
  return std::clamp(sum, 0.0, 1.0);
}

}  // namespace tandelo::factoring
