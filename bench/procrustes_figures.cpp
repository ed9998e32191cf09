// Prints every figure of a Procrustes rotation for bench/procrustes_vs_r.sh to set beside R's.
// Reads from standard input: variables, factors, then the target and the solution to rotate,
// each row by row. Writes one number a line, shortest round-trip form: T and the rotated
// solution (both column by column), the rc of each factor, the congruence of each variable,
// the whole congruence and the root mean square difference. An undefined figure prints NA.
#include <cstddef>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/number_chars.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/solution_agreement.h"

namespace {

std::vector<double> ReadNumbers(std::istream& in) {
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<double> numbers;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    double x = 0.0;
    const auto [next, error] = tandelo::ReadDouble(p, end, x);
    if (error == std::errc()) {
      numbers.push_back(x);
      p = next;
    } else {
      ++p;  // blanks and line ends between the numbers
    }
  }
  return numbers;
}

// Rows as read, columns as the library keeps them.
std::vector<double> FactorByFactor(std::span<const double> rows, std::size_t n, std::size_t k) {
  std::vector<double> loadings(n * k);
  for (std::size_t v = 0; v < n; ++v) {
    for (std::size_t f = 0; f < k; ++f) loadings[f * n + v] = rows[v * k + f];
  }
  return loadings;
}

void Print(std::optional<double> x) {
  if (!x) {
    std::cout << "NA\n";
    return;
  }
  char buffer[32];
  const auto end = tandelo::WriteShortest(buffer, buffer + sizeof buffer, *x).ptr;
  std::cout << std::string_view(buffer, static_cast<std::size_t>(end - buffer)) << '\n';
}

}  // namespace

int main() {
  const std::vector<double> numbers = ReadNumbers(std::cin);
  if (numbers.size() < 2) return 2;
  const auto n = static_cast<std::size_t>(numbers[0]);
  const auto k = static_cast<std::size_t>(numbers[1]);
  if (numbers.size() != 2 + 2 * n * k) return 2;
  const std::span<const double> all(numbers);
  const std::vector<double> target = FactorByFactor(all.subspan(2, n * k), n, k);
  const std::vector<double> solution = FactorByFactor(all.subspan(2 + n * k), n, k);

  const auto rotation = tandelo::solutions::RotateToward({target, n, k}, {solution, n, k});
  const auto agreement = tandelo::solutions::AgreementOf({target, n, k}, rotation.RotatedView());
  for (double x : rotation.rotation) Print(x);
  for (double x : rotation.rotated) Print(x);
  for (const auto& x : agreement.factorCongruence) Print(x);
  for (const auto& x : agreement.variableCongruence) Print(x);
  Print(agreement.wholeCongruence);
  Print(agreement.rootMeanSquareDifference);
  return 0;
}
