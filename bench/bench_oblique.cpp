// How long the oblique rotation toward a target takes, by variables × factors, alone and with
// the comparison after it: on a simple-structure target and a solution that is the target
// turned, mirrored, reordered and blurred, and on the real pair of the tests (psych's bfi
// items, five factors, men against women).
#include <benchmark/benchmark.h>

#include <Eigen/Core>
#include <Eigen/QR>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/orthogonal_equivalent.h"
#include "solutions/rotation_engine.h"

namespace {

using namespace tandelo::solutions;
using Matrix = Eigen::MatrixXd;

LoadingMatrix Named(const Matrix& loadings, const std::string& prefix) {
  LoadingMatrix matrix;
  matrix.source = prefix;
  matrix.variableCount = static_cast<std::size_t>(loadings.rows());
  matrix.loadings.assign(loadings.data(), loadings.data() + loadings.size());
  for (Eigen::Index f = 0; f < loadings.cols(); ++f) matrix.factorNames.push_back(prefix + std::to_string(f + 1));
  return matrix;
}

// A target of simple structure (each variable loads .5 to .8 on one factor, a little on the
// others) and the same solution turned by a random orthogonal matrix, with noise.
struct SolutionPair {
  LoadingMatrix target;
  LoadingMatrix turned;
};

SolutionPair MakePair(Eigen::Index variables, Eigen::Index factors) {
  std::mt19937_64 random(2005);
  std::uniform_real_distribution<double> small(-0.15, 0.15);
  std::uniform_real_distribution<double> salient(0.5, 0.8);
  std::normal_distribution<double> normal(0.0, 1.0);
  Matrix a = Matrix::NullaryExpr(variables, factors, [&] { return small(random); });
  for (Eigen::Index v = 0; v < variables; ++v) a(v, v % factors) = salient(random);
  const Matrix turn = Matrix(Matrix::NullaryExpr(factors, factors, [&] { return normal(random); }).householderQr().householderQ());
  const Matrix b = a * turn + 0.05 * Matrix::NullaryExpr(variables, factors, [&] { return normal(random); });
  return {Named(a, "F"), Named(b, "G")};
}

SolutionPair PairFor(const benchmark::State& state) { return MakePair(state.range(0), state.range(1)); }

// The target rotation from one start (the identity), as the comparison's first start.
void BM_TargetRotationOneStart(benchmark::State& state) {
  const SolutionPair pair = PairFor(state);
  const LoadingsView turned{pair.turned.loadings, pair.turned.variableCount, pair.turned.FactorCount()};
  const RotationCriterion target{.kind = CriterionKind::Target, .target = pair.target.loadings};
  std::size_t iterations = 0;
  for (auto _ : state) {
    const Rotation rotation =
        RotateFromStarts(turned, target, RotationFamily::Oblique, {}, {.randomStarts = 0, .threads = 1});
    iterations = rotation.iterations;
    benchmark::DoNotOptimize(rotation);
  }
  state.counters["iterations"] = static_cast<double>(iterations);
}
BENCHMARK(BM_TargetRotationOneStart)->ArgNames({"variables", "factors"})->Args({25, 5})->Args({99, 10})
    ->Unit(benchmark::kMillisecond);

// Oblimin (quartimin) of an unrotated-looking solution from the identity and 30 random
// starts, on the threads asked: the rotation a factor analysis ends with.
void BM_ObliminFromStarts(benchmark::State& state) {
  const SolutionPair pair = PairFor(state);
  const LoadingsView turned{pair.turned.loadings, pair.turned.variableCount, pair.turned.FactorCount()};
  const RotationSettings settings{.randomStarts = 30, .threads = static_cast<unsigned>(state.range(2))};
  std::size_t reaching = 0;
  for (auto _ : state) {
    const Rotation rotation =
        RotateFromStarts(turned, {.kind = CriterionKind::Oblimin}, RotationFamily::Oblique, {}, settings);
    reaching = rotation.StartsReachingBest();
    benchmark::DoNotOptimize(rotation);
  }
  state.counters["reaching_best"] = static_cast<double>(reaching);
}
BENCHMARK(BM_ObliminFromStarts)->ArgNames({"variables", "factors", "threads"})
    ->Args({25, 5, 1})->Args({25, 5, 2})->Args({99, 10, 1})->Args({99, 10, 2})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole of what a front end asks for: B's factors matched to A's, the rotation, and the
// comparison with the agreement figures after it.
void BM_CompareAfterObliqueRotation(benchmark::State& state) {
  const SolutionPair pair = PairFor(state);
  const ComparisonMethod oblique{.rotation = RotationMethod::ObliqueTarget};
  const CompareSettings settings{.sizes = {200, 200}, .cutoff = 0.3};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CompareTwoSolutions(AlignVariables(pair.target, pair.turned), std::nullopt, std::nullopt, oblique, settings));
  }
}
BENCHMARK(BM_CompareAfterObliqueRotation)->ArgNames({"variables", "factors"})->Args({25, 5})->Args({99, 10})
    ->Unit(benchmark::kMillisecond);

std::string DataFile(const std::string& name) {
  std::ifstream file(std::string(TANDELO_OBLIQUE_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_CompareBfiAfterObliqueRotation(benchmark::State& state) {
  const LoadingMatrix a = ParseLoadingMatrix(DataFile("bfi_a.csv"), "men");
  const LoadingMatrix b = ParseLoadingMatrix(DataFile("bfi_b.csv"), "women");
  const FactorCorrelations phiA = ParseFactorCorrelations(DataFile("bfi_a_phi.csv"), "men");
  const FactorCorrelations phiB = ParseFactorCorrelations(DataFile("bfi_b_phi.csv"), "women");
  const ComparisonMethod oblique{.rotation = RotationMethod::ObliqueTarget};
  const CompareSettings settings{.sizes = {919, 1881}, .cutoff = 0.3};
  for (auto _ : state) {
    benchmark::DoNotOptimize(CompareTwoSolutions(AlignVariables(a, b), phiA, phiB, oblique, settings));
  }
}
BENCHMARK(BM_CompareBfiAfterObliqueRotation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
