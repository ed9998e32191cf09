// Random loadings, turns and row orders for the tests of many solutions: each test draws
// from its own seed, so its solutions are the same on every run.
#pragma once

#include <Eigen/Core>
#include <Eigen/LU>
#include <Eigen/QR>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "solutions/loadings_view.h"

namespace tandelo::solutions::testing_support {

class RandomSolutions {
 public:
  explicit RandomSolutions(std::uint64_t seed) : random_(seed) {}

  // Loadings uniform in -.8 to .8.
  Eigen::MatrixXd Loadings(Eigen::Index n, Eigen::Index k) {
    std::uniform_real_distribution<double> loading(-0.8, 0.8);
    return Eigen::MatrixXd::NullaryExpr(n, k, [&] { return loading(random_); });
  }
  Eigen::MatrixXd Noise(Eigen::Index n, Eigen::Index k, double sd) {
    std::normal_distribution<double> normal(0.0, sd);
    return Eigen::MatrixXd::NullaryExpr(n, k, [&] { return normal(random_); });
  }
  // A random orthogonal matrix, a mirror (determinant -1) or a turn (+1) as asked.
  Eigen::MatrixXd Turn(Eigen::Index k, bool mirror) {
    std::normal_distribution<double> normal;
    Eigen::MatrixXd q =
        Eigen::MatrixXd(Eigen::MatrixXd::NullaryExpr(k, k, [&] { return normal(random_); }).householderQr().householderQ());
    if (mirror == (q.determinant() > 0)) q.col(0) *= -1.0;
    return q;
  }
  std::vector<std::size_t> Shuffled(std::size_t n) {
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::shuffle(order.begin(), order.end(), random_);
    return order;
  }

 private:
  std::mt19937_64 random_;
};

// A look at a matrix's loadings, factor by factor as Eigen keeps them.
inline LoadingsView ViewOf(const Eigen::MatrixXd& m) {
  return {{m.data(), static_cast<std::size_t>(m.size())}, static_cast<std::size_t>(m.rows()),
          static_cast<std::size_t>(m.cols())};
}

}  // namespace tandelo::solutions::testing_support
