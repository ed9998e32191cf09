// What the extraction refuses, and what it takes as psych's fa takes it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "factoring/extraction.h"
#include "solutions/input_error.h"
#include "tests/factoring/reference_tables.h"

namespace tandelo::factoring {
namespace {

using testing_support::NamedMatrix;
using testing_support::ReadNamedMatrix;

// Four variables correlating .1 with each other: the reduced matrix at the squared multiple
// correlations has one positive eigenvalue.
std::vector<double> Equicorrelated(std::size_t p, double r) {
  std::vector<double> values(p * p, r);
  for (std::size_t i = 0; i < p; ++i) values[i * p + i] = 1.0;
  return values;
}

struct RefusalCase {
  std::string name;
  std::vector<double> correlations;
  std::size_t variables;
  std::size_t factors;
  ExtractionMethod method;
  std::string told;
};

TEST(ExtractionFaults, NameWhereAndWhy) {
  std::vector<double> notFinite = Equicorrelated(4, 0.3);
  notFinite[1] = notFinite[4] = std::numeric_limits<double>::quiet_NaN();
  const std::vector<RefusalCase> cases = {
      {"too many factors", Equicorrelated(5, 0.3), 5, 5, ExtractionMethod::Minres,
       "5 factors need more variables than factors; there are 5 variables"},
      {"no factor", Equicorrelated(4, 0.3), 4, 0, ExtractionMethod::Minres, "no factor"},
      {"not square", Equicorrelated(4, 0.3), 5, 1, ExtractionMethod::Minres, "16 values, not 5 variables squared"},
      {"not finite", notFinite, 4, 1, ExtractionMethod::MaximumLikelihood, "not a finite number"},
      {"principal axes without a second positive eigenvalue", Equicorrelated(4, 0.1), 4, 2,
       ExtractionMethod::PrincipalAxis, "principal axes: at iteration 1 the reduced correlations have fewer than 2"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ExtractFactors(c.correlations, c.variables, c.factors, c.method, "bfi.csv, group 'male'");
      ADD_FAILURE() << "not refused";
    } catch (const solutions::InputError& fault) {
      EXPECT_THAT(fault.what(), ::testing::StartsWith("bfi.csv, group 'male': "));
      EXPECT_THAT(fault.what(), ::testing::HasSubstr(c.told));
    }
  }
}

// psych's fa scales a matrix to a unit diagonal first (cov2cor): covariances give the
// correlations' factors.
TEST(Extraction, TakesCovariancesAsTheirCorrelations) {
  const NamedMatrix r = ReadNamedMatrix("heywood_e_items_correlations.csv");
  const std::size_t p = r.rowNames.size();
  std::vector<double> covariances = r.values;
  for (std::size_t i = 0; i < p; ++i) {
    for (std::size_t j = 0; j < p; ++j) covariances[i * p + j] *= (1.0 + static_cast<double>(i)) * (1.0 + static_cast<double>(j));
  }
  for (const ExtractionMethod method :
       {ExtractionMethod::Minres, ExtractionMethod::MaximumLikelihood, ExtractionMethod::PrincipalAxis}) {
    const Extraction fromCorrelations = ExtractFactors(r.values, p, 2, method, "E items");
    const Extraction fromCovariances = ExtractFactors(covariances, p, 2, method, "E items");
    for (std::size_t i = 0; i < fromCorrelations.loadings.size(); ++i) {
      EXPECT_NEAR(fromCovariances.loadings[i], fromCorrelations.loadings[i], 1e-12);
    }
  }
}

}  // namespace
}  // namespace tandelo::factoring
