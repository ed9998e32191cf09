// Each group of bfi factored from the raw data as psych's fa factors it, rotated by oblimin:
// the loadings, factor correlations and communalities of every method agree with psych's
// extraction followed by GPArotation's oblimin run to its optimum, and the fit figures with
// psych's; the factors come in psych's order with psych's signs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/data_selection.h"
#include "factoring/data_analyses.h"
#include "factoring/group_factoring.h"
#include "tests/factoring/reference_tables.h"

namespace tandelo::factoring {
namespace {

using testing_support::FactorByFactor;
using testing_support::FactoringDataFile;
using testing_support::LargestDifference;
using testing_support::NamedMatrix;
using testing_support::ReadNamedMatrix;
using testing_support::ReadRows;

// The extractions agree within some 1e-13 and the polished rotations reach a gradient below
// 1e-11, so the rotated figures agree far within this.
constexpr double kRotatedTolerance = 1e-8;

struct GroupMethod {
  ExtractionMethod method;
  std::string name;
};

const std::vector<GroupMethod> kGroupMethods = {{ExtractionMethod::Minres, "minres"},
                                      {ExtractionMethod::MaximumLikelihood, "ml"},
                                      {ExtractionMethod::PrincipalAxis, "pa"}};

const data::DataTable& Bfi() {
  static const data::DataTable table = data::ReadDelimitedData(FactoringDataFile("bfi_complete.csv"), "bfi");
  return table;
}

// psych's fit figures of five factors of a gender group, by method.
testing_support::Rows FitFigures() { return ReadRows("fit/fit_figures.csv"); }

TEST(GroupFactoring, BfiGroupsAgreeWithPsychAndGPArotation) {
  const data::DataTable& bfi = Bfi();
  const testing_support::Rows fit = FitFigures();
  for (const std::string column : {"gender", "education"}) {
    const AnalysisPlan plan = PlanAnalysis(bfi, {.variables = "A1-O5", .groupBy = column});
    for (const data::CaseGroup& group : plan.groups) {
      for (const GroupMethod& method : kGroupMethods) {
        const std::string name = column + "_" + group.label + "_" + method.name;
        SCOPED_TRACE(name);
        // The optimum is reached from the extracted factors and a few random starts alike; the
        // many starts of the default are the rotation engine's tests' to check.
        const GroupSolution solution = FactorGroup(
            bfi, plan.variables, group,
            {.factors = 5, .method = method.method, .rotationSettings = {.randomStarts = 4}});
        const std::string prefix = name + "_oblimin_polished";
        const NamedMatrix loadings = ReadNamedMatrix(prefix + ".csv");
        const NamedMatrix phi = ReadNamedMatrix(prefix + "_phi.csv");
        const NamedMatrix figures = ReadNamedMatrix(prefix + "_figures.csv");
        EXPECT_LT(LargestDifference(solution.pattern.loadings, FactorByFactor(loadings)), kRotatedTolerance);
        EXPECT_LT(LargestDifference(solution.phi->values, phi.values), kRotatedTolerance);
        EXPECT_LT(LargestDifference(solution.communalities, figures.Column("communality")), kRotatedTolerance);
        EXPECT_EQ(solution.pattern.factorNames.front(), FactorPrefix(method.method) + "1");
        ASSERT_TRUE(solution.rotation);
        EXPECT_TRUE(solution.rotation->converged);
        EXPECT_EQ(solution.rotation->StartsReachingBest(), 5u);

        for (std::size_t row = 0; row < fit.rows.size(); ++row) {
          if (fit.Cell(row, "group") != column + "_" + group.label || fit.Cell(row, "method") != method.name ||
              fit.Cell(row, "factors") != "5") {
            continue;
          }
          EXPECT_EQ(solution.correlations.cases, static_cast<std::size_t>(fit.Number(row, "cases")));
          // psych's fit figures rest on its own minres and ml loadings, which stop some 1e-5 short
          // of the optimum ours reach: within 1e-6, relative for the chi-square.
          const auto relative = [](double ours, double theirs) { return std::fabs(ours - theirs) / std::fabs(theirs); };
          EXPECT_LT(relative(solution.fit.chiSquare, fit.Number(row, "chi_square")), 1e-6);
          // BIC is the chi-square less a constant: the same absolute difference.
          EXPECT_NEAR(solution.fit.bic, fit.Number(row, "bic"), 1e-6 * fit.Number(row, "chi_square"));
          EXPECT_EQ(solution.fit.degreesOfFreedom, fit.Number(row, "dof"));
          EXPECT_NEAR(solution.fit.rmsea, fit.Number(row, "rmsea"), 1e-6);
          EXPECT_NEAR(solution.fit.rmseaLow, fit.Number(row, "rmsea_low_polished"), 1e-6);
          EXPECT_NEAR(solution.fit.rmseaHigh, fit.Number(row, "rmsea_high_polished"), 1e-6);
          EXPECT_NEAR(solution.fit.tli, fit.Number(row, "tli"), 1e-6);
          EXPECT_NEAR(solution.fit.rmsr, fit.Number(row, "rmsr"), 1e-6);
          EXPECT_NEAR(solution.fit.p, fit.Number(row, "p"), 1e-6);
        }
      }
    }
  }
}

TEST(GroupFactoring, SumsOfSquaresAndProportionsAsPsychReportsThem) {
  const data::DataTable& bfi = Bfi();
  const AnalysisPlan plan = PlanAnalysis(bfi, {.variables = "A1-O5", .groupBy = "gender", .groups = {"1"}});
  const GroupSolution oblique = FactorGroup(bfi, plan.variables, plan.groups[0], {.factors = 5});
  const GroupSolution none =
      FactorGroup(bfi, plan.variables, plan.groups[0], {.factors = 5, .rotation = std::nullopt});
  double total = 0.0;
  for (std::size_t f = 0; f < 5; ++f) {
    // Largest first, and each a share of the 25 variables' variance.
    if (f > 0) {
      EXPECT_GE(oblique.ssLoadings[f - 1], oblique.ssLoadings[f]);
    }
    EXPECT_NEAR(oblique.proportions[f], oblique.ssLoadings[f] / 25.0, 1e-15);
    total += none.ssLoadings[f];
  }
  // Unrotated, the sums of squares add up to the communalities.
  double communalities = 0.0;
  for (const double h2 : none.communalities) communalities += h2;
  EXPECT_NEAR(total, communalities, 1e-12);
  EXPECT_FALSE(none.phi);
  EXPECT_FALSE(none.rotation);
}

}  // namespace
}  // namespace tandelo::factoring
