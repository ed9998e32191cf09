// Feeds arbitrary loadings to the comparison of many groups against one target: the
// consensus by generalized Procrustes or one group, every group rotated toward it, and the
// chance test after rotation. Either an error in words for the user, or figures that keep
// their promises: orthogonal rotations, congruences within -1 to 1, shares of row orders
// within (0, 1], and the same figures on one thread and on two.
// Input layout: six bytes give the groups (2 to 5), the variables (1 to 10), the factors (1 to
// 4), the target (0: the consensus, else a group), the row orders (0 to 15) and the flag
// threshold (0 to 2.55 in hundredths); then the raw bytes of every group's doubles, factor by
// factor. Loadings the input does not reach are 0; those the loading reader never gives (not
// finite, beyond 1e100 in size) are clamped to what it gives.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/require.h"
#include "solutions/error.h"
#include "solutions/group_comparison.h"

namespace {

using tandelo::fuzz::Require;
using namespace tandelo::solutions;

constexpr double kLargestLoading = 1e100;  // the loading reader refuses larger ones

bool IsCosine(double x) { return std::isfinite(x) && std::abs(x) <= 1.0 + 1e-12; }
bool IsShare(const std::optional<double>& p) { return !p || (*p > 0.0 && *p <= 1.0); }

double AsReadable(double value) {
  if (std::isnan(value)) return 0.0;
  return std::clamp(value, -kLargestLoading, kLargestLoading);
}

void CheckGroup(const GroupResult& group) {
  const std::size_t k = group.factorCount;
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j) {
      double dot = 0.0;
      for (std::size_t r = 0; r < k; ++r) dot += group.Rotation(r, i) * group.Rotation(r, j);
      Require(std::abs(dot - (i == j ? 1.0 : 0.0)) <= 1e-9);
    }
  }
  for (const GroupFactor& factor : group.factors) {
    Require(std::isnan(factor.indices.rc) || IsCosine(factor.indices.rc));
    Require(IsShare(factor.pPermutation));
  }
  Require(!group.agreement.wholeCongruence || IsCosine(*group.agreement.wholeCongruence));
  Require(IsShare(group.wholePPermutation));
  Require(group.agreement.rootMeanSquareDifference >= 0.0);
}

// Bit for bit, NaN equal to NaN.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckSameFigures(const GroupComparison& one, const GroupComparison& two) {
  Require(one.groups.size() == two.groups.size());
  for (std::size_t g = 0; g < one.groups.size(); ++g) {
    const GroupResult& a = one.groups[g];
    const GroupResult& b = two.groups[g];
    for (std::size_t f = 0; f < a.factors.size(); ++f) {
      Require(Same(a.factors[f].indices.rc, b.factors[f].indices.rc));
      Require(a.factors[f].pPermutation == b.factors[f].pPermutation);
    }
    Require(a.wholePPermutation == b.wholePPermutation);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const std::size_t groupCount = 2 + data[0] % 4;
  const std::size_t n = 1 + data[1] % 10;
  const std::size_t k = 1 + data[2] % 4;
  GroupSettings settings;
  if (data[3] % (groupCount + 1) != 0) settings.target = "g" + std::to_string(data[3] % (groupCount + 1));
  settings.permutations = data[4] % 16;
  settings.flagThreshold = data[5] / 100.0;
  settings.consensus.maxIterations = std::min<std::size_t>(settings.consensus.maxIterations, 200);

  std::vector<double> numbers(groupCount * n * k, 0.0);
  std::memcpy(numbers.data(), data + 6, std::min(size - 6, numbers.size() * sizeof(double)));
  std::vector<GroupInput> groups;
  for (std::size_t g = 0; g < groupCount; ++g) {
    GroupInput& group = groups.emplace_back();
    group.label = "g" + std::to_string(g + 1);
    group.subjects = 50 + static_cast<std::int64_t>(g);
    LoadingMatrix& matrix = group.solution;
    matrix.source = group.label + ".csv";
    for (std::size_t f = 0; f < k; ++f) matrix.factorNames.push_back("F" + std::to_string(f + 1));
    matrix.variableCount = n;
    for (std::size_t i = 0; i < n * k; ++i) matrix.loadings.push_back(AsReadable(numbers[g * n * k + i]));
  }

  try {
    settings.threads = 1;
    const GroupComparison one = CompareGroups(groups, settings);
    Require(one.groups.size() == groupCount);
    for (const GroupResult& group : one.groups) CheckGroup(group);
    settings.threads = 2;
    CheckSameFigures(one, CompareGroups(groups, settings));
  } catch (const Error& error) {
    Require(*error.what() != '\0');
  }
  return 0;
}
