// Factors extracted from the reference cases against psych's fa: minres and maximum
// likelihood against the optimum of psych's own criterion (psych's optim stops short of it),
// principal axes against psych's own figures; with the iterations, convergence and Heywood
// cases psych reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "factoring/extraction.h"
#include "tests/factoring/reference_tables.h"

namespace tandelo::factoring {
namespace {

using testing_support::FactorByFactor;

using solutions::testing_support::SummaryNumber;
using solutions::testing_support::SummaryValue;
using testing_support::FactoringDataFile;
using testing_support::LargestDifference;
using testing_support::NamedMatrix;
using testing_support::ReadNamedMatrix;

struct ReferenceCase {
  std::string name;          // the reference files' prefix
  std::string correlations;  // the file of the correlations factored
  std::size_t factors;
  // The criterion's agreement, relative: a smoothed matrix's maximum likelihood criterion
  // takes the log of an eigenvalue near 1e-10, which rounding leaves uncertain by some 1e-6.
  double criterionTolerance = 1e-10;
};

const std::vector<ReferenceCase>& ReferenceCases() {
  static const std::vector<ReferenceCase> cases = {
      {"gender_1", "gender_1_correlations.csv", 5},
      {"gender_2", "gender_2_correlations.csv", 5},
      {"education_1", "education_1_correlations.csv", 5},
      {"education_2", "education_2_correlations.csv", 5},
      {"education_3", "education_3_correlations.csv", 5},
      {"education_4", "education_4_correlations.csv", 5},
      {"education_5", "education_5_correlations.csv", 5},
      // V1's communality passes 1 with minres and pa and stops at the bound with ml.
      {"heywood_made_up", "heywood_made_up.csv", 2},
      // E3 stops at the bound with minres and ml; pa runs out of iterations.
      {"heywood_e_items", "heywood_e_items_correlations.csv", 2},
      {"pairwise_smoothed", "pairwise_smoothed.csv", 1, 1e-5},
      {"singular_smoothed", "singular_smoothed.csv", 2, 1e-5},
  };
  return cases;
}

struct Method {
  ExtractionMethod method;
  std::string name;
  // pa is psych's own iteration, figure for figure; minres and ml are the optimum psych's
  // optim approaches.
  std::string figures;
};

const std::vector<Method> kMethods = {{ExtractionMethod::Minres, "minres", "polished"},
                                      {ExtractionMethod::MaximumLikelihood, "ml", "polished"},
                                      {ExtractionMethod::PrincipalAxis, "pa", "psych"}};

// Loadings, communalities, uniquenesses and eigenvalues agree within some 1e-13 (the
// polished optima are as close to the true ones); this leaves room for other processors'
// rounding.
constexpr double kTolerance = 1e-9;

// The names of the variables listed, as the summaries list them: "V1 V3".
std::string NamesOf(const std::vector<std::size_t>& variables, const std::vector<std::string>& names) {
  std::string list;
  for (const std::size_t v : variables) list += (list.empty() ? "" : " ") + names[v];
  return list;
}

TEST(ExtractionReferences, MatchPsych) {
  for (const ReferenceCase& reference : ReferenceCases()) {
    const NamedMatrix r = ReadNamedMatrix(reference.correlations);
    for (const Method& method : kMethods) {
      const std::string prefix = reference.name + "_" + method.name;
      SCOPED_TRACE(prefix);
      const Extraction extraction =
          ExtractFactors(r.values, r.rowNames.size(), reference.factors, method.method, reference.name);
      const NamedMatrix loadings = ReadNamedMatrix(prefix + "_" + method.figures + ".csv");
      const NamedMatrix figures = ReadNamedMatrix(prefix + "_" + method.figures + "_figures.csv");
      EXPECT_EQ(extraction.variableCount, r.rowNames.size());
      EXPECT_EQ(extraction.factorCount, reference.factors);
      EXPECT_LT(LargestDifference(extraction.loadings, FactorByFactor(loadings)), kTolerance);
      EXPECT_LT(LargestDifference(extraction.communalities, figures.Column("communality")), kTolerance);
      EXPECT_LT(LargestDifference(extraction.uniquenesses, figures.Column("uniqueness")), kTolerance);
      EXPECT_LT(LargestDifference(extraction.eigenvalues, figures.Column("eigenvalue")), kTolerance);

      const std::string summary = FactoringDataFile(prefix + ".txt");
      const double criterion = SummaryNumber(summary, "criterion");
      EXPECT_NEAR(extraction.objective, criterion, reference.criterionTolerance * std::max(1.0, criterion));
      EXPECT_EQ(NamesOf(extraction.heywood, r.rowNames), SummaryValue(summary, "heywood"));
      EXPECT_EQ(NamesOf(extraction.ultraHeywood, r.rowNames), SummaryValue(summary, "ultra_heywood"));
      if (method.method == ExtractionMethod::PrincipalAxis) {
        EXPECT_EQ(extraction.iterations, static_cast<int>(SummaryNumber(summary, "psych_iterations")));
        EXPECT_EQ(extraction.converged, SummaryValue(summary, "psych_converged") == "yes");
      } else {
        EXPECT_TRUE(extraction.converged);
        EXPECT_LE(extraction.iterations, 30);
      }
    }
  }
}

}  // namespace
}  // namespace tandelo::factoring
