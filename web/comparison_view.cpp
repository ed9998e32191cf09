#include "web/comparison_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "reports/rc_colours.h"
#include "reports/report_text.h"
#include "solutions/verdict.h"

namespace tandelo::web {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kShownDigits = 3;  // exact p and chance shares, as the window shows them
constexpr std::size_t kLargestWithTexts = 40;  // factors a side up to which each cell shows its rc

const solutions::RotatedComparison* Rotated(const ComparisonMade& made) {
  return std::get_if<solutions::RotatedComparison>(&made);
}

// "rrggbb".
std::string Hex(reports::Rgb colour) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const int channel : {colour.red, colour.green, colour.blue}) {
    text += kDigits[static_cast<std::size_t>(channel / 16)];
    text += kDigits[static_cast<std::size_t>(channel % 16)];
  }
  return text;
}

std::string ListOf(const std::vector<std::size_t>& factors, const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t f : factors) text += (text.empty() ? "" : ", ") + names[f];
  return text;
}

std::string Summary(const ComparisonMade& made) {
  const solutions::Comparison& comparison = Compared(made);
  const solutions::CompareSettings& settings = comparison.Settings();
  const auto side = [](const char* letter, const solutions::LoadingMatrix& matrix) {
    return std::string(letter) + ": " + matrix.source + ", " + std::to_string(matrix.FactorCount()) + " factors";
  };
  std::string text = side("A", comparison.A()) + "; " + side("B", comparison.B()) + "; " +
                     std::to_string(comparison.A().variableCount) + " variables matched by " +
                     (comparison.VariablesMatchedBy() == solutions::VariableMatch::ByName ? "name" : "position") +
                     "; salience cut-off " + GeneralText(settings.cutoff);
  if (comparison.ChiSquareComputed()) {
    text += "; subjects " + std::to_string(settings.sizes.subjects1) + " and " + std::to_string(settings.sizes.subjects2);
  } else {
    text += "; no chi-square (more than 4 subjects needed in each sample)";
  }
  if (settings.permutations > 0)
    text += "; " + std::to_string(settings.permutations) + " random orders, seed " + std::to_string(settings.seed);
  if (Rotated(made)) text += "; B rotated toward A (Procrustes), factors paired by position";
  return text + ".";
}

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
  json["reflected"] = pair.reflected ? "yes" : "no";
  json["rc"] = CongruenceText(indices.rc);
  json["chiSquare"] = indices.fit ? ChiSquareText(indices.fit->chiSquare) : "";
  json["p"] = indices.fit ? std::string(indices.fit->pText) : "";
  json["exactP"] = indices.fit ? SignificantText(indices.fit->pExact, kShownDigits) : "";
  json["s"] = SalienceText(indices.s);
  json["verdict"] = std::string(solutions::VerdictText(pair.verdict));
  json["chanceRc"] = pair.chance ? SignificantText(pair.chance->rc, kShownDigits) : "";
  json["chanceS"] = pair.chance ? SignificantText(pair.chance->s, kShownDigits) : "";
  json["pPermuted"] = permuted ? SignificantText(permuted->factorP[pair.a], kShownDigits) : "";
  return json;
}

Json RotationJson(const solutions::RotatedComparison& rotated) {
  const solutions::SolutionAgreement& agreement = rotated.agreement;
  const solutions::LoadingsBeyondOne& beyond = rotated.beyondOne;
  Json json;
  json["whole"] = agreement.wholeCongruence ? CongruenceText(*agreement.wholeCongruence) : "not computed";
  json["rmsr"] = SignificantText(agreement.rootMeanSquareDifference, kShownDigits);
  const auto& permuted = rotated.permutationTest;
  json["wholeP"] = permuted && !std::isnan(permuted->wholeP) ? SignificantText(permuted->wholeP, kShownDigits) : "";
  json["beyondOne"] = beyond.count == 0 ? std::string("none")
                                        : std::to_string(beyond.count) + " (largest magnitude " +
                                              ShortestText(beyond.largest) + ")";
  Json& variables = json["variables"] = Json::array();
  const std::vector<std::string> labels = rotated.VariableLabels();
  for (std::size_t v = 0; v < labels.size(); ++v) {
    const std::optional<double>& congruence = agreement.variableCongruence[v];
    variables.push_back({{"name", labels[v]}, {"congruence", congruence ? CongruenceText(*congruence) : "not computed"}});
  }
  return json;
}

