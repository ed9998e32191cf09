/*
 * Computes the indices of a factor pair from loadings whose Fisher z scores and salience
 * categories are worked out once, at construction, and reused for each pair the factor enters. The
 * three arrays run in parallel, factor by factor, so a factor is one contiguous slice of each.
 */
#include "cli/factor_pairs.h"

#include <cmath>

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"

namespace tandelo::cli {

PreparedFactors::PreparedFactors(std::vector<double> loadings, std::size_t variableCount, double cutoff)
    : loadings_(std::move(loadings)), variableCount_(variableCount), cutoff_(cutoff) {
  zScores_.reserve(loadings_.size());
  categories_.reserve(loadings_.size());
  for (double loading : loadings_) {
    zScores_.push_back(FisherZ(loading));
    categories_.push_back(SalienceOf(loading, cutoff));
  }
}

PreparedFactors PreparedFactors::Reflected(const std::vector<bool>& reflect) const {
  std::vector<double> loadings = loadings_;
  for (std::size_t f = 0; f < reflect.size(); ++f) {
    if (!reflect[f]) continue;
    // With 10 variables, factor 2 is entries 20 to 29.
    for (std::size_t v = 0; v < variableCount_; ++v) loadings[f * variableCount_ + v] *= -1.0;
  }
  // Constructed anew so that the z scores and categories follow the changed signs.
  return PreparedFactors(std::move(loadings), variableCount_, cutoff_);
}

double PairCongruence(const PreparedFactors& a, std::size_t fa, const PreparedFactors& b, std::size_t fb) {
  return CoefficientOf(SumsOf(a.Loadings(fa), b.Loadings(fb)));
}

PairIndices ComparePair(const PreparedFactors& a, std::size_t fa, const PreparedFactors& b, std::size_t fb,
                        SampleSizes sizes) {
  PairIndices indices;
  indices.rc = PairCongruence(a, fa, b, fb);
  indices.chiSquare = ChiSquareOf(a.ZScores(fa), b.ZScores(fb), sizes.subjects1, sizes.subjects2);
  indices.s = SalienceIndexOf(CountSalience(a.Categories(fa), b.Categories(fb)));
  return indices;
}

// For example, 3.84 gives erfc(1.386), about .05, and 0 gives 1.
double ChiSquareUpperTail(double chiSquare) { return std::erfc(std::sqrt(chiSquare / 2.0)); }

PairTexts TextsOf(const PairIndices& indices) {
  PairTexts texts;
  texts.rc = CongruenceText(indices.rc);
  // Without a chi-square there is no p level either, so both texts stay empty.
  if (indices.chiSquare) {
    texts.chiSquare = ChiSquareText(*indices.chiSquare);
    texts.p = PText(*indices.chiSquare);
  }
  texts.s = SalienceText(indices.s);
  return texts;
}

}  // namespace tandelo::cli
