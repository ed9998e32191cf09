/*
 * Builds the printed table of a comparison of two solutions: for each matched pair a column of A's
 * loadings beside one of B's, below them rows of indices, and a note that explains what is shown.
 * ComparisonTable first gathers the pairs into one list of PairColumns, and headings, loadings and
 * figures are all made by walking it, so they keep the same order. PairRow and WholeRow let a
 * figure span several columns, so that their rows are as wide as the loadings above. Bootstrap,
 * permutation test and rotation are optional, and each adds its rows and sentences only when
 * present.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/salience.h"
#include "presentation/comparison_texts.h"
#include "reports/apa_numbers.h"
#include "reports/interval_notes.h"
#include "reports/paper_tables.h"
#include "reports/table_notes.h"

namespace tandelo::reports {

namespace {

using solutions::Comparison;
using solutions::MatchedPair;
using solutions::TwoSolutionComparison;

// A matched pair's columns: A's factor and B's as compared (reflected where the pair is).
struct PairColumns {
  // A reference into the comparison, as the pointer below is one into the bootstrap. Neither is
  // owned, so both objects must outlive the list.
  const MatchedPair& pair;
  const solutions::Interval* interval;  // of its rc, by the bootstrap; null without one
};

std::string PairHeading(const Comparison& compared, const MatchedPair& pair) {
  const std::string& a = compared.A().factorNames[pair.a];
  const std::string& b = compared.B().factorNames[pair.b];
  return a == b ? a : a + " \u2013 " + b;
}

TableCell LoadingCell(double value, double cutoff, int decimals) {
  // Judged on the value before rounding, so two loadings that print alike can differ in salience.
  // A value that is not finite is never salient and prints as a dash.
  const bool salient = std::isfinite(value) && SalienceOf(value, cutoff) != Salience::Hyperplane;
  return FigureCell(ApaFigure(value, decimals, Reach::UpToOne), salient);
}

// A row below the loadings: its label, then one figure for each pair, across its two columns.
template <typename Figure>
TableRow PairRow(RichText label, const std::vector<PairColumns>& pairs, Figure figure) {
  TableRow row = {StubCell(std::move(label))};
  for (const PairColumns& columns : pairs) row.push_back(FigureCell(figure(columns), false, 2));
  return row;
}

RichText ChanceLabel(std::string_view symbol) {
  RichText label = Words("Chance share of ");
  Append(label, symbol, true);
  return label;
}

// A row of one figure about the whole solutions, across every pair's columns.
TableRow WholeRow(RichText label, std::size_t pairs, std::string figure) {
  return {StubCell(std::move(label)), FigureCell(std::move(figure), false, 2 * pairs)};
}

void NoteSample(RichText& note, std::string_view letter, const std::string& source, std::int64_t subjects) {
  Append(note, std::string(letter) + " = " + presentation::ShownSource(source));
  // A size of zero or less counts as not given, and n is left out.
  if (subjects > 0) {
    Append(note, " (");
    Append(note, "n", true);
    Append(note, " = " + ApaCount(subjects) + ")");
  }
}

// B's replicates toward A: those that give the intervals of the comparison's own rc.
const solutions::GroupBootstrap* DrawnB(const solutions::Bootstrap* bootstrap) {
  // With two groups the second is B, drawn toward A. For any other number of groups the result is
  // null, and the table is made as if there were no bootstrap.
  return bootstrap && bootstrap->groups.size() == 2 ? &bootstrap->groups[1] : nullptr;
}

RichText ComparisonNote(const TwoSolutionComparison& made, const std::vector<PairColumns>& pairs,
                        const solutions::Bootstrap* bootstrap, int decimals) {
  const Comparison& compared = made.Compared();
  const solutions::CompareSettings& settings = compared.Settings();
  // The sentences written here end in a blank, so that the next can follow whether or not optional
  // ones come between; TrimEnd takes away the last one.
  RichText note;
  NoteSample(note, "A", compared.A().source, settings.sizes.subjects1);
  Append(note, "; ");
  NoteSample(note, "B", compared.B().source, settings.sizes.subjects2);
  Append(note, ". ");
  Append(note, std::to_string(compared.A().variableCount) + " variables, matched by " +
                   (compared.VariablesMatchedBy() == solutions::VariableMatch::ByName ? "name" : "position"));
  const std::size_t leftOut = compared.VariablesOnlyInA().size() + compared.VariablesOnlyInB().size();
  if (leftOut > 0) Append(note, "; " + std::to_string(leftOut) + " named by one solution only left out");
  Append(note, ". ");
  if (made.settings.matrix == solutions::ComparedMatrix::Structure) {
    Append(note, "Structure coefficients (pattern loadings times the factor correlations) compared and shown. ");
  }
  switch (made.settings.rotation) {
    case solutions::RotationMethod::None: {
      Append(note, "Factors matched one to one by the largest sum of |");
      Append(note, "rc", true);
      Append(note, "|");
      std::string reflected;
      // Only the reflected factors of B are named, with commas between: for F1 and F3 the note
      // says "B's F1, F3 reflected".
      for (const PairColumns& columns : pairs) {
        if (columns.pair.reflected) reflected += (reflected.empty() ? "" : ", ") + compared.B().factorNames[columns.pair.b];
      }
      if (!reflected.empty()) Append(note, "; B's " + reflected + " reflected (loadings times \u22121)");
      Append(note, ". ");
      break;
    }
    case solutions::RotationMethod::Procrustes:
      NoteProcrustes(note, "B", "A");
      break;
    case solutions::RotationMethod::ObliqueTarget:
      Append(note, "B rotated obliquely toward A's pattern (Browne, 1972)");
      // Without convergence figures nothing is said; the warning needs a result that reports
      // failure.
      if (made.convergence && !made.convergence->converged) Append(note, "; the rotation did not converge");
      Append(note, ". ");
      break;
  }
  // ApaFigure prints this same dash for a loading that is not finite, so the sentence tells the
  // reader what it means in A's columns.
  if (made.unspecifiedInA > 0) Append(note, std::string(kNoFigure) + " = loading left unspecified in A. ");
  const std::string unmatched = presentation::UnmatchedLine(compared);
  if (!unmatched.empty()) Append(note, unmatched + " ");
  NoteSalient(note, settings.cutoff, decimals);
  NoteIndices(note, compared.ChiSquareComputed(), true);
  // The test comes first: where it was made, its p values take the place of the chance shares,
  // here as in the table's rows.
  if (const solutions::PermutationTest* test = made.PermutationTested()) {
    NotePermutations(note, test->permutations, "B's rows", "A");
  } else if (settings.permutations > 0) {
    Append(note, "Chance share = ");
    NoteShareOfOrders(note, settings.permutations);
    Append(note, " random orders of B's loadings reach the observed figure; it is no significance test (Korth & "
                 "Tucker, 1975). ");
  }
  if (const solutions::GroupBootstrap* drawn = DrawnB(bootstrap)) {
    NoteBootstrap(note, *bootstrap, "B", "A");
    const ReplicatesOf replicates[] = {{"B", drawn}};
    NoteFailedReplicates(note, replicates);
  }
  TrimEnd(note);
  return note;
}

std::string ComparisonTitle(const TwoSolutionComparison& made) {
  switch (made.settings.rotation) {
    case solutions::RotationMethod::None: break;
    case solutions::RotationMethod::Procrustes:
      return "Loadings of Solution A and of Solution B Rotated Toward A, and the Congruence of Their Factors";
    case solutions::RotationMethod::ObliqueTarget:
      return "Loadings of Solution A and of Solution B Rotated Obliquely Toward A, and the Congruence of Their "
             "Factors";
  }
  return "Loadings of Solutions A and B, and the Congruence of Their Matched Factors";
}

}  // namespace

PaperTable ComparisonTable(const TwoSolutionComparison& made, const TableStyle& style,
                           const solutions::Bootstrap* bootstrap) {
  const Comparison& compared = made.Compared();
  const solutions::CompareSettings& settings = compared.Settings();
  const int decimals = style.decimals;
  const solutions::GroupBootstrap* drawn = DrawnB(bootstrap);
  std::vector<PairColumns> pairs;
  for (const MatchedPair& pair : compared.Matched().pairs) {
    // A is the target of these replicates, so the index of A's factor finds the interval of the
    // pair.
    pairs.push_back({pair, drawn ? &drawn->factors.at(pair.a).rc : nullptr});
  }

  PaperTable table{.number = style.firstNumber, .title = ComparisonTitle(made)};
  // The two header rows must be equally wide: one cell over the labels, then for each pair one
  // spanning cell above its A and B. Three pairs make 1 + 3 × 2 = 7 columns in both.
  TableRow spanners = {HeadingCell("")};
  TableRow headings = {HeadingCell("Variable")};
  headings.front().align = CellAlign::Left;
  for (const PairColumns& columns : pairs) {
    spanners.push_back(HeadingCell(PairHeading(compared, columns.pair), false, 2));
    headings.push_back(HeadingCell("A"));
    headings.push_back(HeadingCell("B"));
  }
  table.header = {std::move(spanners), std::move(headings)};

  const std::vector<std::string> variables = compared.VariableLabels();
  for (std::size_t v = 0; v < variables.size(); ++v) {
    TableRow row = {StubCell(variables[v])};
    for (const PairColumns& columns : pairs) {
      // In a reflected pair a loading of -0.62 in B prints as .62. Only the cell changes; the
      // comparison keeps its own sign.
      const double sign = columns.pair.reflected ? -1.0 : 1.0;
      row.push_back(LoadingCell(compared.A().Loading(v, columns.pair.a), settings.cutoff, decimals));
      row.push_back(LoadingCell(sign * compared.B().Loading(v, columns.pair.b), settings.cutoff, decimals));
    }
    table.body.push_back(std::move(row));
  }

  // The return type is spelled out as a reference, since a lambda without it would return a copy
  // of the indices at each call.
  const auto indices = [](const PairColumns& columns) -> const PairIndices& { return columns.pair.indices; };
  table.body.push_back(PairRow(Symbol("rc"), pairs, [&](const PairColumns& c) {
    return ApaFigure(indices(c).rc, decimals, Reach::UpToOne);
  }));
  if (compared.ChiSquareComputed()) {
    table.body.push_back(PairRow(Words("\u03C7\u00B2(1)"), pairs, [&](const PairColumns& c) {
      // A chi-square can exceed 1, hence Beyond: 0.55 keeps its leading zero. A pair without a fit
      // shows a dash, so that the row keeps its width.
      return indices(c).fit ? ApaFigure(indices(c).fit->chiSquare, decimals, Reach::Beyond) : std::string(kNoFigure);
    }));
    table.body.push_back(PairRow(Symbol("p"), pairs, [&](const PairColumns& c) {
      return indices(c).fit ? ApaP(indices(c).fit->pExact, decimals) : std::string(kNoFigure);
    }));
  }
  table.body.push_back(PairRow(Symbol("s"), pairs, [&](const PairColumns& c) {
    return ApaFigure(indices(c).s, decimals, Reach::UpToOne);
  }));
  table.body.push_back(PairRow(Words("Verdict"), pairs, [](const PairColumns& c) {
    return std::string(VerdictWord(c.pair.verdict));
  }));
  const solutions::PermutationTest* test = made.PermutationTested();
  // One pair with a chance share is enough to bring in both rows; a pair that lacks one shows a
  // dash there.
  const bool chance = std::any_of(pairs.begin(), pairs.end(), [](const PairColumns& c) { return c.pair.chance.has_value(); });
  if (chance && !test) {
    table.body.push_back(PairRow(ChanceLabel("rc"), pairs, [&](const PairColumns& c) {
      // Written by ApaP, so that a share of 0.0004 reads "< .001" and not .00.
      return c.pair.chance ? ApaP(c.pair.chance->rc, decimals) : std::string(kNoFigure);
    }));
    table.body.push_back(PairRow(ChanceLabel("s"), pairs, [&](const PairColumns& c) {
      return c.pair.chance ? ApaP(c.pair.chance->s, decimals) : std::string(kNoFigure);
    }));
  }
  if (test) {
    table.body.push_back(PairRow(Symbol("p", " (permuted)"), pairs, [&](const PairColumns& c) {
      // The p values are held by A's factors, so the index is pair.a and not the pair's place in
      // the list.
      return ApaP(test->factorP[c.pair.a], decimals);
    }));
  }
  // drawn is set only when bootstrap is, and the intervals were filled in under the same
  // condition, so both pointers can be followed here without another test.
  if (drawn) {
    table.body.push_back(PairRow(IntervalLabel(bootstrap->settings.level), pairs, [&](const PairColumns& c) {
      return ApaInterval(c.interval->low, c.interval->high, decimals);
    }));
  }
  // These figures describe the solutions as wholes after a rotation and belong to no single pair,
  // so each spans the columns of all pairs.
  if (const solutions::RotatedComparison* rotated = made.Rotated()) {
    const solutions::SolutionAgreement& agreement = rotated->agreement;
    table.body.push_back(WholeRow(Words("Whole congruence"), pairs.size(),
                                  agreement.wholeCongruence
                                      ? ApaFigure(*agreement.wholeCongruence, decimals, Reach::UpToOne)
                                      : std::string(kNoFigure)));
    if (test) table.body.push_back(WholeRow(Symbol("p", " (permuted), whole"), pairs.size(), ApaP(test->wholeP, decimals)));
    table.body.push_back(
        WholeRow(Words("RMSR"), pairs.size(), ApaFigure(agreement.rootMeanSquareDifference, decimals, Reach::UpToOne)));
  }
  table.note = ComparisonNote(made, pairs, bootstrap, decimals);
  return table;
}

}  // namespace tandelo::reports
