#include "presentation/comparison_texts.h"

#include <vector>

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "presentation/shown_numbers.h"
#include "solutions/loading_matrix.h"
#include "solutions/target_matrix.h"
#include "solutions/variable_alignment.h"

namespace tandelo::presentation {
namespace {

std::string Side(std::string_view letter, const solutions::LoadingMatrix& matrix) {
  return std::string(letter) + ": " + ShownSource(matrix.source) + ", " + std::to_string(matrix.FactorCount()) +
         " factors";
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

std::string Names(const std::vector<std::size_t>& factors, const std::vector<std::string>& names) {
  std::vector<std::string> picked;
  for (std::size_t f : factors) picked.push_back(names[f]);
  return Joined(picked, ", ");
}

// What the summary adds for factor correlations, structures or an oblique rotation.
void AddObliqueParts(const solutions::CorrelationFigures& oblique, std::vector<std::string>& parts) {
  parts.emplace_back(oblique.settings.matrix == solutions::ComparedMatrix::Structure ? "structure matrices compared"
                                                                                      : "pattern matrices compared");
  const auto source = [](const std::optional<solutions::FactorCorrelations>& phi) {
    return phi ? ShownSource(phi->source) : std::string("none");
  };
  parts.push_back("factor correlations: A " + source(oblique.phiA) + ", B " + source(oblique.phiB));
  if (oblique.unspecifiedInA > 0) {
    parts.push_back(std::to_string(oblique.unspecifiedInA) + " loadings of A unspecified (NA), left out of every figure");
  }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "MR1 and MR4 reflected", or "none reflected".
std::string ReflectedPart(const solutions::RotatedComparison& rotated) {
  std::vector<std::string> reflected;
  for (std::size_t f = 0; f < rotated.origins.size(); ++f) {
    if (rotated.origins[f].reflected) reflected.push_back(rotated.comparison.B().factorNames[f]);
  }
  if (reflected.empty()) return "none reflected";
  const std::string last = reflected.back();
  reflected.pop_back();
  return (reflected.empty() ? last : Joined(reflected, ", ") + " and " + last) + " reflected";
}

// What the rotation did to B, and what its rotated factors are called.
std::string RotationPart(const solutions::RotatedComparison& rotated, bool oblique) {
  if (oblique) {
    return "B's factors matched to A's (" + ReflectedPart(rotated) +
           "), then B rotated obliquely toward A's pattern (target rotation); each rotated factor keeps the name of "
           "B's factor it started from and is paired with A's by position";
  }
  return "B rotated toward A (Procrustes); each rotated factor is named after B's factor that weighs most in it (" +
         ReflectedPart(rotated) + " by the rotation) and paired with A's by position";
}

}  // namespace

ComparisonShown Shown(const solutions::TwoSolutionComparison& made) {
  return {made.Compared(), made.Rotated(), made.Oblique() ? &made : nullptr};
}

std::string ShownSource(std::string_view source) {
  // Absolute: "/home/...", "\\server\...", "C:\..." or "C:/...".
  const bool absolute = (!source.empty() && IsSeparator(source.front())) ||
                        (source.size() > 2 && source[1] == ':' && IsSeparator(source[2]));
  if (!absolute) return std::string(source);
  const std::size_t last = source.find_last_of("/\\");
  return std::string(source.substr(last + 1));
}

std::string ComparisonSummary(const ComparisonShown& shown) {
  const solutions::Comparison& comparison = shown.compared;
  const solutions::CompareSettings& settings = comparison.Settings();
  std::vector<std::string> parts{Side("A", comparison.A()), Side("B", comparison.B())};
  parts.push_back(std::to_string(comparison.A().variableCount) + " variables matched by " +
                  (comparison.VariablesMatchedBy() == solutions::VariableMatch::ByName ? "name" : "position"));
  std::string leftOut = solutions::DescribeLeftOut(comparison.VariablesOnlyInA(), comparison.VariablesOnlyInB());
  if (!leftOut.empty()) parts.push_back(std::move(leftOut));
  parts.push_back("salience cut-off " + GeneralText(settings.cutoff));
  if (comparison.ChiSquareComputed()) {
    parts.push_back("subjects " + std::to_string(settings.sizes.subjects1) + " and " +
                    std::to_string(settings.sizes.subjects2));
  } else {
    parts.emplace_back("no chi-square (more than 4 subjects needed in each sample)");
  }
  if (settings.permutations > 0) {
    parts.push_back(std::to_string(settings.permutations) + " random orders, seed " + std::to_string(settings.seed));
  }
  if (shown.rotated) {
    const bool oblique = shown.oblique && shown.oblique->settings.rotation == solutions::RotationMethod::ObliqueTarget;
    parts.push_back(RotationPart(*shown.rotated, oblique));
  }
  if (shown.oblique) AddObliqueParts(*shown.oblique, parts);
  return Joined(parts, "; ") + ".";
}

std::string FactorOriginsText(const solutions::RotatedComparison& rotated) {
  std::string text;
  for (std::size_t f = 0; f < rotated.origins.size(); ++f) {
    text += (f > 0 ? ", " : "") + rotated.comparison.B().factorNames[f];
    if (rotated.origins[f].reflected) text += " (reflected)";
  }
  return text;
}

std::string UnmatchedLine(const solutions::Comparison& comparison) {
  const solutions::Matching& matching = comparison.Matched();
  std::vector<std::string> parts;
  if (!matching.unmatchedA.empty()) parts.push_back(Names(matching.unmatchedA, comparison.A().factorNames) + " of A");
  if (!matching.unmatchedB.empty()) parts.push_back(Names(matching.unmatchedB, comparison.B().factorNames) + " of B");
  if (parts.empty()) return {};
  return "Unmatched: " + Joined(parts, "; ") + ".";
}

std::string FitText(const PairIndices& indices) {
  if (!indices.fit) return "chi-square not computed";
  std::string text = "chi-square " + ChiSquareText(indices.fit->chiSquare);
  if (!indices.fit->pText.empty()) text += ", p ≤ " + std::string(indices.fit->pText);
  return text + ", exact p " + ThreeDigits(indices.fit->pExact);
}

std::string PairTooltip(const ComparisonShown& shown, std::size_t fa, std::size_t fb) {
  const solutions::Comparison& comparison = shown.compared;
  const PairIndices indices = comparison.Pair(fa, fb);
  std::string text = comparison.A().factorNames[fa] + " of A with " + comparison.B().factorNames[fb] +
                     " of B: rc " + CongruenceText(indices.rc) + ", " + FitText(indices) + ", s " +
                     SalienceText(indices.s);
  for (const solutions::MatchedPair& pair : comparison.Matched().pairs) {
    if (pair.a != fa || pair.b != fb) continue;
    if (shown.rotated) {
      return text + "; paired by position after rotation" +
             (pair.reflectedIntoRotation ? ", B's factor reflected on the way" : "");
    }
    return text + (pair.reflected ? "; matched pair, B reflected" : "; matched pair");
  }
  return text;
}

std::string BeyondOneFigure(const solutions::LoadingsBeyondOne& beyond) {
  if (beyond.count == 0) return "none";
  return std::to_string(beyond.count) + " (largest magnitude " + ShortestText(beyond.largest) + ")";
}

std::string BeyondOneLine(const solutions::LoadingsBeyondOne& beyond) {
  if (beyond.count == 0) return {};
  return std::to_string(beyond.count) + " of rotated B's loadings " + (beyond.count == 1 ? "lies" : "lie") +
         " beyond -1 to 1 (the largest " + GeneralText(beyond.largest) +
         "), by rounding on a loading of ±1 or because a variable's squared loadings add up to more than 1. The "
         "indices take them as the main window does.";
}

std::string ConvergenceLine(const solutions::TargetConvergence& convergence) {
  const std::string gradient = ThreeDigits(convergence.gradientNorm);
  const std::string tolerance = ShortestText(convergence.tolerance);
  if (convergence.converged) {
    return "The oblique rotation converged after " + std::to_string(convergence.iterations) + " iterations (criterion " +
           SignificantText(convergence.criterion, 6) + "; gradient norm " + gradient + ", below " + tolerance + ").";
  }
  return "The oblique rotation did not converge within " + std::to_string(convergence.maxIterations) +
         " iterations (gradient norm " + gradient + ", above " + tolerance +
         "): rotated B is that of its last step, not the closest to A.";
}

std::string ComparedPhiHeading(bool rotated) {
  return rotated ? "Factor correlations of rotated B" : "Factor correlations of B's matched factors, in A's order";
}

std::string CorrelationsStatus(const solutions::FactorCorrelations& phi, std::string_view shownSource,
                               bool withPattern) {
  std::string text = withPattern ? "with the pattern, from " + std::string(shownSource) : std::string(shownSource);
  if (phi.layout != solutions::MatrixLayout::kDelimited) {
    text += " (" + std::string(solutions::CorrelationLayoutName(phi.layout)) + ")";
  }
  return text + ": " + std::to_string(phi.FactorCount()) + " factors (" + Joined(phi.factorNames, ", ") + ")";
}

std::string SolutionSizeText(const solutions::LoadingMatrix& matrix) {
  const std::size_t factors = matrix.FactorCount();
  std::string text = matrix.reading.IsWorthTelling()
                         ? solutions::DescribeReading(matrix, "\u00d7")
                         : std::to_string(matrix.variableCount) + " variables \u00d7 " + std::to_string(factors) +
                               (factors == 1 ? " factor" : " factors");
  if (const std::size_t unspecified = solutions::UnspecifiedCount(matrix); unspecified > 0) {
    text += "; " + std::to_string(unspecified) + " loadings unspecified (NA), a target for the oblique rotation";
  }
  return text;
}

}  // namespace tandelo::presentation
