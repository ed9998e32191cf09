/*
 * Builds the sentences of a table's note by appending runs to a text the caller holds. Append
 * joins neighbours of the same style, so a sentence can be pieced together freely and only a
 * change of italics starts a new run. Full sentences end in a blank so that another can follow
 * directly; NoteShareOfOrders leaves its sentence open for its caller to finish.
 */
#include "reports/table_notes.h"

#include <algorithm>

#include "engine/number_text.h"
#include "reports/apa_numbers.h"

namespace tandelo::reports {

// The digits after the point in the shortest text set the least number of decimals: with
// `decimals` 2, 0.325 has three and keeps them, while 0.3 has one and is written with two.
std::string NoteFigure(double value, int decimals) {
  const std::string shortest = GeneralText(value);
  const std::size_t point = shortest.find('.');
  const int given = point == std::string::npos ? 0 : static_cast<int>(shortest.size() - point - 1);
  return ApaFigure(value, std::max(decimals, given), Reach::UpToOne);
}

std::string_view VerdictWord(solutions::Verdict verdict) {
  // Only this verdict is shortened. NoteIndices explains the word "fair" to the reader, so the two
  // must change together.
  return verdict == solutions::Verdict::FairSimilarity ? "fair" : solutions::VerdictText(verdict);
}

void NoteSalient(RichText& note, double cutoff, int decimals, std::string_view what) {
  Append(note, "Loadings of " + NoteFigure(cutoff, decimals) + " or more in size" +
                   (what.empty() ? std::string() : " (" + std::string(what) + ")") + " are in bold. ");
}

// Each optional clause brings its own leading "; ", and the full stop comes after both, so the
// sentence reads right with either, both or neither.
void NoteIndices(RichText& note, bool chiSquare, bool s) {
  Append(note, "rc", true);
  Append(note, " = coefficient of congruence (Tucker, 1951)");
  if (chiSquare) {
    Append(note, "; ");
    Append(note, "\u03C7\u00B2");
    Append(note, "(1) = chi-square of the differences of the loadings' Fisher ");
    Append(note, "z", true);
    Append(note, " transforms (Fisher, 1921), with its ");
    Append(note, "p", true);
  }
  if (s) {
    Append(note, "; ");
    Append(note, "s", true);
    Append(note, " = salient variable similarity index (Cattell & Baggaley, 1960)");
  }
  Append(note, ". The verdict reads an ");
  Append(note, "rc", true);
  Append(note, " of .95 or more as equal and one of .85 to .94 as fair similarity (\u201Cfair\u201D; Lorenzo-Seva & ten Berge, "
               "2006); "
               "below .85 neither band is reached. ");
}

void NoteProcrustes(RichText& note, std::string_view rotated, std::string_view target) {
  Append(note, std::string(rotated) + " rotated toward " + std::string(target) +
                   " by the orthogonal Procrustes rotation (Sch\u00F6nemann, 1966); after a rotation toward a "
                   "target, congruence can be high even for random data (Paunonen, 1997). ");
}

// With K = 999 and b = 4 the share is 5 / 1000 = .005; the added 1 keeps it above zero even when b
// is 0.
void NoteShareOfOrders(RichText& note, std::uint64_t permutations) {
  Append(note, "(");
  Append(note, "b", true);
  Append(note, " + 1) / (");
  Append(note, "K", true);
  Append(note, " + 1), where ");
  Append(note, "b", true);
  Append(note, " of ");
  Append(note, "K", true);
  Append(note, " = " + ApaCount(static_cast<std::int64_t>(permutations)));
}

void NotePermutations(RichText& note, std::uint64_t permutations, std::string_view rows, std::string_view target) {
  Append(note, "p", true);
  Append(note, " (permuted) = ");
  NoteShareOfOrders(note, permutations);
  // The leading blank is needed because the share ends right on the digits of K.
  Append(note, " random orders of " + std::string(rows) + ", each rotated toward " + std::string(target) +
                   ", reach the observed congruence (McCrae et al., 1996). ");
}

}  // namespace tandelo::reports
