#include "web/comparison_view.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "presentation/comparison_texts.h"
#include "presentation/rc_picture.h"
#include "presentation/rotation_texts.h"
#include "presentation/rc_picture_svg.h"
#include "presentation/shown_numbers.h"
#include "solutions/verdict.h"

namespace tandelo::web {
namespace {

using Json = nlohmann::ordered_json;
using presentation::ThreeDigits;

constexpr std::size_t kLargestWithTexts = 40;  // factors a side up to which each cell shows its rc

// The texts the window's table of matched pairs shows; pPermuted, the p of the chance test
// after rotation, is empty without one.
Json PairJson(const solutions::Comparison& comparison, const solutions::MatchedPair& pair,
              const solutions::PermutationTest* permuted) {
  const PairIndices& indices = pair.indices;
  Json json;
  json["a"] = pair.a;
  json["b"] = pair.b;
  json["aName"] = comparison.A().factorNames[pair.a];
  json["bName"] = comparison.B().factorNames[pair.b];
  json["reflected"] = pair.ShownReflected() ? "yes" : "no";
  json["rc"] = CongruenceText(indices.rc);
  json["chiSquare"] = indices.fit ? ChiSquareText(indices.fit->chiSquare) : "";
  json["p"] = indices.fit ? std::string(indices.fit->pText) : "";
  json["exactP"] = indices.fit ? ThreeDigits(indices.fit->pExact) : "";
  json["s"] = SalienceText(indices.s);
  json["verdict"] = std::string(solutions::VerdictText(pair.verdict));
  json["chanceRc"] = pair.chance ? ThreeDigits(pair.chance->rc) : "";
  json["chanceS"] = pair.chance ? ThreeDigits(pair.chance->s) : "";
  json["pPermuted"] = permuted ? ThreeDigits(permuted->factorP[pair.a]) : "";
  return json;
}

Json RotationJson(const solutions::RotatedComparison& rotated) {
  const solutions::SolutionAgreement& agreement = rotated.agreement;
  Json json;
  json["whole"] = presentation::CongruenceOrUndefined(agreement.wholeCongruence);
  json["rmsr"] = presentation::RmsrText(agreement.rootMeanSquareDifference);
  const auto& permuted = rotated.permutationTest;
  json["wholeP"] = permuted && !std::isnan(permuted->wholeP) ? ThreeDigits(permuted->wholeP) : "";
  json["beyondOne"] = presentation::BeyondOneFigure(rotated.beyondOne);
  Json& variables = json["variables"] = Json::array();
  const std::vector<std::string> labels = rotated.VariableLabels();
  for (std::size_t v = 0; v < labels.size(); ++v) {
    variables.push_back(
        {{"name", labels[v]}, {"congruence", presentation::CongruenceOrUndefined(agreement.variableCongruence[v])}});
  }
  return json;
}

// B's factor correlations as compared, as the window's table shows them: three decimals.
Json CorrelationsJson(const solutions::TwoSolutionComparison& made) {
  if (!made.phiBCompared) return nullptr;
  const solutions::FactorCorrelations& phi = *made.phiBCompared;
  Json rows = Json::array();
  for (std::size_t r = 0; r < phi.FactorCount(); ++r) {
    Json row = Json::array();
    for (std::size_t c = 0; c < phi.FactorCount(); ++c) row.push_back(PictureText(phi.At(r, c), "0.000"));
    rows.push_back(std::move(row));
  }
  return {{"heading", presentation::ComparedPhiHeading(made.Rotated() != nullptr)},
          {"factors", phi.factorNames},
          {"rows", std::move(rows)}};
}

// How the oblique rotation toward A went: B's factors as matched and reflected before it, how
// it ended and what its starts reached, in the texts of the reports and the window.
Json ObliqueJson(const solutions::TwoSolutionComparison& made) {
  if (!made.convergence) return nullptr;
  const solutions::TargetConvergence& convergence = *made.convergence;
  return {{"matchedBefore", std::string(presentation::kMatchedBeforeRotation) + ": " +
                                presentation::FactorOriginsText(*made.Rotated())},
          {"convergence", presentation::ConvergenceLine(convergence) + " " + presentation::TargetStartsLine(convergence)},
          {"converged", convergence.converged}};
}

}  // namespace

bool ShowsTexts(const solutions::TwoSolutionComparison& made) {
  const solutions::Comparison& comparison = made.Compared();
  return comparison.A().FactorCount() <= kLargestWithTexts && comparison.B().FactorCount() <= kLargestWithTexts;
}

std::string MatrixPixels(const solutions::TwoSolutionComparison& made) {
  const solutions::Comparison& comparison = made.Compared();
  const std::size_t rows = comparison.A().FactorCount();
  const std::size_t columns = comparison.B().FactorCount();
  std::string pixels(rows * columns * 4, '\xff');
  std::size_t at = 0;
  for (std::size_t fa = 0; fa < rows; ++fa) {
    for (std::size_t fb = 0; fb < columns; ++fb, at += 4) {
      const presentation::Rgb colour = presentation::CongruenceRgb(comparison.Congruence(fa, fb));
      pixels[at] = static_cast<char>(colour.red);
      pixels[at + 1] = static_cast<char>(colour.green);
      pixels[at + 2] = static_cast<char>(colour.blue);
    }
  }
  return pixels;
}

std::string ComparisonViewJson(const solutions::TwoSolutionComparison& made) {
  const solutions::Comparison& comparison = made.Compared();
  Json view;
  view["summary"] = presentation::ComparisonSummary(presentation::Shown(made));
  view["chiSquare"] = comparison.ChiSquareComputed();
  view["factorsA"] = comparison.A().factorNames;
  view["factorsB"] = comparison.B().factorNames;
  if (ShowsTexts(made)) {
    // Each rc and whether it is written in white over its colour; large matrices show
    // only the colours (MatrixPixels).
    const presentation::RcPicture picture = presentation::RcPictureOf(comparison);
    std::string cells;
    std::string lightText;
    for (const presentation::RcCell& cell : picture.cells) {
      if (&cell != &picture.cells.front()) cells += '\t';
      cells += cell.text;
      lightText += cell.colour.lightText ? '1' : '0';
    }
    view["cells"] = cells;
    view["lightText"] = lightText;
  }
  Json& pairs = view["pairs"] = Json::array();
  const solutions::PermutationTest* permuted = made.Rotated() ? made.Rotated()->PermutationTested() : nullptr;
  for (const solutions::MatchedPair& pair : comparison.Matched().pairs) {
    pairs.push_back(PairJson(comparison, pair, permuted));
  }
  view["unmatched"] = presentation::UnmatchedLine(comparison);
  view["rotation"] = made.Rotated() ? RotationJson(*made.Rotated()) : Json(nullptr);
  view["correlations"] = CorrelationsJson(made);
  view["oblique"] = ObliqueJson(made);
  return view.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string PairSummary(const solutions::TwoSolutionComparison& made, std::size_t fa, std::size_t fb) {
  return presentation::PairTooltip(presentation::Shown(made), fa, fb);
}

std::string MatrixSvg(const solutions::TwoSolutionComparison& made) {
  return presentation::RcPictureSvg(presentation::RcPictureOf(made.Compared()), ShowsTexts(made));
}

}  // namespace tandelo::web
