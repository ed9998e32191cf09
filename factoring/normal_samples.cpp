#include "factoring/normal_samples.h"

#include <cmath>

namespace tandelo::factoring {

namespace {

// Each case's deviates z turned into L · z in place: its last value first, as each value
// takes only those before it.
void CorrelateDraws(std::span<const double> cholesky, std::size_t cases, std::size_t variables,
                    std::vector<double>& data) {
  for (std::size_t c = 0; c < cases; ++c) {
    double* row = &data[c * variables];
    for (std::size_t i = variables; i-- > 0;) {
      const double* factor = &cholesky[i * variables];
      double sum = 0.0;
      for (std::size_t j = 0; j <= i; ++j) sum += factor[j] * row[j];
      row[i] = sum;
    }
  }
}

}  // namespace

void NormalSampleCorrelations(solutions::PortableRandom& random, std::size_t cases, std::size_t variables,
                              std::span<const double> cholesky, std::vector<double>& data,
                              std::vector<double>& correlations) {
  const std::size_t count = cases * variables;
  data.resize(count + 1);  // room for the second deviate of the last pair
  for (std::size_t i = 0; i < count; i += 2) {
    const auto pair = random.NormalPair();
    data[i] = pair[0];
    data[i + 1] = pair[1];
  }
  if (!cholesky.empty()) CorrelateDraws(cholesky, cases, variables, data);
  std::vector<double> means(variables, 0.0);
  for (std::size_t c = 0; c < cases; ++c) {
    const double* row = &data[c * variables];
    for (std::size_t v = 0; v < variables; ++v) means[v] += row[v];
  }
  for (double& mean : means) mean /= static_cast<double>(cases);
  for (std::size_t c = 0; c < cases; ++c) {
    double* row = &data[c * variables];
    for (std::size_t v = 0; v < variables; ++v) row[v] -= means[v];
  }
  // The cross products, upper triangle: one rank-one update per case, four cases to a pass
  // over the triangle (each sum still adds its cases in their order).
  correlations.assign(variables * variables, 0.0);
  std::size_t c = 0;
  for (; c + 4 <= cases; c += 4) {
    const double* a = &data[c * variables];
    const double* b = a + variables;
    const double* d = b + variables;
    const double* e = d + variables;
    for (std::size_t i = 0; i < variables; ++i) {
      const double ai = a[i], bi = b[i], di = d[i], ei = e[i];
      double* target = &correlations[i * variables];
      for (std::size_t j = i; j < variables; ++j) target[j] = (((target[j] + ai * a[j]) + bi * b[j]) + di * d[j]) + ei * e[j];
    }
  }
  for (; c < cases; ++c) {
    const double* row = &data[c * variables];
    for (std::size_t i = 0; i < variables; ++i) {
      double* target = &correlations[i * variables];
      for (std::size_t j = i; j < variables; ++j) target[j] += row[i] * row[j];
    }
  }
  std::vector<double> scale(variables);
  for (std::size_t i = 0; i < variables; ++i) scale[i] = 1.0 / std::sqrt(correlations[i * variables + i]);
  for (std::size_t i = 0; i < variables; ++i) {
    correlations[i * variables + i] = 1.0;
    for (std::size_t j = i + 1; j < variables; ++j) {
      const double r = correlations[i * variables + j] * scale[i] * scale[j];
      correlations[i * variables + j] = r;
      correlations[j * variables + i] = r;
    }
  }
}

}  // namespace tandelo::factoring
