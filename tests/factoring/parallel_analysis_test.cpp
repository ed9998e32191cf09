#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "factoring/parallel_analysis.h"
#include "solutions/input_error.h"
#include "solutions/progress.h"
#include "tests/factoring/reference_tables.h"

namespace {

using namespace tandelo::factoring;
using namespace tandelo::factoring::testing_support;
using tandelo::solutions::Progress;

constexpr std::size_t kVariables = 25;
constexpr std::size_t kCases = 2436;

Rows ParallelFitFile(const std::string& name) { return ReadRows("fit/" + name); }

const std::vector<double>& Bfi() {
  static const std::vector<double> correlations = ReadNamedMatrix("bfi_correlations.csv").values;
  return correlations;
}

ParallelSettings Settings(std::size_t simulations, ExtractionMethod method, unsigned threads) {
  ParallelSettings settings;
  settings.simulations = simulations;
  settings.method = method;
  settings.seed = 20240601;
  settings.threads = threads;
  return settings;
}

struct MethodCase {
  ExtractionMethod method;
  const char* name;  // psych's fm
};
constexpr MethodCase kMethods[] = {
    {ExtractionMethod::Minres, "minres"},
    {ExtractionMethod::MaximumLikelihood, "ml"},
    {ExtractionMethod::PrincipalAxis, "pa"},
};

TEST(ParallelAnalysis, GivesTheSameBitsOnOneThreadAndTwo) {
  for (const MethodCase& m : kMethods) {
    const ParallelAnalysis one = RunParallelAnalysis(Bfi(), kVariables, kCases, Settings(12, m.method, 1));
    const ParallelAnalysis two = RunParallelAnalysis(Bfi(), kVariables, kCases, Settings(12, m.method, 2));
    EXPECT_EQ(one.simulated, two.simulated) << m.name;
    EXPECT_EQ(one.observed, two.observed) << m.name;
    const ParallelAnalysis otherSeed = [&] {
      ParallelSettings settings = Settings(12, m.method, 2);
      settings.seed += 1;
      return RunParallelAnalysis(Bfi(), kVariables, kCases, settings);
    }();
    EXPECT_NE(one.simulated, otherSeed.simulated) << m.name;
  }
}

// The data's own factor eigenvalues are fa.parallel's, each method extracting one factor as
// psych's fa does, and the suggested number is psych's 6 with every method.
TEST(ParallelAnalysis, ObservedEigenvaluesAndSuggestionAreFaParallels) {
  const Rows observed = ParallelFitFile("parallel_observed.csv");
  const Rows suggested = ParallelFitFile("parallel_suggested.csv");
  for (const MethodCase& m : kMethods) {
    const ParallelAnalysis analysis = RunParallelAnalysis(Bfi(), kVariables, kCases, Settings(20, m.method, 0));
    ASSERT_EQ(analysis.observed.size(), kVariables);
    std::size_t factor = 0;
    double largest = 0.0;
    for (std::size_t row = 0; row < observed.rows.size(); ++row) {
      if (observed.Cell(row, "method") != m.name) continue;
      EXPECT_NEAR(analysis.observed[factor], observed.Number(row, "value"), 1e-6) << m.name << " " << factor + 1;
      largest = std::max(largest, std::abs(analysis.observed[factor] - observed.Number(row, "value")));
      ++factor;
    }
    EXPECT_EQ(factor, kVariables);
    std::cout << m.name << ": largest difference of the observed eigenvalues " << largest << "\n";
    for (std::size_t row = 0; row < suggested.rows.size(); ++row) {
      if (suggested.Cell(row, "method") == m.name) {
        EXPECT_EQ(analysis.suggestedFactors, static_cast<std::size_t>(suggested.Number(row, "suggested"))) << m.name;
      }
    }
    EXPECT_EQ(analysis.simulations, 20u);
    EXPECT_EQ(analysis.cases, kCases);
  }
}

// The simulations' principal axes start from communalities of one, as fa.parallel asks fa for
// them (SMC = FALSE); the iterations stop at psych's tolerance of .001, so the start shows.
TEST(ParallelAnalysis, SimulationsStartPrincipalAxesFromOnes) {
  const Rows observed = ParallelFitFile("parallel_observed.csv");
  const std::vector<double> values =
      ExtractFactors(Bfi(), kVariables, 1, ExtractionMethod::PrincipalAxis, "bfi", CommunalityStart::Ones).eigenvalues;
  std::size_t factor = 0;
  for (std::size_t row = 0; row < observed.rows.size(); ++row) {
    if (observed.Cell(row, "method") != "pa_smc_false") continue;
    EXPECT_NEAR(values.at(factor), observed.Number(row, "value"), 1e-12) << factor + 1;
    ++factor;
  }
  EXPECT_EQ(factor, kVariables);
}

// Our random numbers are not R's, so the simulated means can agree only within their sampling
// error: each of the two means of 100 simulations errs by sd / 10, their difference by
// sd * sqrt(2) / 10, and 4 of those (sd from psych's own simulations) leave a chance of about
// 1 in 16,000 for each eigenvalue to fall outside by chance alone; with our fixed seed the
// outcome is fixed.
TEST(ParallelAnalysis, SimulatedMeansAgreeWithPsychsWithinTheirSamplingError) {
  const Rows reference = ParallelFitFile("parallel_simulated.csv");
  const ParallelAnalysis analysis = RunParallelAnalysis(Bfi(), kVariables, kCases, Settings(100, ExtractionMethod::Minres, 0));
  ASSERT_EQ(reference.rows.size(), kVariables);
  double largest = 0.0;  // in standard errors of the difference
  for (std::size_t f = 0; f < kVariables; ++f) {
    const double standardError = reference.Number(f, "sd") * std::sqrt(2.0 / 100.0);
    EXPECT_NEAR(analysis.simulated[f], reference.Number(f, "mean"), 4.0 * standardError) << "factor " << f + 1;
    largest = std::max(largest, std::abs(analysis.simulated[f] - reference.Number(f, "mean")) / standardError);
  }
  std::cout << "largest difference of the simulated means: " << largest << " standard errors\n";
}

TEST(ParallelAnalysis, ReportsEachSimulationAndStopsWhenCancelled) {
  std::vector<Progress> heard;
  const auto listen = [&heard](const Progress& progress) {
    heard.push_back(progress);
    return true;
  };
  RunParallelAnalysis(Bfi(), kVariables, kCases, Settings(6, ExtractionMethod::Minres, 2), listen);
  ASSERT_FALSE(heard.empty());
  for (const Progress& p : heard) {
    EXPECT_EQ(p.stage, tandelo::solutions::Stage::Simulations);
    EXPECT_EQ(p.total, 6u);
  }
  EXPECT_EQ(heard.front().done, 0u);
  EXPECT_EQ(heard.back().done, 6u);

  const auto stop = [](const Progress& progress) { return progress.done < 2; };
  EXPECT_THROW(RunParallelAnalysis(Bfi(), kVariables, kCases, Settings(50, ExtractionMethod::Minres, 1), stop),
               tandelo::solutions::Cancelled);
}

TEST(ParallelAnalysis, RefusesWhatCannotBeSimulated) {
  EXPECT_THROW(RunParallelAnalysis(Bfi(), kVariables, kVariables, Settings(5, ExtractionMethod::Minres, 1)),
               tandelo::solutions::InputError);
  EXPECT_THROW(RunParallelAnalysis(Bfi(), kVariables, kCases, Settings(0, ExtractionMethod::Minres, 1)),
               tandelo::solutions::InputError);
  EXPECT_THROW(RunParallelAnalysis(std::vector<double>(24, 0.0), kVariables, kCases, Settings(5, ExtractionMethod::Minres, 1)),
               tandelo::solutions::InputError);
}

}  // namespace
