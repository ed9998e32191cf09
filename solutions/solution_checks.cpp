/*
 * Tests the shape and values of one solution or of a pair, and throws SolutionError with a message
 * that names the solution and its counts. The tests of a pair share one shape test, so a mismatch
 * has the same kind whether it is thrown here or returned to a caller that words it. They compare
 * counts without looking at how many loadings are held, so the tests of a single solution belong
 * before them.
 */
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
  // Must come first: the division below would be by zero with k = 0.
  if (k == 0 || n == 0) {
    throw SolutionError(SolutionFault::kMalformed, std::string(role) + " has no loadings");
  }
  // Divided rather than multiplied, so that absurd counts cannot wrap around.
  if (solution.loadings.size() / k != n || solution.loadings.size() % k != 0) {
    // Quotient and remainder are both needed. With 4 variables and 3 factors, 12 loadings give 4
    // and 0 and pass; 13 also give 4, but the remainder 1 refuses them.
    throw SolutionError(SolutionFault::kMalformed,
                        std::string(role) + " holds " + CountOf(solution.loadings.size(), "loading") +
                            ", not " + CountOf(n, "variable") + " × " + CountOf(k, "factor"));
  }
}

void CheckWellFormed(LoadingsView solution, std::string_view role) {
  CheckFilled(solution, role);
  // Catches NaN as well as the infinities. A target with unspecified loadings therefore has to go
  // through CheckFilled alone, as in AgreementOf.
  const auto notFinite = [](double x) { return !std::isfinite(x); };
  if (std::any_of(solution.loadings.begin(), solution.loadings.end(), notFinite)) {
    throw SolutionError(SolutionFault::kNotFinite,
                        std::string(role) + " holds a loading that is not a finite number");
  }
}

void CheckComputed(bool computed) {
  // Judges a result and not the input: finite loadings can still overflow once squared or summed.
  if (!computed) {
    throw SolutionError(SolutionFault::kTooLarge,
                        "the loadings are too large: the results overflow");
  }
}

namespace {

// Factors are compared first, so two solutions that differ in both counts are reported for their
// factors.
std::optional<SolutionFault> ShapeFault(LoadingsView target, LoadingsView other) {
  if (target.factorCount != other.factorCount) return SolutionFault::kUnequalFactorCounts;
  if (target.variableCount != other.variableCount) return SolutionFault::kUnequalVariableCounts;
  return std::nullopt;
}

// Negative zero counts as zero, NaN does not; no loadings at all would give true.
bool AllZero(LoadingsView solution) {
  return std::all_of(solution.loadings.begin(), solution.loadings.end(), [](double x) { return x == 0.0; });
}

}  // namespace

void CheckSameShape(LoadingsView target, LoadingsView other) {
  const std::optional<SolutionFault> fault = ShapeFault(target, other);
  // An empty optional equals no fault, so *fault is read only where there is one.
  if (fault == SolutionFault::kUnequalFactorCounts) {
    throw SolutionError(*fault, "the target solution has " + CountOf(target.factorCount, "factor") +
                                    " and the other solution " + CountOf(other.factorCount, "factor") +
                                    ": both need the same number");
  }
  if (fault == SolutionFault::kUnequalVariableCounts) {
    throw SolutionError(*fault, "the target solution has " + CountOf(target.variableCount, "variable") +
                                    " and the other solution " + CountOf(other.variableCount, "variable") +
                                    ": both need the same variables");
  }
}

std::optional<RotationFault> FindRotationFault(LoadingsView target, LoadingsView other) {
  if (const std::optional<SolutionFault> shape = ShapeFault(target, other)) return RotationFault{*shape};
  // The shapes agree from here on, so the target's counts stand for both. 3 variables with 3
  // factors pass, 2 with 3 do not.
  if (target.variableCount < target.factorCount) return RotationFault{SolutionFault::kFewerVariablesThanFactors};
  // When both solutions are all zeros, the target is the one reported.
  if (AllZero(target)) return RotationFault{SolutionFault::kAllZero, Side::Target};
  if (AllZero(other)) return RotationFault{SolutionFault::kAllZero, Side::Other};
  return std::nullopt;
}

void CheckRotatableToward(LoadingsView target, LoadingsView other, const AllZeroWords& allZero) {
  // Goes first because it words unequal shapes with the counts of both solutions.
  CheckSameShape(target, other);
  const std::optional<RotationFault> fault = FindRotationFault(target, other);
  if (!fault) return;
  if (fault->kind == SolutionFault::kAllZero) {
    throw SolutionError(fault->kind, fault->side == Side::Target ? allZero.target : allZero.other);
  }
  // The shapes are the same by now: only too few variables is left.
  throw SolutionError(fault->kind, "the solutions have " + CountOf(target.variableCount, "variable") + " and " +
                                       CountOf(target.factorCount, "factor") +
                                       ": a rotation needs at least as many variables as factors");
}

}  // namespace tandelo::solutions
