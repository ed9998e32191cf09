#include "solutions/solution_checks.h"

#include <algorithm>
#include <cmath>

#include "solutions/solution_error.h"

namespace tandelo::solutions {
std::string CountOf(std::size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

void CheckFilled(LoadingsView solution, std::string_view role) {
  const std::size_t n = solution.variableCount;
  const std::size_t k = solution.factorCount;
  if (k == 0 || n == 0) {
    throw SolutionError(SolutionFault::kMalformed, std::string(role) + " has no loadings");
  }
  // Divided rather than multiplied, so that absurd counts cannot wrap around.
  if (solution.loadings.size() / k != n || solution.loadings.size() % k != 0) {
    throw SolutionError(SolutionFault::kMalformed,
                        std::string(role) + " holds " + CountOf(solution.loadings.size(), "loading") +
                            ", not " + CountOf(n, "variable") + " × " + CountOf(k, "factor"));
  }
}

void CheckWellFormed(LoadingsView solution, std::string_view role) {
  CheckFilled(solution, role);
  const auto notFinite = [](double x) { return !std::isfinite(x); };
  if (std::any_of(solution.loadings.begin(), solution.loadings.end(), notFinite)) {
    throw SolutionError(SolutionFault::kNotFinite,
                        std::string(role) + " holds a loading that is not a finite number");
  }
}

void CheckEnoughVariables(LoadingsView solution) {
  if (solution.variableCount < solution.factorCount) {
    throw SolutionError(SolutionFault::kFewerVariablesThanFactors,
                        "the solutions have " + CountOf(solution.variableCount, "variable") + " and " +
                            CountOf(solution.factorCount, "factor") +
                            ": a rotation needs at least as many variables as factors");
  }
}

void CheckComputed(bool computed) {
  if (!computed) {
    throw SolutionError(SolutionFault::kTooLarge,
                        "the loadings are too large: the results overflow");
  }
}

void CheckSameShape(LoadingsView target, LoadingsView other) {
  if (target.factorCount != other.factorCount) {
    throw SolutionError(SolutionFault::kUnequalFactorCounts,
                        "the target solution has " + CountOf(target.factorCount, "factor") +
                            " and the other solution " + CountOf(other.factorCount, "factor") +
                            ": both need the same number");
  }
  if (target.variableCount != other.variableCount) {
    throw SolutionError(SolutionFault::kUnequalVariableCounts,
                        "the target solution has " + CountOf(target.variableCount, "variable") +
                            " and the other solution " + CountOf(other.variableCount, "variable") +
                            ": both need the same variables");
  }
}

}  // namespace tandelo::solutions
