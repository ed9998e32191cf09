#include <string>

#include "reports/comparison_reports.h"
#include "reports/report_text.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/salience.h"

namespace tandelo::reports {

namespace {

using solutions::Comparison;

constexpr std::string_view kHeader =
    "table,a,b,reflected,rc,rc_text,chi_square,chi_text,p_text,p_exact,s,s_text,verdict,chance_rc,chance_s\n";

// From rc to s_text: eight fields, the numbers empty where there is none. No index text
// holds a comma, a quote or a line break, so none needs quoting.
void WriteIndices(OutputBuffer& out, const PairIndices& indices) {
  out.Number(indices.rc);
  out << ',' << CongruenceText(indices.rc) << ',';
  if (indices.fit) {
    out.Number(indices.fit->chiSquare);
    out << ',' << ChiSquareText(indices.fit->chiSquare) << ',' << indices.fit->pText << ',';
    out.Number(indices.fit->pExact);
  } else {
    out << ",,,";
  }
  out << ',';
  out.Number(indices.s);
  out << ',' << SalienceText(indices.s);
}

}  // namespace

void WriteCsvReport(const Comparison& comparison, OutputBuffer& out) {
  const auto namesA = QuotedNames(comparison.A().factorNames, CsvField);
  const auto namesB = QuotedNames(comparison.B().factorNames, CsvField);

  out << kHeader;
  for (std::size_t fa = 0; fa < namesA.size(); ++fa) {
    const std::vector<PairIndices> row = comparison.PairsOf(fa);
    for (std::size_t fb = 0; fb < namesB.size(); ++fb) {
      out << "pair," << namesA[fa] << ',' << namesB[fb] << ",,";
      WriteIndices(out, row[fb]);
      out << ",,,\n";
    }
  }
  for (const solutions::MatchedPair& pair : comparison.Matched().pairs) {
    out << "matched," << namesA[pair.a] << ',' << namesB[pair.b] << ',' << (pair.reflected ? "yes" : "no") << ',';
    WriteIndices(out, pair.indices);
    out << ',' << solutions::VerdictText(pair.verdict) << ',';
    if (pair.chance) {
      out.Number(pair.chance->rc);
      out << ',';
      out.Number(pair.chance->s);
    } else {
      out << ',';
    }
    out << '\n';
  }
  for (std::size_t fa : comparison.Matched().unmatchedA) out << "unmatched," << namesA[fa] << ",,,,,,,,,,,,,\n";
  for (std::size_t fb : comparison.Matched().unmatchedB) out << "unmatched,," << namesB[fb] << ",,,,,,,,,,,,\n";
}

}  // namespace tandelo::reports
