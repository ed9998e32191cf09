#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "factoring/chi_square_distribution.h"
#include "factoring/model_fit.h"
#include "tests/factoring/reference_tables.h"

namespace {

using namespace tandelo::factoring;
using namespace tandelo::factoring::testing_support;

Rows FitFile(const std::string& name) { return ReadRows("fit/" + name); }

// One of psych's fitted models (a row of fit_figures.csv) and what FitOf needs of it.
struct ReferenceModel {
  std::size_t row = 0;
  std::string label;
  std::size_t variables = 0;
  std::size_t factors = 0;
  std::size_t cases = 0;
  std::vector<double> correlations;  // the group's, of the model's first `variables` items
  std::vector<double> reproduced;    // loadings Phi loadings'
};

std::vector<double> Leading(const std::vector<double>& matrix, std::size_t size, std::size_t kept) {
  std::vector<double> part;
  for (std::size_t r = 0; r < kept; ++r) {
    for (std::size_t c = 0; c < kept; ++c) part.push_back(matrix[r * size + c]);
  }
  return part;
}

std::vector<double> Reproduced(const Rows& loadings, const Rows& phi, double model, std::size_t p, std::size_t k) {
  std::vector<double> lambda;  // p × k, row by row
  for (std::size_t row = 0; row < loadings.rows.size(); ++row) {
    if (loadings.Number(row, "model") != model) continue;
    for (std::size_t f = 0; f < k; ++f) lambda.push_back(loadings.Number(row, "F" + std::to_string(f + 1)));
  }
  EXPECT_EQ(lambda.size(), p * k);
  std::vector<double> correlations(k * k, 0.0);
  for (std::size_t f = 0; f < k; ++f) correlations[f * k + f] = 1.0;
  for (std::size_t row = 0; row < phi.rows.size(); ++row) {
    if (phi.Number(row, "model") != model) continue;
    const auto f = static_cast<std::size_t>(phi.Number(row, "row")) - 1;
    for (std::size_t g = 0; g < k; ++g) correlations[f * k + g] = phi.Number(row, "F" + std::to_string(g + 1));
  }
  std::vector<double> result(p * p, 0.0);
  for (std::size_t i = 0; i < p; ++i) {
    for (std::size_t j = 0; j < p; ++j) {
      double sum = 0.0;
      for (std::size_t f = 0; f < k; ++f) {
        for (std::size_t g = 0; g < k; ++g) sum += lambda[i * k + f] * correlations[f * k + g] * lambda[j * k + g];
      }
      result[i * p + j] = sum;
    }
  }
  return result;
}

const Rows& Figures() {
  static const Rows figures = FitFile("fit_figures.csv");
  return figures;
}

std::vector<ReferenceModel> ReferenceModels() {
  const Rows& figures = Figures();
  const Rows loadings = FitFile("fit_loadings.csv");
  const Rows phi = FitFile("fit_phi.csv");
  std::vector<ReferenceModel> models;
  for (std::size_t row = 0; row < figures.rows.size(); ++row) {
    ReferenceModel m;
    m.row = row;
    m.label = figures.Cell(row, "group") + " " + figures.Cell(row, "method") + " " + figures.Cell(row, "factors") +
              " of " + figures.Cell(row, "variables");
    m.variables = static_cast<std::size_t>(figures.Number(row, "variables"));
    m.factors = static_cast<std::size_t>(figures.Number(row, "factors"));
    m.cases = static_cast<std::size_t>(figures.Number(row, "cases"));
    const std::vector<double> all = ReadNamedMatrix(figures.Cell(row, "group") + "_correlations.csv").values;
    m.correlations = Leading(all, 25, m.variables);
    m.reproduced = Reproduced(loadings, phi, figures.Number(row, "model"), m.variables, m.factors);
    models.push_back(std::move(m));
  }
  return models;
}

// |a - b| relative to b, or absolute below 1; NaN when exactly one is NaN; 0 when both are.
double Difference(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0.0 : std::nan("");
  if (a == b) return 0.0;
  return std::fabs(a - b) / std::max(1.0, std::fabs(b));
}

// The largest difference of one figure over the models, with the model it came from.
struct Largest {
  double difference = 0.0;
  std::string model;
  void Note(double d, const std::string& label) {
    if (!(d <= difference)) difference = d, model = label;
  }
};

TEST(ModelFit, AgreesWithPsychsFiguresOfEveryBfiModel) {
  struct Figure {
    const char* column;
    double ModelFit::*field;
    double tolerance;
  };
  // The RMSEA's bounds against psych's own: its uniroot stops within 1.2e-4 of the
  // noncentrality; against the same root found to 1e-12 (polished) they agree as the rest.
  const Figure figures[] = {
      {"objective", &ModelFit::objective, 1e-8},
      {"chi_square", &ModelFit::chiSquare, 1e-8},
      {"dof", &ModelFit::degreesOfFreedom, 0.0},
      {"p", &ModelFit::p, 1e-8},
      {"rmsea", &ModelFit::rmsea, 1e-8},
      {"rmsea_low", &ModelFit::rmseaLow, 1e-6},
      {"rmsea_high", &ModelFit::rmseaHigh, 1e-6},
      {"rmsea_low_polished", &ModelFit::rmseaLow, 1e-8},
      {"rmsea_high_polished", &ModelFit::rmseaHigh, 1e-8},
      {"tli", &ModelFit::tli, 1e-8},
      {"bic", &ModelFit::bic, 1e-8},
      {"rmsr", &ModelFit::rmsr, 1e-8},
  };
  std::vector<Largest> largest(std::size(figures));
  for (const ReferenceModel& m : ReferenceModels()) {
    if (Figures().Cell(m.row, "method") == "heywood") continue;
    const ModelFit fit = FitOf(m.correlations, m.reproduced, m.variables, m.factors, m.cases);
    for (std::size_t f = 0; f < std::size(figures); ++f) {
      // Without degrees of freedom psych's TLI divides by 0 (-Inf); FitOf has none.
      const bool noTli = fit.degreesOfFreedom == 0.0 && std::string(figures[f].column) == "tli";
      const double expected = noTli ? std::nan("") : Figures().Number(m.row, figures[f].column);
      // A p psych rounds to 0 is below the smallest double.
      const double relative = std::string(figures[f].column) == "p" && expected > 0.0
                                  ? std::fabs(fit.*figures[f].field - expected) / expected
                                  : Difference(fit.*figures[f].field, expected);
      largest[f].Note(relative, m.label);
      EXPECT_LE(relative, figures[f].tolerance) << m.label << ": " << figures[f].column << " "
                                                << fit.*figures[f].field << " against " << expected;
    }
  }
  for (std::size_t f = 0; f < std::size(figures); ++f) {
    std::cout << "largest difference of " << figures[f].column << ": " << largest[f].difference << " ("
              << largest[f].model << ")\n";
  }
}

// psych smooths a model that is not positive definite: an eigenvalue of 1e-10 then dominates
// the discrepancy, which both compute to about 1e-6 of each other (a condition of 1e10). Its
// RMSEA interval there rests on R's noncentral chi-square at noncentralities near 4e12, where
// that no longer converges. Solved exactly, psych's rules leave no interval: the upper bound
// lies past the end of its search (max(n, chi-square) + 2n), and the lower one, with n - 1
// where the RMSEA has n, above the RMSEA.
TEST(ModelFit, SmoothsAModelThatIsNotPositiveDefiniteAsPsychDoes) {
  for (const ReferenceModel& m : ReferenceModels()) {
    if (Figures().Cell(m.row, "method") != "heywood") continue;
    const ModelFit fit = FitOf(m.correlations, m.reproduced, m.variables, m.factors, m.cases);
    EXPECT_NEAR(fit.objective / Figures().Number(m.row, "objective"), 1.0, 1e-6);
    EXPECT_NEAR(fit.chiSquare / Figures().Number(m.row, "chi_square"), 1.0, 1e-6);
    EXPECT_NEAR(fit.rmsea / Figures().Number(m.row, "rmsea"), 1.0, 1e-6);
    EXPECT_NEAR(fit.tli / Figures().Number(m.row, "tli"), 1.0, 1e-6);
    EXPECT_NEAR(fit.bic / Figures().Number(m.row, "bic"), 1.0, 1e-6);
    EXPECT_NEAR(fit.rmsr, Figures().Number(m.row, "rmsr"), 1e-12);
    EXPECT_TRUE(std::isnan(fit.rmseaLow));
    EXPECT_TRUE(std::isnan(fit.rmseaHigh));
  }
}

// Pairwise correlations weight each residual by the cases behind its pair, as psych's
// fa.stats does with np.obs (fit/make_pairwise_rmsr.R): the one-factor fits of the smoothed
// pairwise correlations of 20 cases.
TEST(ModelFit, WeightsTheResidualsOfPairwiseCorrelationsByTheirCases) {
  const NamedMatrix r = ReadNamedMatrix("pairwise_smoothed.csv");
  const NamedMatrix counts = ReadNamedMatrix("pairwise_counts.csv");
  const Rows expected = FitFile("pairwise_rmsr.csv");
  ASSERT_EQ(expected.rows.size(), 3u);
  for (std::size_t row = 0; row < expected.rows.size(); ++row) {
    const std::string method = expected.Cell(row, "method");
    const std::vector<double> loadings = ReadNamedMatrix("pairwise_smoothed_" + method + "_polished.csv").values;
    std::vector<double> reproduced;
    for (const double a : loadings) {
      for (const double b : loadings) reproduced.push_back(a * b);
    }
    const std::size_t p = loadings.size();
    EXPECT_NEAR(FitOf(r.values, reproduced, p, 1, 20, counts.values).rmsr, expected.Number(row, "rmsr_weighted"), 1e-12)
        << method;
    EXPECT_NEAR(FitOf(r.values, reproduced, p, 1, 20).rmsr, expected.Number(row, "rmsr"), 1e-12) << method;
  }
}

TEST(ModelFit, WithoutDegreesOfFreedomOnlyTheDiscrepancyIsGiven) {
  // Five variables and three factors: -2 degrees of freedom.
  std::vector<double> identity(25, 0.0);
  for (std::size_t i = 0; i < 5; ++i) identity[i * 5 + i] = 1.0;
  const ModelFit fit = FitOf(identity, identity, 5, 3, 100);
  EXPECT_EQ(fit.degreesOfFreedom, -2.0);
  EXPECT_EQ(fit.objective, 0.0);
  EXPECT_EQ(fit.chiSquare, 0.0);
  EXPECT_EQ(fit.rmsr, 0.0);
  for (const double figure : {fit.p, fit.rmsea, fit.rmseaLow, fit.rmseaHigh, fit.tli, fit.bic}) {
    EXPECT_TRUE(std::isnan(figure));
  }
}

TEST(ModelFit, RefusesMatricesOfTheWrongSize) {
  const std::vector<double> four(4, 0.5);
  const std::vector<double> nine(9, 0.5);
  EXPECT_THROW(FitOf(four, nine, 2, 1, 100), std::invalid_argument);
  EXPECT_THROW(FitOf(nine, nine, 2, 1, 100), std::invalid_argument);
  EXPECT_THROW(FitOf(std::vector<double>(1, 1.0), std::vector<double>(1, 1.0), 1, 1, 100), std::invalid_argument);
  EXPECT_THROW(FitOf(four, four, 2, 1, 1), std::invalid_argument);
}

// R's pchisq: the central upper tail to its last digits (down to 1e-167), the noncentral lower
// tail to R's own error bound (1e-12), on both sides of R's change of algorithm at ncp 80.
TEST(ChiSquareDistribution, AgreesWithR) {
  const Rows points = FitFile("chi_square.csv");
  for (std::size_t row = 0; row < points.rows.size(); ++row) {
    const double x = points.Number(row, "x");
    const auto df = static_cast<std::size_t>(points.Number(row, "df"));
    const double ncp = points.Number(row, "ncp");
    const double lower = points.Number(row, "lower");
    EXPECT_NEAR(NoncentralChiSquareLower(x, df, ncp), lower, 1e-12 + 1e-10 * lower)
        << "x " << x << ", df " << df << ", ncp " << ncp;
    if (ncp == 0.0) {
      const double upper = points.Number(row, "upper");
      EXPECT_NEAR(CentralChiSquareUpper(x, df), upper, 1e-13 * upper) << "x " << x << ", df " << df;
    }
  }
}

// Past a noncentrality of 1e7 the sum gives way to Sankaran's approximation, without a step.
TEST(ChiSquareDistribution, SankaransApproximationTakesOverSmoothly) {
  const double ncp = 1e7;
  for (const double z : {-3.0, -1.0, 0.0, 2.0}) {
    const double x = 275.0 + ncp + z * std::sqrt(2.0 * (275.0 + 2.0 * ncp));
    EXPECT_NEAR(NoncentralChiSquareLower(x, 275, ncp * (1.0 - 1e-15)), NoncentralChiSquareLower(x, 275, ncp * (1.0 + 1e-15)), 1e-11)
        << z;
  }
}

}  // namespace
