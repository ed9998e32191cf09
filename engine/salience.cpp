#include "salience.h"

#include <cstddef>

#include "number_text.h"

namespace tandelo {

Salience SalienceOf(double loading, double cutoff) {
  // The three tests run in order and a later one overrides: with a cut-off of 0 a loading
  // of 0 is positive by the first test and negative by the last.
  Salience category = Salience::Hyperplane;
  if (loading >= cutoff) category = Salience::Positive;
  if (loading > -cutoff && loading < cutoff) category = Salience::Hyperplane;
  if (loading <= -cutoff) category = Salience::Negative;
  return category;
}

SalienceResult ComputeSalience(const ParsedRequest& request) {
  SalienceResult result;
  for (std::size_t k = 0; k < static_cast<std::size_t>(request.variableCount); ++k) {
    const auto row = static_cast<std::size_t>(SalienceOf(request.loadings1[k], request.cutoff));
    const auto column = static_cast<std::size_t>(SalienceOf(request.loadings2[k], request.cutoff));
    ++result.table[row][column];
  }
  const auto cell = [&](Salience row, Salience column) {
    return result.table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  };
  using enum Salience;
  const int agree = cell(Positive, Positive) + cell(Negative, Negative);
  const int oppose = cell(Positive, Negative) + cell(Negative, Positive);
  const int mixed = cell(Positive, Hyperplane) + cell(Hyperplane, Positive) +
                    cell(Hyperplane, Negative) + cell(Negative, Hyperplane);
  // 0 / 0 (every variable hyperplane in both columns) gives NaN, shown as undefined.
  result.s = static_cast<double>(agree - oppose) /
             (static_cast<double>(agree + oppose) + 0.5 * static_cast<double>(mixed));
  result.text = PictureText(result.s, "0.000");
  return result;
}

}  // namespace tandelo
