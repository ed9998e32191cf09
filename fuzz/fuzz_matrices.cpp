// Feeds arbitrary bytes to the loading-matrix reader as two texts, aligns them and, when
// small enough, compares them, with and without rotating B toward A first, checking what
// must hold of every result and every error.
// Input layout: the first byte is the separator; the rest up to its next occurrence is
// the text of A, everything after it the text of B. Choosing the separator per input lets
// any byte appear inside either text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/salience.h"
#include "fuzz/input_texts.h"
#include "fuzz/require.h"
#include "solutions/comparison.h"
#include "solutions/input_error.h"
#include "solutions/rotated_comparison.h"

namespace {

using tandelo::fuzz::Require;
using namespace tandelo::solutions;

// Comparisons beyond this many pairs take too long for a fuzzer's input.
constexpr std::size_t kMostPairs = 400;

std::size_t LineCount(std::string_view text) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

void CheckError(const InputError& error, std::string_view text) {
  Require(!error.Problem().empty());
  const TextPlace place = error.Place();
  if (place.line == 0) return;
  Require(place.line >= 1 && place.column >= 1);
  Require(static_cast<std::size_t>(place.line) <= LineCount(text));
  Require(static_cast<std::size_t>(place.column) <= text.size() + 1);
  Require(std::string_view(error.what()).starts_with(error.Source() + ":"));
}

std::optional<LoadingMatrix> Parse(std::string_view text, const char* source) {
  try {
    LoadingMatrix matrix = ParseLoadingMatrix(text, source);
    Require(matrix.source == source);
    Require(matrix.variableCount >= 2 && matrix.FactorCount() >= 1);
    Require(matrix.loadings.size() == matrix.variableCount * matrix.FactorCount());
    Require(!matrix.HasVariableNames() || matrix.variableNames.size() == matrix.variableCount);
    std::size_t beyond = 0;
    double largest = 0.0;
    for (double loading : matrix.loadings) {
      Require(std::fabs(loading) <= 1e100);
      if (std::fabs(loading) > 1.0) ++beyond, largest = std::max(largest, std::fabs(loading));
    }
    Require(beyond == matrix.reading.beyondOne && largest == std::fabs(matrix.reading.largestBeyondOne));
    Require(HidesSmallLoadings(matrix.reading.layout) || matrix.reading.blanksReadAsZero == 0);
    Require(!DescribeReading(matrix).empty());
    Require(std::set<std::string>(matrix.factorNames.begin(), matrix.factorNames.end()).size() ==
            matrix.FactorCount());
    return matrix;
  } catch (const InputError& error) {
    CheckError(error, text);
    return std::nullopt;
  }
}

void CheckIndices(const tandelo::PairIndices& indices, bool chiSquareComputed) {
  Require(std::fabs(indices.rc) <= 1.0 + 1e-12);
  Require(indices.fit.has_value() == chiSquareComputed);
  if (indices.fit) {
    // Loadings beyond -1 to 1 take the z of .99 or -.99, so every z score is finite.
    Require(std::isfinite(indices.fit->chiSquare) && indices.fit->chiSquare >= 0.0);
    Require(indices.fit->pExact >= 0.0 && indices.fit->pExact <= 1.0);
    Require(indices.fit->pText == tandelo::PText(indices.fit->chiSquare));
    Require(!tandelo::ChiSquareText(indices.fit->chiSquare).empty());
  }
  Require(std::isnan(indices.s) || std::fabs(indices.s) <= 1.0);
  Require(!tandelo::CongruenceText(indices.rc).empty() && !tandelo::SalienceText(indices.s).empty());
}

void CheckComparison(const Comparison& comparison) {
  const std::size_t factorsA = comparison.A().FactorCount();
  const std::size_t factorsB = comparison.B().FactorCount();
  const Matching& matching = comparison.Matched();
  Require(matching.pairs.size() == std::min(factorsA, factorsB));
  Require(matching.pairs.size() + matching.unmatchedA.size() == factorsA);
  Require(matching.pairs.size() + matching.unmatchedB.size() == factorsB);
  for (std::size_t fa = 0; fa < factorsA; ++fa) {
    for (std::size_t fb = 0; fb < factorsB; ++fb) CheckIndices(comparison.Pair(fa, fb), comparison.ChiSquareComputed());
  }
  std::set<std::size_t> usedB;
  for (const MatchedPair& pair : matching.pairs) {
    Require(usedB.insert(pair.b).second);
    CheckIndices(pair.indices, comparison.ChiSquareComputed());
    // After reflection no matched rc is negative.
    Require(pair.indices.rc >= 0.0);
    Require(pair.chance && pair.chance->rc > 0.0 && pair.chance->rc <= 1.0);
  }
}

// B rotated toward A: a user's error, or factor k with factor k, every index finite, and
// rotated B written back in B's order as read.
void CheckRotated(AlignedSolutions solutions, const std::vector<std::string>& bNamesAsRead) {
  const bool inputWithinOne =
      std::all_of(solutions.b.loadings.begin(), solutions.b.loadings.end(), [](double x) { return std::fabs(x) <= 1.0; });
  const std::size_t n = solutions.a.variableCount;
  const std::size_t k = solutions.a.FactorCount();
  const std::size_t factorsB = solutions.b.FactorCount();
  std::optional<RotatedComparison> rotated;
  try {
    rotated.emplace(CompareAfterRotation(std::move(solutions), {.sizes = {50, 60}, .cutoff = 0.3}));
  } catch (const InputError& error) {
    Require(!error.Problem().empty() && error.Place().line == 0);
    Require(k != factorsB || n < k || error.Source() == "A" || error.Source() == "B");
    return;
  }
  const Comparison& comparison = rotated->comparison;
  Require(comparison.Matched().pairs.size() == k);
  for (std::size_t f = 0; f < k; ++f) {
    const MatchedPair& pair = comparison.Matched().pairs[f];
    Require(pair.a == f && pair.b == f && !pair.reflected);
    CheckIndices(pair.indices, true);
  }
  const SolutionAgreement& agreement = rotated->agreement;
  Require(agreement.wholeCongruence && std::fabs(*agreement.wholeCongruence) <= 1.0 + 1e-12);
  Require(agreement.variableCongruence.size() == n);
  for (const auto& congruence : agreement.variableCongruence) Require(!congruence || std::fabs(*congruence) <= 1.0 + 1e-12);
  Require(std::isfinite(agreement.rootMeanSquareDifference));
  std::size_t beyond = 0;
  for (double loading : comparison.B().loadings) beyond += std::fabs(loading) > 1.0 ? 1 : 0;
  Require(beyond == rotated->beyondOne.count);
  // A row of loadings from -1 to 1 is at most √k long, and a rotation keeps its length.
  if (inputWithinOne) Require(rotated->beyondOne.largest <= std::sqrt(static_cast<double>(k)) + 1e-12);
  Require(rotated->VariableLabels().size() == n);
  const LoadingMatrix asRead = rotated->RotatedAsRead();
  Require(asRead.variableNames == bNamesAsRead && asRead.loadings.size() == n * k);
}

void CompareWhenSmall(AlignedSolutions solutions, const std::vector<std::string>& bNamesAsRead) {
  if (solutions.a.FactorCount() * solutions.b.FactorCount() > kMostPairs) return;
  CheckRotated(solutions, bNamesAsRead);
  std::optional<Progress> last;
  const auto checkProgress = [&](const Progress& progress) {
    Require(progress.done <= progress.total);
    if (last && last->stage == progress.stage) Require(progress.done >= last->done);
    last = progress;
    return true;
  };
  const CompareSettings settings{.sizes = {50, 60}, .cutoff = 0.3, .permutations = 20, .seed = 1};
  CheckComparison(CompareSolutions(std::move(solutions), settings, checkProgress));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  const auto texts = tandelo::fuzz::CutAt(input.substr(1), input.front(), 2);
  const std::string_view textA = texts[0];
  const std::string_view textB = texts[1];

  std::optional<LoadingMatrix> a = Parse(textA, "A");
  std::optional<LoadingMatrix> b = Parse(textB, "B");
  if (!a || !b) return 0;
  const std::vector<std::string> bNamesAsRead = b->variableNames;
  try {
    AlignedSolutions solutions = AlignVariables(std::move(*a), std::move(*b));
    Require(solutions.a.variableCount == solutions.b.variableCount && solutions.a.variableCount >= 2);
    if (solutions.match == VariableMatch::ByName) Require(solutions.a.variableNames == solutions.b.variableNames);
    // B's variables as read, less those A does not name.
    const std::set<std::string> onlyInB(solutions.onlyInB.begin(), solutions.onlyInB.end());
    std::vector<std::string> bNamesKept;
    for (const std::string& name : bNamesAsRead) {
      if (!onlyInB.contains(name)) bNamesKept.push_back(name);
    }
    Require(bNamesKept.size() == solutions.b.variableCount || !solutions.b.HasVariableNames());
    CompareWhenSmall(std::move(solutions), bNamesKept);
    return 0;
  } catch (const InputError& error) {
    Require(!error.Problem().empty() && error.Place().line == 0);
  }
  return 0;
}
