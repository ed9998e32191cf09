#include "salience.h"

#include <array>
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

SalienceTable CountSalience(std::span<const Salience> categories1, std::span<const Salience> categories2) {
  SalienceTable table{};
  for (std::size_t k = 0; k < categories1.size(); ++k) {
    ++table[static_cast<std::size_t>(categories1[k])][static_cast<std::size_t>(categories2[k])];
  }
  return table;
}

double SalienceIndexOf(const SalienceTable& table) {
  const auto cell = [&](Salience row, Salience column) {
    return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  };
  using enum Salience;
  const int agree = cell(Positive, Positive) + cell(Negative, Negative);
  const int oppose = cell(Positive, Negative) + cell(Negative, Positive);
  const int mixed = cell(Positive, Hyperplane) + cell(Hyperplane, Positive) +
                    cell(Hyperplane, Negative) + cell(Negative, Hyperplane);
  // 0 / 0 (every variable hyperplane in both columns) gives NaN, shown as undefined.
  return static_cast<double>(agree - oppose) /
         (static_cast<double>(agree + oppose) + 0.5 * static_cast<double>(mixed));
}

std::string SalienceText(double s) { return PictureText(s, "0.000"); }

SalienceResult ComputeSalience(const ParsedRequest& request) {
  const auto count = static_cast<std::size_t>(request.variableCount);
  std::array<Salience, kMaxVariables> categories1{};
  std::array<Salience, kMaxVariables> categories2{};
  for (std::size_t k = 0; k < count; ++k) {
    categories1[k] = SalienceOf(request.loadings1[k], request.cutoff);
    categories2[k] = SalienceOf(request.loadings2[k], request.cutoff);
  }
  SalienceResult result;
  result.table = CountSalience(std::span(categories1).first(count), std::span(categories2).first(count));
  result.s = SalienceIndexOf(result.table);
  result.text = SalienceText(result.s);
  return result;
}

}  // namespace tandelo
