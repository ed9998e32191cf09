// Feeds arbitrary bytes to the factor-correlation reader and, through the target reader, to
// the comparison of oblique solutions with the oblique rotation toward a target, checking
// what must hold of every result and every error; the rotation's iteration limit keeps every
// input quick.
// Input layout: the first byte is the separator that cuts the rest into three texts: the
// target A (NA cells unspecified), the solution B, and (all the rest) B's factor
// correlations.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/input_texts.h"
#include "fuzz/require.h"
#include "solutions/factor_correlations.h"
#include "solutions/error.h"
#include "solutions/input_error.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/target_matrix.h"

namespace {

using tandelo::fuzz::Require;
using namespace tandelo::solutions;

// Larger solutions take too long for a fuzzer's input.
constexpr std::size_t kMostFactors = 8;
constexpr std::size_t kMostLoadings = 400;

void CheckError(const InputError& error, std::string_view text) {
  Require(!error.Problem().empty());
  const TextPlace place = error.Place();
  if (place.line == 0) return;
  Require(place.line >= 1 && place.column >= 1);
  Require(static_cast<std::size_t>(place.column) <= text.size() + 1);
  Require(std::string_view(error.what()).starts_with(error.Source() + ":"));
}

// Square, symmetric to the bit, a unit diagonal and every correlation within -1 to 1, both up
// to the tolerance given.
void CheckCorrelations(const FactorCorrelations& phi, double tolerance) {
  const std::size_t k = phi.FactorCount();
  Require(k >= 1 && phi.values.size() == k * k);
  Require(std::set<std::string>(phi.factorNames.begin(), phi.factorNames.end()).size() == k);
  for (std::size_t r = 0; r < k; ++r) {
    Require(std::fabs(phi.At(r, r) - 1.0) <= tolerance);
    for (std::size_t c = 0; c < k; ++c) {
      Require(std::isfinite(phi.At(r, c)) && std::fabs(phi.At(r, c)) <= 1.0 + tolerance);
      Require(phi.At(r, c) == phi.At(c, r));
    }
  }
}

std::optional<FactorCorrelations> ParsePhi(std::string_view text) {
  const bool printout = PrintoutHoldsCorrelations(text);
  try {
    FactorCorrelations phi = ParseFactorCorrelations(text, "Phi");
    Require(phi.source == "Phi");
    // A printout's correlations are read as printed, whatever else the text holds.
    Require(!printout || phi.layout == MatrixLayout::kRPrinted || phi.layout == MatrixLayout::kPsychPrinted);
    CheckCorrelations(phi, kCorrelationTolerance);
    return phi;
  } catch (const InputError& error) {
    CheckError(error, text);
    return std::nullopt;
  }
}

template <typename Parse>
std::optional<LoadingMatrix> ParseMatrix(std::string_view text, const char* source, Parse parse) {
  try {
    LoadingMatrix matrix = parse(text, source);
    Require(matrix.loadings.size() == matrix.variableCount * matrix.FactorCount());
    return matrix;
  } catch (const InputError& error) {
    CheckError(error, text);
    return std::nullopt;
  }
}

void CheckOblique(const TwoSolutionComparison& result, std::size_t n, std::size_t k, std::size_t unspecified) {
  Require(result.unspecifiedInA == unspecified);
  Require(result.convergence.has_value());
  const TargetConvergence& convergence = *result.convergence;
  Require(convergence.iterations <= convergence.maxIterations);
  Require(convergence.converged == (convergence.gradientNorm < convergence.tolerance));
  Require(std::isfinite(convergence.criterion) && convergence.criterion >= 0.0);
  Require(convergence.starts == convergence.givenStarts + 2 && convergence.givenStarts >= 1 &&
          convergence.givenStarts <= 2);
  Require(convergence.startsReachingBest >= 1 && convergence.startsReachingBest <= convergence.starts);
  Require(!convergence.nextBestCriterion || *convergence.nextBestCriterion > convergence.criterion);
  Require(result.phiBCompared.has_value());
  // Tᵀ·T of columns of unit length: a unit diagonal and correlations within -1 to 1.
  CheckCorrelations(*result.phiBCompared, 1e-9);
  Require(result.rotatedPattern && result.rotatedPattern->loadings.size() == n * k);
  for (double loading : result.rotatedPattern->loadings) Require(std::isfinite(loading));
  std::set<std::size_t> origins;
  for (const FactorOrigin& origin : result.Rotated()->origins) origins.insert(origin.factor);
  Require(result.Rotated()->origins.size() == k && origins.size() == k && *origins.rbegin() < k);
  const Comparison& comparison = result.Compared();
  Require(comparison.Matched().pairs.size() == k);
  for (std::size_t f = 0; f < k; ++f) {
    const MatchedPair& pair = comparison.Matched().pairs[f];
    Require(pair.a == f && pair.b == f && !pair.reflected);
    Require(std::isfinite(pair.indices.rc) && std::fabs(pair.indices.rc) <= 1.0 + 1e-12);
  }
  const SolutionAgreement& agreement = result.Rotated()->agreement;
  Require(std::isfinite(agreement.rootMeanSquareDifference));
  Require(!agreement.wholeCongruence || std::fabs(*agreement.wholeCongruence) <= 1.0 + 1e-12);
}

void CompareWhenSmall(LoadingMatrix a, LoadingMatrix b, std::optional<FactorCorrelations> phi) {
  if (a.FactorCount() > kMostFactors || b.FactorCount() > kMostFactors || a.loadings.size() > kMostLoadings ||
      b.loadings.size() > kMostLoadings) {
    return;
  }
  const ComparisonMethod oblique{.rotation = RotationMethod::ObliqueTarget, .target = {.maxIterations = 200, .randomStarts = 2, .threads = 1}};
  try {
    AlignedSolutions solutions = AlignVariables(std::move(a), std::move(b));
    // Counted on the variables both solutions name, which alone are compared.
    const std::size_t unspecified = UnspecifiedCount(solutions.a);
    const std::size_t n = solutions.a.variableCount;
    const std::size_t k = solutions.a.FactorCount();
    CheckOblique(CompareTwoSolutions(std::move(solutions), std::nullopt, std::move(phi), oblique,
                                         {.sizes = {50, 60}, .cutoff = 0.3, .permutations = 5}),
                 n, k, unspecified);
  } catch (const Error& error) {
    // Faults of the inputs taken together, or loadings so large (near 1e308) that the
    // rotation overflows: never a place in a text.
    Require(!error.Problem().empty() && error.Place().line == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  const auto texts = tandelo::fuzz::CutAt(input.substr(1), input.front(), 3);
  std::optional<FactorCorrelations> phi = texts[2].empty() ? std::nullopt : ParsePhi(texts[2]);
  std::optional<LoadingMatrix> a =
      ParseMatrix(texts[0], "A", [](std::string_view text, const char* source) { return ParseTargetMatrix(text, source); });
  std::optional<LoadingMatrix> b =
      ParseMatrix(texts[1], "B", [](std::string_view text, const char* source) { return ParseLoadingMatrix(text, source); });
  if (a && b) CompareWhenSmall(std::move(*a), std::move(*b), std::move(phi));
  return 0;
}
