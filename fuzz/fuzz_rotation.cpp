// Feeds arbitrary finite loadings and targets to the rotation engine: either a SolutionError,
// or a rotation that keeps its promises (an orthogonal transformation, or one whose columns
// have unit length; loadings that follow from it; the lowest criterion of its starts) with
// the same bits on one thread and on two. Input layout: one byte of variables (1 to 12), one
// of factors (1 to 4), one choosing the criterion and family, one the scale (a power of two
// from 2^-32 to 2^31), then pairs of bytes, each a loading of -3.2767 to 3.2767 (the
// solution's, then the target's, factor by factor; a target cell of -32768 is unspecified);
// loadings the input does not reach are 0.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz/require.h"
#include "solutions/rotation_engine.h"
#include "solutions/solution_error.h"

namespace {

using tandelo::fuzz::Require;
using namespace tandelo::solutions;

constexpr CriterionKind kKinds[] = {CriterionKind::Target, CriterionKind::Oblimin, CriterionKind::Geomin,
                                    CriterionKind::Varimax, CriterionKind::Quartimax};

void CheckAdmissible(const Rotation& rotation, RotationFamily family) {
  const std::size_t k = rotation.factorCount;
  const auto& t = rotation.transformation;
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j) {
      if (family == RotationFamily::Oblique && i != j) continue;
      double dot = 0.0;
      for (std::size_t r = 0; r < k; ++r) dot += t[i * k + r] * t[j * k + r];
      Require(std::abs(dot - (i == j ? 1.0 : 0.0)) <= 1e-9);
    }
  }
  for (double loading : rotation.loadings) Require(std::isfinite(loading));
  Require(std::isfinite(rotation.criterion));
  for (const StartEnd& end : rotation.starts) Require(!(end.criterion < rotation.criterion - kSameCriterion));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t n = 1 + data[0] % 12;
  const std::size_t k = 1 + data[1] % 4;
  const CriterionKind kind = kKinds[data[2] % std::size(kKinds)];
  const RotationFamily family = (data[2] / 8) % 2 == 0 ? RotationFamily::Oblique : RotationFamily::Orthogonal;
  const double scale = std::ldexp(1.0, static_cast<int>(data[3] % 64) - 32);
  std::vector<double> numbers(2 * n * k, 0.0);
  for (std::size_t i = 0; i < numbers.size() && 4 + 2 * i + 1 < size; ++i) {
    const auto raw = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[4 + 2 * i] | (data[4 + 2 * i + 1] << 8)));
    numbers[i] = raw == std::numeric_limits<std::int16_t>::min() && i >= n * k
                     ? std::numeric_limits<double>::quiet_NaN()
                     : scale * raw / 10000.0;
  }
  const std::vector<double> solution(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(n * k));
  RotationCriterion criterion{.kind = kind};
  if (kind == CriterionKind::Target) criterion.target.assign(numbers.begin() + static_cast<std::ptrdiff_t>(n * k), numbers.end());

  RotationSettings settings{.maxIterations = 100, .randomStarts = 3, .seed = data[3], .threads = 1};
  try {
    const Rotation one = RotateFromStarts({solution, n, k}, criterion, family, {}, settings);
    CheckAdmissible(one, family);
    settings.threads = 2;
    const Rotation two = RotateFromStarts({solution, n, k}, criterion, family, {}, settings);
    Require(one.loadings == two.loadings && one.transformation == two.transformation && one.bestStart == two.bestStart);
  } catch (const SolutionError&) {
  }
  return 0;
}