std::string EscapedXml(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

const solutions::Comparison& Compared(const ComparisonMade& made) {
  const auto* rotated = Rotated(made);
  return rotated ? rotated->comparison : std::get<solutions::Comparison>(made);
}

bool ShowsTexts(const ComparisonMade& made) {
  const solutions::Comparison& comparison = Compared(made);
  return comparison.A().FactorCount() <= kLargestWithTexts && comparison.B().FactorCount() <= kLargestWithTexts;
}

std::string MatrixPixels(const ComparisonMade& made) {
  const solutions::Comparison& comparison = Compared(made);
  const std::size_t rows = comparison.A().FactorCount();
  const std::size_t columns = comparison.B().FactorCount();
  std::string pixels(rows * columns * 4, '\xff');
  std::size_t at = 0;
  for (std::size_t fa = 0; fa < rows; ++fa) {
    for (std::size_t fb = 0; fb < columns; ++fb, at += 4) {
      const reports::Rgb colour = reports::CongruenceRgb(comparison.Congruence(fa, fb));
      pixels[at] = static_cast<char>(colour.red);
      pixels[at + 1] = static_cast<char>(colour.green);
      pixels[at + 2] = static_cast<char>(colour.blue);
    }
  }
  return pixels;
}

std::string ComparisonViewJson(const ComparisonMade& made) {
  const solutions::Comparison& comparison = Compared(made);
  Json view;
  view["summary"] = Summary(made);
  view["chiSquare"] = comparison.ChiSquareComputed();
  view["factorsA"] = comparison.A().factorNames;
  view["factorsB"] = comparison.B().factorNames;
  if (ShowsTexts(made)) {
    // Each rc and whether it is written in white over its colour; large matrices show
    // only the colours (MatrixPixels).
    std::string cells;
    std::string lightText;
    for (std::size_t fa = 0; fa < comparison.A().FactorCount(); ++fa) {
      for (std::size_t fb = 0; fb < comparison.B().FactorCount(); ++fb) {
        const double rc = comparison.Congruence(fa, fb);
        if (fa + fb > 0) cells += '\t';
        cells += PictureText(rc, "+.00");
        lightText += reports::WantsLightText(reports::CongruenceRgb(rc)) ? '1' : '0';
      }
    }
    view["cells"] = cells;
    view["lightText"] = lightText;
  }
  Json& pairs = view["pairs"] = Json::array();
  const solutions::PermutationTest* permuted = Rotated(made) ? Rotated(made)->PermutationTested() : nullptr;
  for (const solutions::MatchedPair& pair : comparison.Matched().pairs) {
    pairs.push_back(PairJson(comparison, pair, permuted));
  }
  const solutions::Matching& matching = comparison.Matched();
  std::string unmatched;
  if (!matching.unmatchedA.empty()) unmatched = ListOf(matching.unmatchedA, comparison.A().factorNames) + " of A";
  if (!matching.unmatchedB.empty())
    unmatched += (unmatched.empty() ? "" : "; ") + ListOf(matching.unmatchedB, comparison.B().factorNames) + " of B";
  view["unmatched"] = unmatched.empty() ? "" : "Unmatched: " + unmatched + ".";
  view["rotation"] = Rotated(made) ? RotationJson(*Rotated(made)) : Json(nullptr);
  return view.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string PairSummary(const ComparisonMade& made, std::size_t fa, std::size_t fb) {
  const solutions::Comparison& comparison = Compared(made);
  const PairIndices indices = comparison.Pair(fa, fb);
  std::string text = comparison.A().factorNames[fa] + " of A with " + comparison.B().factorNames[fb] +
                     " of B: rc " + CongruenceText(indices.rc);
  if (indices.fit) {
    text += ", chi-square " + ChiSquareText(indices.fit->chiSquare);
    if (!indices.fit->pText.empty()) text += ", p ≤ " + std::string(indices.fit->pText);
    text += ", exact p " + SignificantText(indices.fit->pExact, kShownDigits);
  }
  return text + ", s " + SalienceText(indices.s);
}

std::string MatrixSvg(const ComparisonMade& made) {
  const solutions::Comparison& comparison = Compared(made);
  const std::vector<std::string>& namesA = comparison.A().factorNames;
  const std::vector<std::string>& namesB = comparison.B().factorNames;
  const std::size_t rows = namesA.size();
  const std::size_t columns = namesB.size();
  // Small matrices show each rc in its cell; large ones only the colours.
  const bool texts = ShowsTexts(made);
  const std::size_t width = texts ? 48 : 10;
  const std::size_t height = texts ? 26 : 10;
  const auto longest = [](const std::vector<std::string>& names) {
    std::size_t most = 1;
    for (const std::string& name : names) most = std::max(most, reports::DisplayWidth(name));
    return std::min<std::size_t>(most, 40);
  };
  const std::size_t left = 16 + 8 * longest(namesA);
  const std::size_t top = 40 + 8 * longest(namesB);
  const std::size_t keyTop = top + rows * height + 24;
  const std::size_t pictureWidth = std::max<std::size_t>(left + columns * width + 16, 360);
  const std::size_t pictureHeight = keyTop + 48;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(pictureWidth) + "\" height=\"" +
         std::to_string(pictureHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text x=\"16\" y=\"22\" font-size=\"15\" font-weight=\"bold\">Coefficient of congruence rc (rows: A, columns: B)</text>\n";
  for (std::size_t fb = 0; fb < columns; ++fb) {
    const std::size_t x = left + fb * width + width / 2 + 4;
    svg += "<text transform=\"translate(" + std::to_string(x) + " " + std::to_string(top - 6) +
           ") rotate(-90)\">" + EscapedXml(namesB[fb]) + "</text>\n";
  }
  for (std::size_t fa = 0; fa < rows; ++fa) {
    const std::size_t y = top + fa * height;
    svg += "<text x=\"" + std::to_string(left - 6) + "\" y=\"" + std::to_string(y + height / 2 + 4) +
           "\" text-anchor=\"end\">" + EscapedXml(namesA[fa]) + "</text>\n";
    for (std::size_t fb = 0; fb < columns; ++fb) {
      const double rc = comparison.Congruence(fa, fb);
      const reports::Rgb colour = reports::CongruenceRgb(rc);
      const std::size_t x = left + fb * width;
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
             "\" height=\"" + std::to_string(height) + "\" fill=\"#" + Hex(colour) + "\"/>";
      if (texts) {
        svg += "<text x=\"" + std::to_string(x + width / 2) + "\" y=\"" + std::to_string(y + height / 2 + 4) +
               "\" text-anchor=\"middle\" fill=\"" + (reports::WantsLightText(colour) ? "#ffffff" : "#000000") + "\">" +
               PictureText(rc, "+.00") + "</text>";
      }
      svg += '\n';
    }
  }
  for (const solutions::MatchedPair& pair : comparison.Matched().pairs) {
    svg += "<rect x=\"" + std::to_string(left + pair.b * width + 1) + "\" y=\"" + std::to_string(top + pair.a * height + 1) +
           "\" width=\"" + std::to_string(width - 2) + "\" height=\"" + std::to_string(height - 2) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
  }
  // The key: the scale from -1 to +1 in eleven steps.
  svg += "<text x=\"16\" y=\"" + std::to_string(keyTop + 14) + "\">rc</text>\n";
  for (int step = 0; step <= 10; ++step) {
    const double rc = -1.0 + 0.2 * step;
    svg += "<rect x=\"" + std::to_string(40 + step * 26) + "\" y=\"" + std::to_string(keyTop) +
           "\" width=\"26\" height=\"18\" fill=\"#" + Hex(reports::CongruenceRgb(rc)) + "\"/>\n";
  }
  for (const auto& [step, label] : {std::pair{0, "-1"}, std::pair{5, "0"}, std::pair{10, "+1"}}) {
    svg += "<text x=\"" + std::to_string(40 + step * 26 + 13) + "\" y=\"" + std::to_string(keyTop + 36) +
           "\" text-anchor=\"middle\">" + label + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace tandelo::web
