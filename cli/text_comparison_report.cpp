/*
 * Lays out a finished factor comparison as plain text: a heading, the matrix of congruence
 * coefficients, the matched pairs and closing notes. The parts share no state but read the same
 * FactorComparison and append to one output buffer, so the order of the calls is the order on the
 * page. The congruence matrix sets its own column widths, while the matched pairs go through
 * AlignedTable, which needs all rows before it can write the first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "cli/comparison_reports.h"
#include "cli/report_text.h"
#include "engine/congruence.h"

namespace tandelo::cli {

namespace {

constexpr std::string_view kGap = "  ";
constexpr std::string_view kNotComputed = "-";
// The widest rc text: "+ .9985", "- 1.000".
constexpr std::size_t kRcWidth = 7;

// The result is at least `least`, which is also what an empty list of names gives. Widths are
// taken with DisplayWidth rather than size(), since a name's bytes can outnumber the places it
// fills on screen.
std::size_t WidestName(const std::vector<std::string>& names, std::size_t least) {
  std::size_t width = least;
  for (const std::string& name : names) width = std::max(width, DisplayWidth(name));
  return width;
}

// Rows of cells laid out in columns, each as wide as its widest cell.
class AlignedTable {
 public:
  void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

  // Goes over the rows twice: first to find each column's widest cell, then to pad and write. Rows
  // may differ in length; a short row simply ends early and leaves the later columns' widths
  // alone.
  void Write(OutputBuffer& out) const {
    std::vector<std::size_t> widths;
    for (const auto& row : rows_) {
      widths.resize(std::max(widths.size(), row.size()), 0);
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    for (const auto& row : rows_) {
      // The last cell is padded like the others, so the blanks at the end of the line are stripped
      // before it is written.
      std::string line;
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (c > 0) line += kGap;
        line += PadRight(row[c], widths[c]);
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out << line << '\n';
    }
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

void WriteHeading(const FactorComparison& comparison, OutputBuffer& out) {
  const LoadingMatrix& a = comparison.A();
  const LoadingMatrix& b = comparison.B();
  const CompareSettings& settings = comparison.Settings();
  out << "A: " << a.source << ", " << std::to_string(a.FactorCount()) << " factors\n"
      << "B: " << b.source << ", " << std::to_string(b.FactorCount()) << " factors\n"
      << std::to_string(a.variableCount) << " variables, matched by "
      << (comparison.VariablesMatchedBy() == VariableMatch::ByName ? "name" : "position")
      << "; salience cut-off " << NumberText(settings.cutoff);
  // One size given is enough to print both: 120 and 0 appear as "subjects 120 and 0".
  if (settings.sizes.subjects1 != 0 || settings.sizes.subjects2 != 0) {
    out << "; subjects " << std::to_string(settings.sizes.subjects1) << " and "
        << std::to_string(settings.sizes.subjects2);
  }
  out << "\n\n";
}

void WriteCongruenceMatrix(const FactorComparison& comparison, OutputBuffer& out) {
  const LoadingMatrix& a = comparison.A();
  const LoadingMatrix& b = comparison.B();
  out << "Coefficient of congruence rc (rows: factors of A, columns: factors of B)\n\n";
  const std::size_t nameWidth = WidestName(a.factorNames, 0);
  // Kept from the heading for the rows below, so that both use the same widths. A factor named
  // "F1" gets 7 places, enough for the widest rc; a name 10 places wide gets 10.
  std::vector<std::size_t> widths;
  std::string heading = std::string(nameWidth, ' ');
  for (const std::string& name : b.factorNames) {
    widths.push_back(std::max(kRcWidth, DisplayWidth(name)));
    heading += std::string(kGap) + PadLeft(name, widths.back());
  }
  out << heading << '\n';
  for (std::size_t fa = 0; fa < a.FactorCount(); ++fa) {
    out << PadRight(a.factorNames[fa], nameWidth);
    for (std::size_t fb = 0; fb < b.FactorCount(); ++fb) {
      out << kGap << PadLeft(CongruenceText(comparison.Congruence(fa, fb)), widths[fb]);
    }
    out << '\n';
  }
}

void WriteMatchedPairs(const FactorComparison& comparison, OutputBuffer& out) {
  const LoadingMatrix& a = comparison.A();
  const LoadingMatrix& b = comparison.B();
  const Matching& matching = comparison.Matched();
  const bool chance = comparison.Settings().permutations > 0;
  out << "\nMatched pairs (largest sum of |rc|; B's factor reflected where its rc was negative)\n\n";
  AlignedTable table;
  // The cells of each row below are in this order, and the two chance columns must stay last
  // because they are appended to both heading and row.
  std::vector<std::string> heading = {"A", "B", "reflected", "rc", "chi-square", "p <=", "p exact", "s", "verdict"};
  if (chance) heading.insert(heading.end(), {"chance rc", "chance s"});
  table.Add(heading);
  for (const MatchedPair& pair : matching.pairs) {
    const PairTexts texts = TextsOf(pair.indices);
    // Empty when no chi-square was computed for the pair. The three cells that depend on it then
    // show "-", while rc, s and the verdict are still given.
    const auto& chi = pair.indices.chiSquare;
    std::vector<std::string> row = {
        a.factorNames[pair.a],
        b.factorNames[pair.b],
        pair.reflected ? "yes" : "no",
        texts.rc,
        chi ? texts.chiSquare : std::string(kNotComputed),
        chi ? texts.p : std::string(kNotComputed),
        chi ? SignificantText(ChiSquareUpperTail(*chi), 3) : std::string(kNotComputed),
        texts.s,
        std::string(VerdictOf(pair.indices.rc))};
    // A pair without chance values yields a row of 9 cells under a heading of 11, which
    // AlignedTable accepts.
    if (pair.chance) row.insert(row.end(), {NumberText(pair.chance->rc), NumberText(pair.chance->s)});
    table.Add(std::move(row));
  }
  table.Write(out);

  // The factors are indices into the names of their own matrix, so the two arguments must come
  // from the same side. Nothing is printed for a side without unmatched factors.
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

void WriteNotes(const FactorComparison& comparison, OutputBuffer& out) {
  const CompareSettings& settings = comparison.Settings();
  out << "\nverdict: rc of .95 or more \"equal\", .85 to .95 \"fair similarity\" "
         "(Lorenzo-Seva & ten Berge, 2006); below .85 \"not similar\"\n";
  if (!comparison.ChiSquareComputed()) {
    out << "chi-square: not computed; both sample sizes must exceed 4 (--subjects1, --subjects2)\n";
  }
  if (settings.permutations > 0) {
    out << "chance rc, chance s: share of " << std::to_string(settings.permutations)
        << " random orders of B's loadings over the variables giving at least the observed value (seed "
        << std::to_string(settings.seed) << ")\n";
  }
}

}  // namespace

// The blank lines between the parts rest on this order: the heading ends with one, and the matched
// pairs and the notes each begin with one.
void WriteTextReport(const FactorComparison& comparison, OutputBuffer& out) {
  WriteHeading(comparison, out);
  WriteCongruenceMatrix(comparison, out);
  WriteMatchedPairs(comparison, out);
  WriteNotes(comparison, out);
}

}  // namespace tandelo::cli
