#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reports/comparison_reports.h"
#include "reports/report_text.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/salience.h"

namespace tandelo::reports {

namespace {

using solutions::Comparison;

constexpr std::string_view kHeader =
    "table,a,b,reflected,rc,rc_text,chi_square,chi_text,p_text,p_exact,s,s_text,verdict,chance_rc,chance_s";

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

// The rows every comparison has, each ended by `rowEnd`: a line end, or the empty fields a
// longer header asks for and then the line end.
void WriteComparisonRows(const Comparison& comparison, std::string_view rowEnd, OutputBuffer& out) {
  const auto namesA = QuotedNames(comparison.A().factorNames, CsvField);
  const auto namesB = QuotedNames(comparison.B().factorNames, CsvField);

  for (std::size_t fa = 0; fa < namesA.size(); ++fa) {
    const std::vector<PairIndices> row = comparison.PairsOf(fa);
    for (std::size_t fb = 0; fb < namesB.size(); ++fb) {
      out << "pair," << namesA[fa] << ',' << namesB[fb] << ",,";
      WriteIndices(out, row[fb]);
      out << ",,," << rowEnd;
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
    out << rowEnd;
  }
  for (std::size_t fa : comparison.Matched().unmatchedA) out << "unmatched," << namesA[fa] << ",,,,,,,,,,,,," << rowEnd;
  for (std::size_t fb : comparison.Matched().unmatchedB) out << "unmatched,," << namesB[fb] << ",,,,,,,,,,,," << rowEnd;
  // Variables only one solution names: in a for A's, in b for B's.
  for (const std::string& name : comparison.VariablesOnlyInA()) out << "left_out," << CsvField(name) << ",,,,,,,,,,,,," << rowEnd;
  for (const std::string& name : comparison.VariablesOnlyInB()) out << "left_out,," << CsvField(name) << ",,,,,,,,,,,," << rowEnd;
}

// rc and rc_text of a congruence; both empty when it is undefined.
void WriteCongruence(const std::optional<double>& congruence, OutputBuffer& out) {
  if (congruence) {
    out.Number(*congruence);
    out << ',' << CongruenceText(*congruence);
  } else {
    out << ',';
  }
}

// The rows of a comparison after rotation, each ended by `rowEnd` after its beyond_one field.
void WriteRotatedRows(const solutions::RotatedComparison& rotated, std::string_view rowEnd, OutputBuffer& out) {
  const solutions::SolutionAgreement& agreement = rotated.agreement;
  WriteComparisonRows(rotated.comparison, ",," + std::string(rowEnd), out);
  // From table to rc_text, then the empty fields up to rmsr.
  constexpr std::string_view kToRmsr = ",,,,,,,,,";
  out << "solution,,,,";
  WriteCongruence(agreement.wholeCongruence, out);
  out << kToRmsr << ',';
  out.Number(agreement.rootMeanSquareDifference);
  out << ',' << std::to_string(rotated.beyondOne.count) << rowEnd;
  const std::vector<std::string> labels = rotated.VariableLabels();
  for (std::size_t v = 0; v < labels.size(); ++v) {
    out << "variable," << CsvField(labels[v]) << ",,,";
    WriteCongruence(agreement.variableCongruence[v], out);
    out << kToRmsr << ",," << rowEnd;
  }
}

// The columns an oblique comparison adds after the others.
constexpr std::string_view kObliqueColumns = "matrix,correlation,iterations,criterion,gradient_norm,converged";

// `count` empty fields, each with the comma before it.
std::string EmptyFields(std::size_t count) { return std::string(count, ','); }

// One row per cell of a matrix of factor correlations: table, a (row), b (column), and the
// correlation in its column; `beforeMatrix` empty fields lie between b and the matrix column.
void WriteCorrelationRows(std::string_view table, const solutions::FactorCorrelations& phi,
                          std::size_t beforeMatrix, OutputBuffer& out) {
  const auto names = QuotedNames(phi.factorNames, CsvField);
  for (std::size_t r = 0; r < phi.FactorCount(); ++r) {
    for (std::size_t c = 0; c < phi.FactorCount(); ++c) {
      out << table << ',' << names[r] << ',' << names[c] << EmptyFields(beforeMatrix + 2);
      out.Number(phi.At(r, c));
      out << EmptyFields(4) << '\n';
    }
  }
}

}  // namespace

void WriteCsvReport(const solutions::ObliqueComparison& oblique, OutputBuffer& out) {
  if (!oblique.Oblique()) {
    std::visit([&out](const auto& made) { WriteCsvReport(made, out); }, oblique.made);
    return;
  }
  const solutions::RotatedComparison* rotated = oblique.Rotated();
  const std::string matrix =
      oblique.settings.matrix == solutions::ComparedMatrix::Structure ? "structure" : "pattern";
  // The fields after the common ones: matrix, then five empty.
  const std::string rowEnd = "," + matrix + EmptyFields(5) + "\n";
  // Fields from reflected to chance_s, and rmsr and beyond_one after a rotation.
  const std::size_t beforeMatrix = 12 + (rotated ? 2 : 0);
  out << kHeader << (rotated ? ",rmsr,beyond_one," : ",") << kObliqueColumns << '\n';
  if (rotated) {
    WriteRotatedRows(*rotated, rowEnd, out);
  } else {
    WriteComparisonRows(oblique.Compared(), rowEnd, out);
  }
  if (oblique.phiA) WriteCorrelationRows("phi_a", *oblique.phiA, beforeMatrix, out);
  if (oblique.phiB) WriteCorrelationRows("phi_b", *oblique.phiB, beforeMatrix, out);
  if (oblique.phiBCompared) {
    WriteCorrelationRows(rotated ? "rotated_phi" : "phi_b_matched", *oblique.phiBCompared, beforeMatrix, out);
  }
  if (const auto& convergence = oblique.convergence) {
    out << "convergence,," << EmptyFields(beforeMatrix + 3) << std::to_string(convergence->iterations) << ',';
    out.Number(convergence->criterion);
    out << ',';
    out.Number(convergence->gradientNorm);
    out << ',' << (convergence->converged ? "yes" : "no") << '\n';
  }
}

void WriteCsvReport(const Comparison& comparison, OutputBuffer& out) {
  out << kHeader << '\n';
  WriteComparisonRows(comparison, "\n", out);
}

void WriteCsvReport(const solutions::RotatedComparison& rotated, OutputBuffer& out) {
  out << kHeader << ",rmsr,beyond_one\n";
  WriteRotatedRows(rotated, "\n", out);
}

void WriteLoadingMatrixCsv(const solutions::LoadingMatrix& matrix, OutputBuffer& out) {
  const bool named = matrix.HasVariableNames();
  for (std::size_t f = 0; f < matrix.FactorCount(); ++f) {
    if (f > 0 || named) out << ',';
    out << CsvField(matrix.factorNames[f]);
  }
  out << '\n';
  for (std::size_t v = 0; v < matrix.variableCount; ++v) {
    if (named) out << CsvField(matrix.variableNames[v]);
    for (std::size_t f = 0; f < matrix.FactorCount(); ++f) {
      if (f > 0 || named) out << ',';
      out.Number(matrix.Loading(v, f));
    }
    out << '\n';
  }
}

}  // namespace tandelo::reports
