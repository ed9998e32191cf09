/*
 * Totals failed replicates over the fault kinds of a group, then over the groups, and counts a
 * group's flagged loadings.
 */
#include "solutions/bootstrap_result.h"

#include <algorithm>
#include <numeric>

namespace tandelo::solutions {

// The std::size_t zero makes the sum run in that type, not int.
std::size_t GroupBootstrap::Failed() const { return std::accumulate(failed.begin(), failed.end(), std::size_t{0}); }

std::size_t GroupBootstrap::FlaggedCount() const {
  return static_cast<std::size_t>(
      std::count_if(loadings.begin(), loadings.end(), [](const LoadingInterval& loading) { return loading.flagged; }));
}

std::size_t Bootstrap::Failed() const {
  std::size_t failed = 0;
  for (const GroupBootstrap& group : groups) failed += group.Failed();
  return failed;
}

}  // namespace tandelo::solutions
