// The reports of a rotation on a rotation made by hand, so that they show what they are
// given whatever the engine reaches: how the starts ended, the order of the factors, the
// matrices in each format, and what a target, an orthogonal rotation or a best start that
// did not converge change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "reports/output_sink.h"
#include "reports/rotation_report.h"
#include "solutions/loading_matrix.h"
#include "solutions/solution_rotation.h"

namespace tandelo::reports {
namespace {

using solutions::NamedCriterion;
using solutions::RotationFamily;

// Four variables (one with a comma in its name), two factors, rotated obliquely by quartimin
// from five starts: three reach the lowest criterion (one 1e-10 above it), one ends higher
// and one does not converge. The factors came out swapped, the first reflected.
struct Fixture {
  solutions::LoadingMatrix solution =
      solutions::ParseLoadingMatrix(",MR1,MR2\nv1,.7,.1\nv2,.6,.2\n\"v,3\",.1,.8\nv4,.2,.5\n", "study.csv");
  std::optional<solutions::FactorCorrelations> phi;
  solutions::SolutionRotationRequest request{.criterion = NamedCriterion::Quartimin,
                                             .settings = {.randomStarts = 4}};
  std::string criterionKey = "quartimin";
  solutions::SolutionRotation rotation;

  Fixture() {
    solutions::LoadingMatrix& rotated = rotation.rotated;
    rotated = solution;
    rotated.factorNames = {"F1", "F2"};
    rotated.loadings = {0.71, 0.62, 0.05, 0.15, 0.02, 0.11, 0.83, 0.52};
    rotation.phi = solutions::FactorCorrelations{"", {"F1", "F2"}, {1.0, 0.25, 0.25, 1.0}};
    rotation.rotation = {0.9, 0.2, -0.3, 1.1};
    rotation.order = {1, 0};
    rotation.reflected = {true, false};
    rotation.sorted = true;
    solutions::Rotation& figures = rotation.figures;
    figures.variableCount = 4;
    figures.factorCount = 2;
    figures.family = RotationFamily::Oblique;
    figures.criterion = 0.123456789012;
    figures.iterations = 42;
    figures.gradientNorm = 3.2e-11;
    figures.converged = true;
    figures.bestStart = 1;
    figures.starts = {{0.123456789112, 40, 5e-11, true},
                      {0.123456789012, 42, 3.2e-11, true},
                      {0.131, 51, 8e-11, true},
                      {0.5, 10000, 2e-3, false},
                      {0.123456789012, 39, 1e-11, true}};
  }

  RotationReport Report() const {
    return {.solution = solution, .phi = phi, .request = request, .criterionKey = criterionKey, .rotation = rotation};
  }

  // Every start at the lowest criterion, converged.
  void AllReach() {
    for (solutions::StartEnd& start : rotation.figures.starts) start = {rotation.figures.criterion, 40, 1e-11, true};
  }

