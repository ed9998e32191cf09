// The reading of an rc after Lorenzo-Seva and ten Berge (2006): .85 to .94 fair similarity,
// .95 or more equal; below .85 a pair reaches neither band.
#pragma once

#include <string_view>

namespace tandelo::solutions {

enum class Verdict { NotSimilar, FairSimilarity, Equal };

// Where the bands begin: .95 and above equal, .85 to .94 fair similarity.
inline constexpr double kEqualFrom = 0.95;
inline constexpr double kFairFrom = 0.85;

Verdict VerdictOf(double rc);

// "not similar", "fair similarity", "equal".
std::string_view VerdictText(Verdict verdict);

}  // namespace tandelo::solutions
