/*
 * Writes the comparison of two factor solutions as plain text: a heading, the matrix of congruence
 * coefficients, the matched pairs, the agreement with A where B was rotated, and notes that
 * explain the figures. A plain comparison, a rotated one and a two-solution comparison share these
 * helpers; the last passes itself on to the first two when it isn't oblique and otherwise adds
 * factor correlations and convergence. The helpers keep no state and append to one buffer, so the
 * order of calls is the order of the report. Bootstrap text, if given, comes after the notes.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "reports/aligned_table.h"
#include "reports/bootstrap_reports.h"
#include "reports/comparison_reports.h"
#include "reports/report_text.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "presentation/comparison_texts.h"
#include "presentation/rotation_texts.h"
#include "presentation/shown_numbers.h"

namespace tandelo::reports {

namespace {

using solutions::Comparison;
using solutions::LoadingMatrix;
using solutions::RotatedComparison;

using presentation::ThreeDigits;

// Stands for a value that is absent, such as the chi-square without usable sample sizes, so that a
// row keeps its full number of cells.
constexpr std::string_view kNotComputed = "-";

// Measured by DisplayWidth and not by size(), since padding has to count columns and a UTF-8 name
// can have more bytes than columns. An empty list gives 0.
std::size_t WidestName(const std::vector<std::string>& names) {
  std::size_t width = 0;
  for (const std::string& name : names) width = std::max(width, DisplayWidth(name));
  return width;
}

// The lines an oblique comparison adds to the heading: which matrices were compared, where
// the factor correlations came from, and what a partially specified A leaves out.
void WriteObliqueHeading(const solutions::CorrelationFigures& oblique, const Comparison& comparison,
                         OutputBuffer& out) {
  const bool structure = oblique.settings.matrix == solutions::ComparedMatrix::Structure;
  out << "\ncompared: " << (structure ? "structure matrices (pattern times factor correlations)" : "pattern matrices");
  const auto source = [](const std::optional<solutions::FactorCorrelations>& phi) {
    return phi ? phi->source : std::string("none given");
  };
  out << "\nfactor correlations (Phi): A " << source(oblique.phiA) << ", B " << source(oblique.phiB);
  if (oblique.unspecifiedInA > 0) {
    out << "\nA leaves " << std::to_string(oblique.unspecifiedInA) << " of its "
        << std::to_string(comparison.A().loadings.size())
        << " loadings unspecified (NA): a partially specified target; they are left out of every figure";
  }
}

// Each optional line brings its own line break in front, and only the last statement ends the
// heading, so a line that doesn't apply leaves no gap. The flag rotated says only that B was
// rotated; oblique, null for the other reports, tells by which method.
void WriteHeading(const Comparison& comparison, bool rotated, OutputBuffer& out,
                  const solutions::CorrelationFigures* oblique = nullptr) {
  const LoadingMatrix& a = comparison.A();
  const LoadingMatrix& b = comparison.B();
  const solutions::CompareSettings& settings = comparison.Settings();
  out << "A: " << a.source << ", " << std::to_string(a.FactorCount()) << " factors\n"
      << "B: " << b.source << ", " << std::to_string(b.FactorCount()) << " factors\n"
      << std::to_string(a.variableCount) << " variables, matched by "
      << (comparison.VariablesMatchedBy() == solutions::VariableMatch::ByName ? "name" : "position")
      << "; salience cut-off " << ShortestText(settings.cutoff);
  // A size of 0 counts as not given; the pair is shown as soon as one is known, so 200 and none
  // reads "subjects 200 and 0".
  if (settings.sizes.subjects1 != 0 || settings.sizes.subjects2 != 0) {
    out << "; subjects " << std::to_string(settings.sizes.subjects1) << " and "
        << std::to_string(settings.sizes.subjects2);
  }
  for (const LoadingMatrix* matrix : {&a, &b}) {
    if (matrix->reading.IsWorthTelling()) {
      out << '\n' << (matrix == &a ? "A" : "B") << " read as " << solutions::DescribeReading(*matrix);
    }
  }
  const std::string leftOut = solutions::DescribeLeftOut(comparison.VariablesOnlyInA(), comparison.VariablesOnlyInB());
  if (!leftOut.empty()) out << '\n' << leftOut;
  if (oblique) WriteObliqueHeading(*oblique, comparison, out);
  // The oblique target rotation is asked for first, because rotated is true for it as well and
  // would otherwise print the orthogonal wording.
  if (oblique && oblique->settings.rotation == solutions::RotationMethod::ObliqueTarget) {
    out << "\nB rotated obliquely toward A's pattern (target rotation)";
  } else if (rotated) {
    out << "\nB rotated toward A (orthogonal Procrustes rotation)";
  }
  out << "\n\n";
}

// How far the rc texts of one column reach before and after their decimal points.
struct PointWidths {
  std::size_t before = 0;
  std::size_t after = 0;
};

// Lines the decimal points up within each column. A column is as wide as its factor name or as the
// widest part before the point plus the widest part after it, which may come from different cells:
// parts of 2 and 3 from two texts need 5 places even if neither text is that long.
void WriteCongruenceMatrix(const Comparison& comparison, bool rotated, OutputBuffer& out) {
  const LoadingMatrix& a = comparison.A();
  const LoadingMatrix& b = comparison.B();
  out << "Coefficient of congruence rc (rows: factors of A, columns: factors of "
      << (rotated ? "rotated B" : "B") << ")\n\n";

  // The texts are made twice, once to measure each column and once to write it: cheaper
  // than keeping a text for every pair.
  std::vector<PointWidths> points(b.FactorCount());
  for (std::size_t fa = 0; fa < a.FactorCount(); ++fa) {
    for (std::size_t fb = 0; fb < b.FactorCount(); ++fb) {
      // Both passes have to make the text by the same call; a text wider in the second than was
      // measured here could make the unsigned subtraction of the padding wrap round.
      const auto [before, after] = AroundPoint(CongruenceText(comparison.Congruence(fa, fb)));
      points[fb].before = std::max(points[fb].before, before);
      points[fb].after = std::max(points[fb].after, after);
    }
  }
  std::vector<std::size_t> widths(b.FactorCount());
  for (std::size_t fb = 0; fb < b.FactorCount(); ++fb) {
    widths[fb] = std::max(DisplayWidth(b.factorNames[fb]), points[fb].before + points[fb].after);
  }

  const std::size_t nameWidth = WidestName(a.factorNames);
  std::string line(nameWidth, ' ');
  for (std::size_t fb = 0; fb < b.FactorCount(); ++fb) {
    line.append(kColumnGap).append(PadLeft(b.factorNames[fb], widths[fb]));
  }
  WriteLine(line, out);
  for (std::size_t fa = 0; fa < a.FactorCount(); ++fa) {
    line.assign(PadRight(a.factorNames[fa], nameWidth));  // keeps the room of the line before
    for (std::size_t fb = 0; fb < b.FactorCount(); ++fb) {
      const std::string text = CongruenceText(comparison.Congruence(fa, fb));
      const auto [before, after] = AroundPoint(text);
      const PointWidths& point = points[fb];
      // With a name 6 wide and widest parts of 2 before and 3 after, a text with 1 before and 2
      // after gets 6 - 3 - 1 = 2 spaces in front and 3 - 2 = 1 behind, filling 6 in all. The first
      // count can't fall below zero, since the width is at least both widest parts together.
      line.append(kColumnGap)
          .append(widths[fb] - point.after - before, ' ')
          .append(text)
          .append(point.after - after, ' ');
    }
    WriteLine(line, out);
  }
}

// One row for each matched pair, with the factors left without a partner listed under the table.
// The optional columns stand at the end in a fixed order, chance rc, chance s, then p permuted;
// headings, numeric flags and cells have to be extended in that same order, as they are matched by
// position.
void WriteMatchedPairs(const Comparison& comparison, bool rotated, OutputBuffer& out,
                       const solutions::PermutationTest* permuted = nullptr) {
  const LoadingMatrix& a = comparison.A();
  const LoadingMatrix& b = comparison.B();
  const solutions::Matching& matching = comparison.Matched();
  const bool chance = comparison.Settings().permutations > 0;
  if (rotated) {
    out << "\nPairs in the same order (factor k of A with factor k of rotated B)\n\n";
  } else if (comparison.Settings().pairing == solutions::Pairing::SameOrder) {
    out << "\nPairs in the same order (factor k of A with factor k of B)\n\n";
  } else {
    out << "\nMatched pairs (largest sum of |rc|; B's factor reflected where its rc was negative)\n\n";
  }
  std::vector<std::string> headings = {"A", "B", "reflected", "rc", "chi-square", "p <=", "p exact", "s", "verdict"};
  std::vector<bool> numeric = {false, false, false, true, true, true, true, true, false};
  if (chance) {
    headings.insert(headings.end(), {"chance rc", "chance s"});
    numeric.insert(numeric.end(), {true, true});
  }
  if (permuted) {
    headings.emplace_back("p permuted");
    numeric.push_back(true);
  }
  AlignedTable table(std::move(headings), std::move(numeric));
  for (const solutions::MatchedPair& pair : matching.pairs) {
    // An empty fit means no chi-square was computed, and then the chi-square and both its p values
    // turn to dashes together, while rc, s and the verdict are still shown.
    const auto& fit = pair.indices.fit;
    std::vector<std::string> row = {
        a.factorNames[pair.a],
        b.factorNames[pair.b],
        pair.ShownReflected() ? "yes" : "no",
        CongruenceText(pair.indices.rc),
        fit ? ChiSquareText(fit->chiSquare) : std::string(kNotComputed),
        fit ? std::string(fit->pText) : std::string(kNotComputed),
        fit ? ThreeDigits(fit->pExact) : std::string(kNotComputed),
        SalienceText(pair.indices.s),
        std::string(solutions::VerdictText(pair.verdict))};
    // The headings went by the setting and this goes by the pair, so chance has to be filled for
    // each pair when permutations is above 0 and for none otherwise, or the row has too few or too
    // many cells.
    if (pair.chance) {
      row.insert(row.end(), {ThreeDigits(pair.chance->rc), ThreeDigits(pair.chance->s)});
    }
    // factorP is indexed by A's factor, not by the pair's place in the list, so the value stays
    // right in whatever order the pairs come.
    if (permuted) row.push_back(ThreeDigits(permuted->factorP[pair.a]));
    table.Add(std::move(row));
  }
  table.Write(out);

  const auto writeUnmatched = [&](const char* which, const std::vector<std::size_t>& factors,
                                  const std::vector<std::string>& names) {
    if (factors.empty()) return;
    out << "\nNot matched in " << which << ":";
    for (std::size_t f : factors) out << ' ' << names[f];
    out << '\n';
  };
  writeUnmatched("A", matching.unmatchedA, a.factorNames);
  writeUnmatched("B", matching.unmatchedB, b.factorNames);
}

// A heading, then a line per label and value, the values lined up after the longest label.
void WriteLabelledLines(std::string_view heading, std::span<const std::pair<std::string_view, std::string>> lines,
                        OutputBuffer& out) {
  std::size_t width = 0;
  for (const auto& [label, value] : lines) width = std::max(width, DisplayWidth(label));
  out << '\n' << heading << "\n\n";
  for (const auto& [label, value] : lines) {
    std::string line = PadRight(label, width);
    line.append(kColumnGap).append(value);
    WriteLine(line, out);
  }
}

// After the orthogonal rotation, the factor of B that weighs most in each rotated one (the
// oblique rotation's origins are told with its convergence); then the whole solutions'
// congruence, the root mean square difference and the rotated loadings beyond -1 to 1, then
// the congruence of each variable.
void WriteAgreement(const RotatedComparison& rotated, bool orthogonal, OutputBuffer& out) {
  const solutions::SolutionAgreement& agreement = rotated.agreement;
  // The lines that may be left out stand first and last, so that what is shown is one unbroken run
  // of the array. All five texts are made even when an end is cut off.
  const std::pair<std::string_view, std::string> lines[] = {
      {"rotated factors, nearest B's", presentation::FactorOriginsText(rotated)},
      {"congruence of the whole solutions",
       agreement.wholeCongruence ? CongruenceText(*agreement.wholeCongruence) : std::string(kNotComputed)},
      {"root mean square difference", presentation::RmsrText(agreement.rootMeanSquareDifference)},
      {"rotated loadings beyond -1 to 1", presentation::BeyondOneFigure(rotated.beyondOne)},
      {"p permuted (whole congruence)", rotated.permutationTest && !std::isnan(rotated.permutationTest->wholeP)
                                            ? ThreeDigits(rotated.permutationTest->wholeP)
                                            : std::string(kNotComputed)},
  };
  // Oblique without a permutation test takes first 1 and last 4, so subspan(1, 3) shows the whole
  // congruence, the root mean square difference and the loadings beyond 1; orthogonal with a test
  // takes 0 and 5, all five lines. A line added to the array means changing these numbers.
  const std::size_t first = orthogonal ? 0 : 1;
  const std::size_t last = rotated.permutationTest ? 5 : 4;  // one past
  const std::span<const std::pair<std::string_view, std::string>> shown = std::span(lines).subspan(first, last - first);
  WriteLabelledLines("Agreement of A and rotated B", shown, out);
  out << "\nCongruence of each variable (its loadings in A against its loadings in rotated B)\n\n";
  AlignedTable variables({"variable", "congruence"}, {false, true});
  const std::vector<std::string> labels = rotated.VariableLabels();
  for (std::size_t v = 0; v < labels.size(); ++v) {
    const std::optional<double>& congruence = agreement.variableCongruence[v];
    variables.Add({labels[v], congruence ? CongruenceText(*congruence) : std::string(kNotComputed)});
  }
  variables.Write(out);
}

// The note on the verdict is fixed; the others depend on the condition that put their figures into
// the report or kept them out. The two texts on the rotation exclude each other, and neither is
// written when rotated is null and no oblique target rotation was set.
void WriteNotes(const Comparison& comparison, const RotatedComparison* rotated, const TextReportHints& hints,
                OutputBuffer& out, const solutions::CorrelationFigures* oblique = nullptr) {
  const solutions::CompareSettings& settings = comparison.Settings();
  out << "\nverdict: rc of .95 or more \"equal\", .85 to .94 \"fair similarity\" "
         "(Lorenzo-Seva & ten Berge, 2006); below .85 \"not similar\"\n";
  if (oblique && oblique->settings.rotation == solutions::RotationMethod::ObliqueTarget) {
    out << "rotation: B's pattern times the lower Cholesky factor of its Phi (uncorrelated factors), rotated "
           "obliquely toward A's pattern by the gradient projection algorithm (Bernaards & Jennrich, 2005) "
           "with the target criterion, least squares over A's specified loadings (Browne, 1972, 2001), "
           "keeping the lowest criterion of several starts; Paunonen (1997) showed congruence after an orthogonal rotation "
           "toward a target to run high even for random data, and an oblique rotation has more freedom "
           "still\n";
  } else if (rotated) {
    out << "rotation: B times the orthogonal matrix (a reflection allowed) that brings it closest to A in "
           "least squares (Schönemann, 1966); after it, congruence with A can be high even for random "
           "data (Paunonen, 1997)\n";
    if (rotated->beyondOne.count > 0) {
      out << "rotated loadings beyond -1 to 1 enter the indices as they are; in the chi-square a loading "
             "above .999999 counts as .99, one of -1 or below as -.99\n";
    }
    const auto& variables = rotated->agreement.variableCongruence;
    if (std::find(variables.begin(), variables.end(), std::nullopt) != variables.end()) {
      out << "congruence of a variable: - where its loadings are all 0 in A or in rotated B\n";
    }
  }
  if (!comparison.ChiSquareComputed()) {
    out << "chi-square: not computed; both sample sizes must exceed 4";
    if (!hints.sampleSizes.empty()) out << " (" << hints.sampleSizes << ')';
    out << '\n';
  }
  // With K = 999 and b = 49 the share is 50 / 1000 = .05; the added 1 keeps the smallest possible
  // p at 1 / 1000, so it is never 0.
  if (settings.permutations > 0) {
    out << "chance rc, chance s: (b + 1) / (K + 1), where b of K = " << std::to_string(settings.permutations)
        << " random orders of B's loadings over the variables reach the observed value (seed "
        << std::to_string(settings.seed) << ")\n";
  }
  if (rotated && rotated->permutationTest) {
    out << "p permuted: (b + 1) / (K + 1), where b of K = " << std::to_string(rotated->permutationTest->permutations)
        << " random orders of B's rows, each rotated toward A, reach the observed congruence, as McCrae, "
           "Zonderman, Costa, Bond and Paunonen (1996) judged congruence after rotation\n";
  }
}

void WriteCorrelations(std::string_view title, const solutions::FactorCorrelations& phi, OutputBuffer& out) {
  // Symmetric: the same by rows as by columns.
  WriteMatrix(title, phi.factorNames, phi.factorNames, phi.values, out);
}

// How B's factors were put in A's order before the oblique rotation, and how it ended.
void WriteConvergence(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out) {
  // Needs both convergence and Rotated() to be there, as neither is tested here. The caller goes
  // by convergence alone, so a comparison that has it must also carry a rotated solution.
  const solutions::TargetConvergence& convergence = *oblique.convergence;
  const std::string limit = " (limit " + std::to_string(convergence.maxIterations) + ")";
  const std::string gradient =
      ThreeDigits(convergence.gradientNorm) +
      (convergence.converged ? " (converged: below " + ShortestText(convergence.tolerance) + ")"
                             : " (NOT converged: above " + ShortestText(convergence.tolerance) +
                                   "; the figures are those of the last step)");
  // How many starts ended at the same lowest criterion helps to judge whether it is a chance local
  // minimum; the next best value and the starts that did not converge are added only when there
  // are some.
  std::string reaching = std::to_string(convergence.startsReachingBest) + " of " +
                         std::to_string(convergence.starts) + " (within " + std::string(presentation::kSameCriterionText) + ")";
  if (convergence.nextBestCriterion) reaching += "; next best " + SignificantText(*convergence.nextBestCriterion, 6);
  if (convergence.startsNotConverged > 0) {
    reaching += "; " + std::to_string(convergence.startsNotConverged) + " not converged";
  }
  const std::pair<std::string_view, std::string> lines[] = {
      {presentation::kMatchedBeforeRotation, presentation::FactorOriginsText(*oblique.Rotated())},
      {"starts", std::to_string(convergence.starts) + ": " + presentation::TargetStartsWhence(convergence)},
      {"reaching the lowest criterion", reaching},
      {"iterations", std::to_string(convergence.iterations) + " by the best start" + limit},
      {"criterion", SignificantText(convergence.criterion, 6) + " (sum of squared differences from A)"},
      {"gradient norm", gradient},
  };
  WriteLabelledLines("Oblique rotation toward A", lines, out);
}

// Each of these matrices may be absent and is then skipped without a word; for the Phi of A or B
// the heading has already said "none given".
void WriteCorrelationSections(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out) {
  const bool rotated = oblique.Rotated() != nullptr;
  if (oblique.phiA) WriteCorrelations("Factor correlations of A (Phi)", *oblique.phiA, out);
  if (oblique.phiB) WriteCorrelations("Factor correlations of B (Phi)", *oblique.phiB, out);
  // Reflected factors change signs here as well: reflecting one of two factors turns their
  // correlation of .30 into -.30, while reflecting both leaves it at .30.
  if (oblique.phiBCompared) {
    WriteCorrelations(rotated ? "Factor correlations of rotated B"
                              : "Factor correlations of B's matched factors, in the order of A's (reflected "
                                "ones with their signs changed)",
                      *oblique.phiBCompared, out);
  }
  if (oblique.convergence) WriteConvergence(oblique, out);
}

}  // namespace

// Both short overloads only fill in the argument they don't take, so a change to the report
// belongs in the one with four.
void WriteTextReport(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out, const TextReportHints& hints) {
  WriteTextReport(oblique, out, hints, nullptr);
}

void WriteTextReport(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out,
                     const solutions::Bootstrap* bootstrap) {
  WriteTextReport(oblique, out, {}, bootstrap);
}

// Takes any two-solution comparison, whatever the parameter's name suggests. One that isn't
// oblique goes to the overload for the type held in made; the sections on factor correlations and
// convergence are written on the oblique path only.
void WriteTextReport(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out, const TextReportHints& hints,
                     const solutions::Bootstrap* bootstrap) {
  if (!oblique.Oblique()) {
    // The generic lambda lets the compiler choose the overload for each type that made can hold,
    // so a new alternative needs a report of its own.
    std::visit([&out, &hints](const auto& made) { WriteTextReport(made, out, hints); }, oblique.made);
    if (bootstrap) WriteBootstrapText(*bootstrap, out);
    return;
  }
  const Comparison& comparison = oblique.Compared();
  const RotatedComparison* rotated = oblique.Rotated();
  WriteHeading(comparison, rotated != nullptr, out, &oblique);
  WriteCongruenceMatrix(comparison, rotated != nullptr, out);
  WriteMatchedPairs(comparison, rotated != nullptr, out, oblique.PermutationTested());
  if (rotated) WriteAgreement(*rotated, oblique.settings.rotation == solutions::RotationMethod::Procrustes, out);
  WriteCorrelationSections(oblique, out);
  WriteNotes(comparison, rotated, hints, out, &oblique);
  if (bootstrap) WriteBootstrapText(*bootstrap, out);
}

// Without a rotation there is no agreement section and no column of permuted p.
void WriteTextReport(const Comparison& comparison, OutputBuffer& out, const TextReportHints& hints) {
  WriteHeading(comparison, /*rotated=*/false, out);
  WriteCongruenceMatrix(comparison, /*rotated=*/false, out);
  WriteMatchedPairs(comparison, /*rotated=*/false, out);
  WriteNotes(comparison, nullptr, hints, out);
}

// The comparison held inside is the one against rotated B, so the same helpers serve; the flag
// changes their wording.
void WriteTextReport(const RotatedComparison& rotated, OutputBuffer& out, const TextReportHints& hints) {
  const Comparison& comparison = rotated.comparison;
  WriteHeading(comparison, /*rotated=*/true, out);
  WriteCongruenceMatrix(comparison, /*rotated=*/true, out);
  WriteMatchedPairs(comparison, /*rotated=*/true, out, rotated.PermutationTested());
  WriteAgreement(rotated, /*orthogonal=*/true, out);
  WriteNotes(comparison, &rotated, hints, out);
}

}  // namespace tandelo::reports