  void MakeOrthogonal(NamedCriterion criterion, std::string key) {
    request.criterion = criterion;
    criterionKey = std::move(key);
    rotation.figures.family = RotationFamily::Orthogonal;
    rotation.phi.reset();
  }
};

template <typename Write>
std::string Written(const Fixture& fixture, Write write) {
  StringSink sink;
  OutputBuffer out(sink);
  write(fixture.Report(), out);
  out.Finish();
  return sink.Text();
}

std::string Text(const Fixture& fixture) {
  return Written(fixture, [](const RotationReport& report, OutputBuffer& out) { WriteTextReport(report, out); });
}
std::string Csv(const Fixture& fixture) {
  return Written(fixture, [](const RotationReport& report, OutputBuffer& out) { WriteCsvReport(report, out); });
}
nlohmann::json Json(const Fixture& fixture) {
  return nlohmann::json::parse(
      Written(fixture, [](const RotationReport& report, OutputBuffer& out) { WriteJsonReport(report, out); }));
}

TEST(RotationTextReport, TellsTheStartsTheOrderAndTheMatrices) {
  EXPECT_EQ(Text(Fixture()),
            "Solution: study.csv, 4 variables, 2 factors\n"
            "Rotation: quartimin, oblique (the factors may correlate)\n"
            "Criterion: Oblimin Quartimin, 0.123457 (the lowest reached)\n"
            "3 of 5 starts (the solution as read and 4 random, seed 1) reached the lowest criterion (within "
            "1e-9); the best of the others ended at 0.131, a local optimum. 1 start did not converge within 10000 "
            "iterations.\n"
            "The best start converged in 42 iterations (gradient norm 3.2e-11, below 1e-10).\n"
            "Factors are in order of their sums of squared loadings, largest first, and reflected so that each "
            "factor's loadings sum to a positive number.\n"
            "\n"
            "Rotated loadings (pattern)\n"
            "\n"
            "     F1     F2\n"
            "v1   0.710  0.020\n"
            "v2   0.620  0.110\n"
            "v,3  0.050  0.830\n"
            "v4   0.150  0.520\n"
            "\n"
            "Factor correlations (Phi)\n"
            "\n"
            "    F1     F2\n"
            "F1  1.000  0.250\n"
            "F2  0.250  1.000\n"
            "\n"
            "Rotation matrix (rows: the factors as read; rotated loadings = the loadings as read times it)\n"
            "\n"
            "     F1     F2\n"
            "MR1  0.900  -0.300\n"
            "MR2  0.200   1.100\n"
            "\n"
            "rotation: quartimin, oblimin with gamma 0 (Jennrich & Sampson, 1966); each start followed by the "
            "gradient projection algorithm (Bernaards & Jennrich, 2005) until its gradient's norm fell below the "
            "tolerance; the random starts are orthogonal matrices\n");
}

TEST(RotationTextReport, SaysWhatEachKindOfRotationChanges) {
  const struct {
    const char* name;
    std::function<void(Fixture&)> change;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {"every start reached the lowest", [](Fixture& f) { f.AllReach(); },
       {"\nAll 5 starts (the solution as read and 4 random, seed 1) reached the lowest criterion.\n"},
       {"local optimum", "did not converge"}},
      {"the best start did not converge",
       [](Fixture& f) {
         f.rotation.figures.converged = false;
         f.rotation.figures.gradientNorm = 2.5e-6;
       },
       {"The best start did not converge within 10000 iterations (gradient norm 2.5e-06, above 1e-10); the "
        "figures are those of its last step.\n"},
       {"converged in"}},
      {"orthogonal varimax",
       [](Fixture& f) { f.MakeOrthogonal(NamedCriterion::Varimax, "varimax"); },
       {"Rotation: varimax, orthogonal (the factors stay uncorrelated)\n", "Criterion: varimax, ",
        "\nRotated loadings\n", "rotation: varimax (Kaiser, 1958); "},
       {"Phi", "pattern", "Kaiser normalisation"}},
      {"promax, normalised by its varimax step",
       [](Fixture& f) {
         f.request.criterion = NamedCriterion::Promax;
         f.criterionKey = "promax";
       },
       {"Rotation: promax, oblique (the factors may correlate), with Kaiser normalisation\n", "Criterion: varimax, ",
        "rotation: promax with power 4 (Hendrickson & White, 1964): "},
       {}},
      {"a partially specified target, no random starts",
       [](Fixture& f) {
         solutions::LoadingMatrix target = f.solution;
         target.source = "hypothesis.csv";
         target.factorNames = {"Verbal", "Speed"};
         target.loadings[2] = std::numeric_limits<double>::quiet_NaN();
         f.request.criterion = NamedCriterion::PartialTarget;
         f.request.target = target;
         f.request.settings.randomStarts = 0;
         f.criterionKey = "partial-target";
         f.rotation.rotated.factorNames = target.factorNames;
         f.rotation.sorted = false;
         f.AllReach();
       },
       {"Target: hypothesis.csv, 1 of its 8 loadings unspecified (NA)\n", "Criterion: Partially specified target, ",
        "\nAll 5 starts (5 given) reached the lowest criterion.\n",
        "Factors are in the target's order, with its names and signs.\n", "     Verbal  Speed\nv1   0.710   0.020\n",
        "a partially specified target (Browne, 1972, 2001); "},
       {"random starts are", "sums of squared loadings"}},
  };
  for (const auto& c : cases) {
    Fixture fixture;
    c.change(fixture);
    const std::string text = Text(fixture);
    for (const std::string& part : c.present) EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part << "\n" << text;
    for (const std::string& part : c.absent) EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << part << "\n" << text;
  }
}

TEST(RotationCsvReport, WritesEachMatrixAsRowsOfOneTable) {
  EXPECT_EQ(Csv(Fixture()),
            "table,row,F1,F2\n"
            "loading,v1,0.71,0.02\n"
            "loading,v2,0.62,0.11\n"
            "loading,\"v,3\",0.05,0.83\n"
            "loading,v4,0.15,0.52\n"
            "phi,F1,1,0.25\n"
            "phi,F2,0.25,1\n"
            "rotation,MR1,0.9,-0.3\n"
            "rotation,MR2,0.2,1.1\n");
  Fixture orthogonal;
  orthogonal.MakeOrthogonal(NamedCriterion::Quartimax, "quartimax");
  EXPECT_EQ(Csv(orthogonal).find("\nphi,"), std::string::npos) << Csv(orthogonal);
}

TEST(RotationJsonReport, GivesEveryFigureAndTheMatricesByRows) {
  const nlohmann::json report = Json(Fixture());
  for (const char* key : {"solution", "read", "solution_phi", "target", "unspecified_in_target", "method", "family",
                          "gamma", "delta", "power", "normalize", "criterion_name", "criterion", "iterations",
                          "converged", "gradient_norm", "starts", "given_starts", "best_start",
                          "starts_reaching_best", "next_best_criterion", "starts_not_converged", "tolerance",
                          "max_iterations", "seed", "sorted", "order", "reflected", "variables", "factors",
                          "loadings", "phi", "rotation"}) {
    EXPECT_TRUE(report.contains(key)) << key;
  }
  EXPECT_EQ(report["solution"], "study.csv");
  EXPECT_EQ(report["method"], "quartimin");
  EXPECT_EQ(report["criterion_name"], "Oblimin Quartimin");
  EXPECT_EQ(report["gamma"], 0.0);
  EXPECT_EQ(report["delta"], nullptr);
  EXPECT_EQ(report["criterion"], 0.123456789012);
  EXPECT_EQ(report["starts"], 5);
  EXPECT_EQ(report["given_starts"], 1);
  EXPECT_EQ(report["best_start"], 2);
  EXPECT_EQ(report["starts_reaching_best"], 3);
  EXPECT_EQ(report["next_best_criterion"], 0.131);
  EXPECT_EQ(report["starts_not_converged"], 1);
  EXPECT_EQ(report["tolerance"], 1e-10);
  EXPECT_EQ(report["order"], nlohmann::json({2, 1}));
  EXPECT_EQ(report["reflected"], nlohmann::json({true, false}));
  EXPECT_EQ(report["variables"], nlohmann::json({"v1", "v2", "v,3", "v4"}));
  EXPECT_EQ(report["loadings"][2], nlohmann::json({0.05, 0.83}));
  EXPECT_EQ(report["phi"], nlohmann::json({{1.0, 0.25}, {0.25, 1.0}}));
  EXPECT_EQ(report["rotation"], nlohmann::json({{0.9, -0.3}, {0.2, 1.1}}));

  Fixture orthogonal;
  orthogonal.MakeOrthogonal(NamedCriterion::Varimax, "varimax");
  orthogonal.AllReach();
  const nlohmann::json plain = Json(orthogonal);
  EXPECT_EQ(plain["family"], "orthogonal");
  EXPECT_EQ(plain["phi"], nullptr);
  EXPECT_EQ(plain["gamma"], nullptr);
  EXPECT_EQ(plain["next_best_criterion"], nullptr);
  EXPECT_EQ(plain["starts_not_converged"], 0);
}

}  // namespace
}  // namespace tandelo::reports
