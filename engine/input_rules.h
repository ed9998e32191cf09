// The limits every front end applies to its input, each in one place.
#pragma once

#include <cstdint>
#include <string_view>

namespace tandelo {

// The window's columns hold 2 to 99 loadings; a whole solution needs at least 2 variables.
inline constexpr int kMinVariables = 2;
inline constexpr int kMaxVariables = 99;
constexpr bool IsVariableCountInRange(std::int64_t count) {
  return count >= kMinVariables && count <= kMaxVariables;
}

// The salience cut-off every entry starts with, as its field shows it.
inline constexpr std::string_view kDefaultSalienceText = ".10";

// The salience cut-off is taken as an absolute value and may be at most .9999.
inline constexpr double kLargestCutoff = 0.9999;
constexpr bool IsCutoffInRange(double cutoff) { return cutoff >= 0.0 && cutoff <= kLargestCutoff; }

struct SampleSizes {
  std::int64_t subjects1 = 0;
  std::int64_t subjects2 = 0;
};

// The chi-square needs more than 4 subjects in each sample (its variances divide by n - 3).
constexpr bool HasEnoughSubjects(std::int64_t subjects) { return subjects > 4; }
constexpr bool ChiSquareComputable(SampleSizes sizes) {
  return HasEnoughSubjects(sizes.subjects1) && HasEnoughSubjects(sizes.subjects2);
}

}  // namespace tandelo
