#include "engine/pair_indices.h"

#include <cmath>
#include <limits>

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"

namespace tandelo {
namespace {

constexpr std::size_t kBitsPerWord = 64;

// Pairs worked side by side: enough independent sums to keep the processor busy, few
// enough to stay in registers.
constexpr std::size_t kGroup = 4;

// The cross sums and, when wanted, the sums of squared z differences of one column of A
// against `Count` neighbouring columns of B. Each pair's sums run in variable order, as
// CrossSumOf and ChiSquareOf add them, so every value is the same to the last bit.
template <std::size_t Count, bool WithChiSquare>
void SumSideBySide(std::span<const double> loadings, std::span<const double> zScores, const PreparedColumns& b,
                   std::size_t first, double* cross, double* squaredDifferences) {
  const double* loadingsB[Count];
  const double* zScoresB[Count];
  for (std::size_t i = 0; i < Count; ++i) {
    loadingsB[i] = b.Loadings(first + i).data();
    zScoresB[i] = b.ZScores(first + i).data();
    cross[i] = 0.0;
    squaredDifferences[i] = 0.0;
  }
  for (std::size_t v = 0; v < loadings.size(); ++v) {
    const double loading = loadings[v];
    const double z = zScores[v];
    for (std::size_t i = 0; i < Count; ++i) {
      cross[i] += loading * loadingsB[i][v];
      if constexpr (WithChiSquare) {
        const double difference = z - zScoresB[i][v];
        squaredDifferences[i] += difference * difference;
      }
    }
  }
}

template <bool WithChiSquare>
void SideBySide(const PreparedColumns& a, std::size_t ca, const PreparedColumns& b, SampleSizes sizes,
                std::span<double> rc, std::span<double> chiSquare, std::span<double> s) {
  const auto loadings = a.Loadings(ca);
  const auto zScores = a.ZScores(ca);
  const std::size_t columns = b.ColumnCount();
  double cross[kGroup];
  double squaredDifferences[kGroup];
  for (std::size_t first = 0; first < columns;) {
    const std::size_t count = columns - first >= kGroup ? kGroup : 1;
    if (count == kGroup) {
      SumSideBySide<kGroup, WithChiSquare>(loadings, zScores, b, first, cross, squaredDifferences);
    } else {
      SumSideBySide<1, WithChiSquare>(loadings, zScores, b, first, cross, squaredDifferences);
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t cb = first + i;
      rc[cb] = CoefficientOf({cross[i], a.SquareSum(ca), b.SquareSum(cb)});
      if (!chiSquare.empty()) {
        chiSquare[cb] = WithChiSquare ? ChiSquareFromSum(squaredDifferences[i], loadings.size(), sizes)
                                      : std::numeric_limits<double>::quiet_NaN();
      }
      if (!s.empty()) {
        s[cb] = SalienceIndexOf(
            CountSalience(a.PositiveBits(ca), a.NegativeBits(ca), b.PositiveBits(cb), b.NegativeBits(cb)));
      }
    }
    first += count;
  }
}

}  // namespace

PreparedColumns::PreparedColumns(std::span<const double> loadings, std::size_t variableCount, double cutoff)
    : variableCount_(variableCount),
      words_((variableCount + kBitsPerWord - 1) / kBitsPerWord),
      loadings_(loadings.begin(), loadings.end()) {
  const std::size_t columns = variableCount == 0 ? 0 : loadings_.size() / variableCount;
  zScores_.reserve(loadings_.size());
  for (double loading : loadings_) zScores_.push_back(FisherZ(loading));
  squareSums_.reserve(columns);
  positive_.assign(columns * words_, 0);
  negative_.assign(columns * words_, 0);
  for (std::size_t c = 0; c < columns; ++c) {
    squareSums_.push_back(SquareSumOf(Loadings(c)));
    for (std::size_t v = 0; v < variableCount; ++v) {
      const std::size_t word = c * words_ + v / kBitsPerWord;
      const std::uint64_t bit = std::uint64_t{1} << (v % kBitsPerWord);
      switch (SalienceOf(loadings_[c * variableCount + v], cutoff)) {
        case Salience::Positive: positive_[word] |= bit; break;
        case Salience::Negative: negative_[word] |= bit; break;
        case Salience::Hyperplane: break;
      }
    }
  }
}

ChiSquareFit FitOf(double chiSquare) { return {chiSquare, PText(chiSquare), ChiSquareUpperTail(chiSquare)}; }

PairIndices IndicesOf(const PreparedColumns& first, std::size_t column1, const PreparedColumns& second,
                      std::size_t column2, SampleSizes sizes) {
  PairIndices indices;
  const double cross = CrossSumOf(first.Loadings(column1), second.Loadings(column2));
  indices.rc = CoefficientOf({cross, first.SquareSum(column1), second.SquareSum(column2)});
  if (const auto chiSquare = ChiSquareOf(first.ZScores(column1), second.ZScores(column2), sizes)) {
    indices.fit = FitOf(*chiSquare);
  }
  indices.s = SalienceIndexOf(CountSalience(first.PositiveBits(column1), first.NegativeBits(column1),
                                            second.PositiveBits(column2), second.NegativeBits(column2)));
  return indices;
}

void IndicesAgainstEvery(const PreparedColumns& first, std::size_t column1, const PreparedColumns& second,
                         SampleSizes sizes, std::span<double> rc, std::span<double> chiSquare, std::span<double> s) {
  if (!chiSquare.empty() && ChiSquareComputable(sizes)) {
    SideBySide<true>(first, column1, second, sizes, rc, chiSquare, s);
  } else {
    SideBySide<false>(first, column1, second, sizes, rc, chiSquare, s);
  }
}

}  // namespace tandelo
