/*
 * Writes a factor comparison as one CSV table in which every row, whatever its kind, fills the
 * same fifteen columns. WriteCsvReport streams the header, then the pair, matched and unmatched
 * rows; WriteIndices supplies the same eight middle fields for the first two kinds. A column
 * without a value is left empty between its commas, so a change to kHeader must be carried into
 * each row's separators.
 */
#include <optional>
#include <string>

#include "cli/comparison_reports.h"
#include "cli/report_text.h"

namespace tandelo::cli {

namespace {

constexpr std::string_view kHeader =
    "table,a,b,reflected,rc,rc_text,chi_square,chi_text,p_text,p_exact,s,s_text,verdict,chance_rc,chance_s\n";

// From rc to s_text: eight fields, the numbers empty where there is none.
void WriteIndices(OutputBuffer& out, const PairIndices& indices) {
  const PairTexts texts = TextsOf(indices);
  const std::optional<double>& chi = indices.chiSquare;
  out << NumberText(indices.rc) << ',' << CsvField(texts.rc) << ',' << (chi ? NumberText(*chi) : "") << ','
      << CsvField(texts.chiSquare) << ',' << CsvField(texts.p) << ','
      << (chi ? NumberText(ChiSquareUpperTail(*chi)) : "") << ',' << NumberText(indices.s) << ','
      << CsvField(texts.s);
}

}  // namespace

void WriteCsvReport(const FactorComparison& comparison, OutputBuffer& out) {
  const auto namesA = QuotedNames(comparison.A().factorNames, CsvField);
  const auto namesB = QuotedNames(comparison.B().factorNames, CsvField);

  out << kHeader;
  comparison.ForEachPair([&](std::size_t fa, std::size_t fb, const PairIndices& indices) {
    // Fourteen separators make the fifteen columns: four up to rc (reflected stays empty), seven
    // inside WriteIndices, three after it for the verdict and chance columns.
    out << "pair," << namesA[fa] << ',' << namesB[fb] << ",,";
    WriteIndices(out, indices);
    out << ",,,\n";
  });
  for (const MatchedPair& pair : comparison.Matched().pairs) {
    out << "matched," << namesA[pair.a] << ',' << namesB[pair.b] << ',' << (pair.reflected ? "yes" : "no") << ',';
    WriteIndices(out, pair.indices);
    out << ',' << CsvField(VerdictOf(pair.indices.rc)) << ',';
    if (pair.chance) out << NumberText(pair.chance->rc) << ',' << NumberText(pair.chance->s);
    else out << ',';
    out << '\n';
  }
  for (std::size_t fa : comparison.Matched().unmatchedA) out << "unmatched," << namesA[fa] << ",,,,,,,,,,,,,\n";
  for (std::size_t fb : comparison.Matched().unmatchedB) out << "unmatched,," << namesB[fb] << ",,,,,,,,,,,,\n";
}

}  // namespace tandelo::cli
