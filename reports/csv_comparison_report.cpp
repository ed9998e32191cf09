#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "presentation/bootstrap_texts.h"
#include "reports/comparison_reports.h"
#include "reports/output_sink.h"
#include "reports/report_text.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/salience.h"

namespace tandelo::reports {

namespace {

using solutions::Comparison;

// The report's columns in order; a comparison after rotation has rmsr and beyond_one too,
// p_permutation after the chance test after rotation, and one of oblique solutions every
// column.
enum Column : std::size_t {
  kTable, kA, kB, kReflected, kRc, kRcText, kChiSquare, kChiText, kPText, kPExact, kS, kSText, kVerdict,
  kChanceRc, kChanceS, kRmsr, kBeyondOne, kPPermutation, kCorrelation, kIterations, kCriterion, kGradientNorm,
  kConverged, kStarts, kStartsReachingBest, kNextBestCriterion, kBootstrapGroup, kBootstrapTarget, kLevel, kLow,
  kHigh, kVerdictLow, kTargetLoading, kDifference, kFlagged, kCount,
};
constexpr std::string_view kColumnNames[] = {
    "table", "a", "b", "reflected", "rc", "rc_text", "chi_square", "chi_text", "p_text", "p_exact", "s", "s_text",
    "verdict", "chance_rc", "chance_s", "rmsr", "beyond_one", "p_permutation", "correlation", "iterations",
    "criterion", "gradient_norm", "converged", "starts", "starts_reaching_best", "next_best_criterion",
    "bootstrap_group", "bootstrap_target", "level", "low", "high", "verdict_low", "target_loading", "difference",
    "flagged", "count",
};
constexpr std::size_t kComparisonColumns = kRmsr;
constexpr std::size_t kRotatedColumns = kPPermutation;
constexpr std::size_t kPermutedColumns = kCorrelation;  // after the chance test after rotation
constexpr std::size_t kObliqueColumns = kBootstrapGroup;
constexpr std::size_t kBootstrapColumns = std::size(kColumnNames);  // with a bootstrap

// One line of the table, written cell by cell from left to right: a cell not written is
// left empty, so a line holds as many cells as the header whatever it fills.
class CsvLine {
 public:
  CsvLine(OutputBuffer& out, std::size_t columns) : out_(out), columns_(columns) {}
  CsvLine(const CsvLine&) = delete;
  CsvLine& operator=(const CsvLine&) = delete;

  // Where the cell of the column is written: past the cells before it.
  OutputBuffer& At(Column column) {
    Reach(column);
    return out_;
  }
  // The empty cells up to the last column, and the line's end.
  void End() {
    Reach(columns_ - 1);
    out_ << '\n';
  }

 private:
  // Columns are reached from left to right, never back.
  void Reach(std::size_t column) {
    if (column <= cell_) return;
    out_ << std::string_view(kSeparators.data(), column - cell_);
    cell_ = column;
  }

  // As many separators as the widest line has; written a run at a time.
  static constexpr auto kSeparators = [] {
    std::array<char, std::size(kColumnNames)> separators{};
    separators.fill(',');
    return separators;
  }();

