// Feeds arbitrary loadings to the Procrustes rotation and the agreement figures: either a
// SolutionError, or finite figures that keep the rotation's promises. Input layout: one byte
// of variables (1 to 16), one of factors (1 to 6), then the raw bytes of the target's and the
// other solution's doubles, factor by factor; loadings the input does not reach are 0.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "fuzz/require.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/solution_agreement.h"
#include "solutions/solution_error.h"

namespace {

using tandelo::fuzz::Require;
using tandelo::solutions::LoadingsView;

// A cosine may miss ±1 by rounding, never by more.
bool IsCosine(double x) { return std::isfinite(x) && std::abs(x) <= 1.0 + 1e-12; }

void CheckRotation(const tandelo::solutions::ProcrustesRotation& rotation, LoadingsView solution) {
  const std::size_t n = solution.variableCount;
  const std::size_t k = solution.factorCount;
  // T is orthogonal: its columns are unit length and at right angles.
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j) {
      double dot = 0.0;
      for (std::size_t r = 0; r < k; ++r) dot += rotation.rotation[i * k + r] * rotation.rotation[j * k + r];
      Require(std::abs(dot - (i == j ? 1.0 : 0.0)) <= 1e-9);
    }
  }
  // Each row keeps its length, up to rounding relative to the row's largest loading.
  for (std::size_t v = 0; v < n; ++v) {
    double largest = 0.0;
    for (std::size_t f = 0; f < k; ++f) largest = std::max(largest, std::abs(solution.loadings[f * n + v]));
    // Subnormal loadings carry too few digits to keep a length to any relative precision.
    if (largest < std::numeric_limits<double>::min()) continue;
    double before = 0.0;
    double after = 0.0;
    for (std::size_t f = 0; f < k; ++f) {
      before += std::pow(solution.loadings[f * n + v] / largest, 2);
      after += std::pow(rotation.rotated[f * n + v] / largest, 2);
    }
    Require(std::abs(after - before) <= 1e-9 * static_cast<double>(k));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t n = 1 + data[0] % 16;
  const std::size_t k = 1 + data[1] % 6;
  std::vector<double> numbers(2 * n * k, 0.0);
  std::memcpy(numbers.data(), data + 2, std::min(size - 2, numbers.size() * sizeof(double)));
  const LoadingsView target{std::span(numbers).first(n * k), n, k};
  const LoadingsView solution{std::span(numbers).last(n * k), n, k};

  try {
    const auto rotation = tandelo::solutions::RotateToward(target, solution);
    CheckRotation(rotation, solution);
    const auto agreement = tandelo::solutions::AgreementOf(target, rotation.RotatedView());
    for (const auto& factor : agreement.factorCongruence) Require(!factor || IsCosine(*factor));
    for (const auto& variable : agreement.variableCongruence) Require(!variable || IsCosine(*variable));
    Require(agreement.wholeCongruence.has_value() && IsCosine(*agreement.wholeCongruence));
    Require(std::isfinite(agreement.rootMeanSquareDifference) && agreement.rootMeanSquareDifference >= 0.0);
  } catch (const tandelo::solutions::SolutionError&) {
  }
  return 0;
}
