// A read-only look at one factor solution's loadings, stored as the project keeps them:
// factor by factor, so factor f holds [f * variableCount, (f + 1) * variableCount).
#pragma once

#include <cstddef>
#include <span>

namespace tandelo::solutions {

struct LoadingsView {
  std::span<const double> loadings;
  std::size_t variableCount = 0;
  std::size_t factorCount = 0;
};

}  // namespace tandelo::solutions