  OutputBuffer& out_;
  std::size_t columns_;
  std::size_t cell_ = 0;  // the cell being written
};

void WriteHeader(std::size_t columns, OutputBuffer& out) {
  CsvLine line(out, columns);
  for (std::size_t c = 0; c < columns; ++c) line.At(static_cast<Column>(c)) << kColumnNames[c];
  line.End();
}

// From rc to s_text, the numbers empty where there is none. No index text holds a comma, a
// quote or a line break, so none needs quoting.
void WriteIndices(CsvLine& line, const PairIndices& indices) {
  line.At(kRc).Number(indices.rc);
  line.At(kRcText) << CongruenceText(indices.rc);
  if (indices.fit) {
    line.At(kChiSquare).Number(indices.fit->chiSquare);
    line.At(kChiText) << ChiSquareText(indices.fit->chiSquare);
    line.At(kPText) << indices.fit->pText;
    line.At(kPExact).Number(indices.fit->pExact);
  }
  line.At(kS).Number(indices.s);
  line.At(kSText) << SalienceText(indices.s);
}

// The rows every comparison has, each as wide as a header of `columns`; a matched pair's p
// of the chance test after rotation when there was one.
void WriteComparisonRows(const Comparison& comparison, std::size_t columns, OutputBuffer& out,
                         const solutions::PermutationTest* permuted = nullptr) {
  const auto namesA = QuotedNames(comparison.A().factorNames, CsvField);
  const auto namesB = QuotedNames(comparison.B().factorNames, CsvField);

  for (std::size_t fa = 0; fa < namesA.size(); ++fa) {
    const std::vector<PairIndices> row = comparison.PairsOf(fa);
    for (std::size_t fb = 0; fb < namesB.size(); ++fb) {
      CsvLine line(out, columns);
      line.At(kTable) << "pair";
      line.At(kA) << namesA[fa];
      line.At(kB) << namesB[fb];
      WriteIndices(line, row[fb]);
      line.End();
    }
  }
  for (const solutions::MatchedPair& pair : comparison.Matched().pairs) {
    CsvLine line(out, columns);
    line.At(kTable) << "matched";
    line.At(kA) << namesA[pair.a];
    line.At(kB) << namesB[pair.b];
    line.At(kReflected) << (pair.ShownReflected() ? "yes" : "no");
    WriteIndices(line, pair.indices);
    line.At(kVerdict) << solutions::VerdictText(pair.verdict);
    if (pair.chance) {
      line.At(kChanceRc).Number(pair.chance->rc);
      line.At(kChanceS).Number(pair.chance->s);
    }
    if (permuted) line.At(kPPermutation).Number(permuted->factorP[pair.a]);
    line.End();
  }
  for (std::size_t fa : comparison.Matched().unmatchedA) {
    CsvLine line(out, columns);
    line.At(kTable) << "unmatched";
    line.At(kA) << namesA[fa];
    line.End();
  }
  for (std::size_t fb : comparison.Matched().unmatchedB) {
    CsvLine line(out, columns);
    line.At(kTable) << "unmatched";
    line.At(kB) << namesB[fb];
    line.End();
  }
  // Variables only one solution names: in a for A's, in b for B's.
  for (const std::string& name : comparison.VariablesOnlyInA()) {
    CsvLine line(out, columns);
    line.At(kTable) << "left_out";
    line.At(kA) << CsvField(name);
    line.End();
  }
  for (const std::string& name : comparison.VariablesOnlyInB()) {
    CsvLine line(out, columns);
    line.At(kTable) << "left_out";
    line.At(kB) << CsvField(name);
    line.End();
  }
}

// rc and rc_text of a congruence; both empty when it is undefined.
void WriteCongruence(CsvLine& line, const std::optional<double>& congruence) {
  if (!congruence) return;
  line.At(kRc).Number(*congruence);
  line.At(kRcText) << CongruenceText(*congruence);
}

// The rows a comparison after rotation adds: the whole solutions, then each variable.
void WriteAgreementRows(const solutions::RotatedComparison& rotated, std::size_t columns, OutputBuffer& out) {
  const solutions::SolutionAgreement& agreement = rotated.agreement;
  const solutions::PermutationTest* permuted = rotated.PermutationTested();
  CsvLine solution(out, columns);
  solution.At(kTable) << "solution";
  WriteCongruence(solution, agreement.wholeCongruence);
  solution.At(kRmsr).Number(agreement.rootMeanSquareDifference);
  solution.At(kBeyondOne) << std::to_string(rotated.beyondOne.count);
  if (permuted) solution.At(kPPermutation).Number(permuted->wholeP);
  solution.End();
  const std::vector<std::string> labels = rotated.VariableLabels();
  for (std::size_t v = 0; v < labels.size(); ++v) {
    CsvLine line(out, columns);
    line.At(kTable) << "variable";
    line.At(kA) << CsvField(labels[v]);
    WriteCongruence(line, agreement.variableCongruence[v]);
    line.End();
  }
}

// One row per cell of a matrix of factor correlations: a for its row's factor, b for its
// column's, the correlation in its column.
void WriteCorrelationRows(std::string_view table, const solutions::FactorCorrelations& phi, std::size_t columns,
                          OutputBuffer& out) {
  const auto names = QuotedNames(phi.factorNames, CsvField);
  for (std::size_t r = 0; r < phi.FactorCount(); ++r) {
    for (std::size_t c = 0; c < phi.FactorCount(); ++c) {
      CsvLine line(out, columns);
      line.At(kTable) << table;
      line.At(kA) << names[r];
      line.At(kB) << names[c];
      line.At(kCorrelation).Number(phi.At(r, c));
      line.End();
    }
  }
}


// The group drawn again and what it was rotated toward, on a row of the bootstrap's.
struct ReplicatedGroup {
  std::string group;
  std::string target;
};

// A row of the bootstrap's about one group, from its table to its names, after the cells
// `before` writes between them (cells are written from left to right).
template <typename Before>
void BeginGroupRow(CsvLine& line, std::string_view table, const ReplicatedGroup& names, std::string_view a,
                   std::string_view b, Before before) {
  line.At(kTable) << table;
  if (!a.empty()) line.At(kA) << a;
  if (!b.empty()) line.At(kB) << b;
  before();
  line.At(kBootstrapGroup) << names.group;
  line.At(kBootstrapTarget) << names.target;
}

// A congruence's row: rc, rc_text and verdict of the full sample, then the names, low, high
// and the verdict of the low bound.
void WriteCongruenceRow(OutputBuffer& out, std::string_view table, const ReplicatedGroup& names, std::string_view a,
                        const solutions::Interval& rc, const solutions::FactorInterval* verdicts) {
  CsvLine line(out, kBootstrapColumns);
  BeginGroupRow(line, table, names, a, {}, [&] {
    if (std::isnan(rc.point)) return;
    line.At(kRc).Number(rc.point);
    line.At(kRcText) << CongruenceText(rc.point);
    if (verdicts) line.At(kVerdict) << solutions::VerdictText(verdicts->verdict);
  });
  line.At(kLow).Number(rc.low);
  line.At(kHigh).Number(rc.high);
  if (verdicts && !std::isnan(rc.low)) line.At(kVerdictLow) << solutions::VerdictText(verdicts->verdictLow);
  line.End();
}

void WriteBootstrapGroupRows(const solutions::GroupBootstrap& group, OutputBuffer& out) {
  const ReplicatedGroup names{CsvField(group.label), CsvField(group.targetLabel)};
  const auto factors = QuotedNames(group.factorNames, CsvField);
  const auto variables = QuotedNames(group.variableNames, CsvField);
  const auto countRow = [&](std::string_view what, std::size_t count) {
    CsvLine line(out, kBootstrapColumns);
    BeginGroupRow(line, "bootstrap_replicates", names, what, {}, [] {});
    line.At(kCount) << std::to_string(count);
    line.End();
  };
  countRow("used", group.Succeeded());
  for (std::size_t kind = 0; kind < solutions::kReplicateFaultCount; ++kind) {
    countRow(presentation::FaultKey(static_cast<solutions::ReplicateFault>(kind)), group.failed[kind]);
  }
  for (std::size_t f = 0; f < group.factors.size(); ++f) {
    WriteCongruenceRow(out, "bootstrap_factor", names, factors[f], group.factors[f].rc, &group.factors[f]);
  }
  WriteCongruenceRow(out, "bootstrap_solution", names, {}, group.whole.rc, &group.whole);
  for (std::size_t v = 0; v < group.variables.size(); ++v) {
    WriteCongruenceRow(out, "bootstrap_variable", names, variables[v], group.variables[v], nullptr);
  }
  for (const solutions::LoadingInterval& loading : group.loadings) {
    CsvLine line(out, kBootstrapColumns);
    BeginGroupRow(line, "bootstrap_loading", names, variables[loading.variable], factors[loading.factor], [] {});
    line.At(kLow).Number(loading.difference.low);
    line.At(kHigh).Number(loading.difference.high);
    line.At(kTargetLoading).Number(loading.target);
    line.At(kDifference).Number(loading.difference.point);
    line.At(kFlagged) << (loading.flagged ? "yes" : "no");
    line.End();
  }
}

// The bootstrap's rows: its settings, then each group's.
void WriteBootstrapRows(const solutions::Bootstrap& bootstrap, OutputBuffer& out) {
  CsvLine line(out, kBootstrapColumns);
  line.At(kTable) << "bootstrap";
  line.At(kA) << (bootstrap.parametric ? "parametric" : "cases");
  line.At(kLevel).Number(bootstrap.settings.level);
  line.At(kCount) << std::to_string(bootstrap.settings.replicates);
  line.End();
  for (const solutions::GroupBootstrap& group : bootstrap.groups) WriteBootstrapGroupRows(group, out);
}

}  // namespace

void WriteCsvReport(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out) {
  WriteCsvReport(oblique, out, nullptr);
}

void WriteCsvReport(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out,
                    const solutions::Bootstrap* bootstrap) {
  if (!oblique.Oblique() && !bootstrap) {
    std::visit([&out](const auto& made) { WriteCsvReport(made, out); }, oblique.made);
    return;
  }
  const std::size_t columns = bootstrap ? kBootstrapColumns : kObliqueColumns;
  const solutions::RotatedComparison* rotated = oblique.Rotated();
  WriteHeader(columns, out);
  WriteComparisonRows(oblique.Compared(), columns, out, oblique.PermutationTested());
  if (rotated) WriteAgreementRows(*rotated, columns, out);
  CsvLine matrix(out, columns);
  matrix.At(kTable) << "matrix";
  matrix.At(kA) << (oblique.settings.matrix == solutions::ComparedMatrix::Structure ? "structure" : "pattern");
  matrix.End();
  if (oblique.phiA) WriteCorrelationRows("phi_a", *oblique.phiA, columns, out);
  if (oblique.phiB) WriteCorrelationRows("phi_b", *oblique.phiB, columns, out);
  if (oblique.phiBCompared) {
    WriteCorrelationRows(rotated ? "rotated_phi" : "phi_b_matched", *oblique.phiBCompared, columns, out);
  }
  if (const auto& convergence = oblique.convergence) {
    CsvLine line(out, columns);
    line.At(kTable) << "convergence";
    line.At(kIterations) << std::to_string(convergence->iterations);
    line.At(kCriterion).Number(convergence->criterion);
    line.At(kGradientNorm).Number(convergence->gradientNorm);
    line.At(kConverged) << (convergence->converged ? "yes" : "no");
    line.At(kStarts) << std::to_string(convergence->starts);
    line.At(kStartsReachingBest) << std::to_string(convergence->startsReachingBest);
    if (convergence->nextBestCriterion) line.At(kNextBestCriterion).Number(*convergence->nextBestCriterion);
    line.End();
  }
  if (bootstrap) WriteBootstrapRows(*bootstrap, out);
}

void WriteCsvReport(const Comparison& comparison, OutputBuffer& out) {
  WriteHeader(kComparisonColumns, out);
  WriteComparisonRows(comparison, kComparisonColumns, out);
}

void WriteCsvReport(const solutions::RotatedComparison& rotated, OutputBuffer& out) {
  const solutions::PermutationTest* permuted = rotated.PermutationTested();
  const std::size_t columns = permuted ? kPermutedColumns : kRotatedColumns;
  WriteHeader(columns, out);
  WriteComparisonRows(rotated.comparison, columns, out, permuted);
  WriteAgreementRows(rotated, columns, out);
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

std::string LoadingMatrixCsvText(const solutions::LoadingMatrix& matrix) {
  StringSink sink;
  OutputBuffer out(sink);
  WriteLoadingMatrixCsv(matrix, out);
  out.Finish();
  return sink.Text();
}

}  // namespace tandelo::reports
