#include "ui/compare/comparison_summary.h"

#include <QFileInfo>
#include <QStringList>

#include "engine/number_text.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

QString Side(const char* letter, const solutions::LoadingMatrix& matrix) {
  return QStringLiteral("%1: %2, %3 factors").arg(QLatin1String(letter), ShownSource(matrix)).arg(matrix.FactorCount());
}

QString Names(const std::vector<std::size_t>& factors, const std::vector<std::string>& names) {
  QStringList picked;
  for (std::size_t f : factors) picked << Utf8(names[f]);
  return picked.join(QStringLiteral(", "));
}

}  // namespace

QString ShownSource(const QString& source) {
  const QFileInfo file(source);
  return file.isAbsolute() ? file.fileName() : source;
}

QString ShownSource(const solutions::LoadingMatrix& matrix) { return ShownSource(Utf8(matrix.source)); }

QString ComparisonSummary(const ComparisonOutcome& outcome) {
  const solutions::Comparison& comparison = outcome.Compared();
  const solutions::CompareSettings& settings = comparison.Settings();
  QStringList parts{Side("A", comparison.A()), Side("B", comparison.B())};
  parts << QStringLiteral("%1 variables matched by %2")
               .arg(comparison.A().variableCount)
               .arg(comparison.VariablesMatchedBy() == solutions::VariableMatch::ByName ? QStringLiteral("name")
                                                                                          : QStringLiteral("position"));
  const std::string leftOut = solutions::DescribeLeftOut(comparison.VariablesOnlyInA(), comparison.VariablesOnlyInB());
  if (!leftOut.empty()) parts << Utf8(leftOut);
  parts << QStringLiteral("salience cut-off %1").arg(Utf8(GeneralText(settings.cutoff)));
  if (comparison.ChiSquareComputed()) {
    parts << QStringLiteral("subjects %1 and %2").arg(settings.sizes.subjects1).arg(settings.sizes.subjects2);
  } else {
    parts << QStringLiteral("no chi-square (more than 4 subjects needed in each sample)");
  }
  if (settings.permutations > 0)
    parts << QStringLiteral("%1 random orders, seed %2").arg(settings.permutations).arg(settings.seed);
  const solutions::TwoSolutionComparison& made = outcome.made;
  if (made.settings.rotation == solutions::RotationMethod::ObliqueTarget) {
    parts << QStringLiteral("B rotated obliquely toward A's pattern (target rotation), factors paired by position");
  } else if (outcome.Rotated()) {
    parts << QStringLiteral("B rotated toward A (Procrustes), factors paired by position");
  }
  if (made.Oblique()) {
    parts << (made.settings.matrix == solutions::ComparedMatrix::Structure
                  ? QStringLiteral("structure matrices compared")
                  : QStringLiteral("pattern matrices compared"));
    const auto source = [](const std::optional<solutions::FactorCorrelations>& phi) {
      return phi ? ShownSource(Utf8(phi->source)) : QStringLiteral("none");
    };
    parts << QStringLiteral("factor correlations: A %1, B %2").arg(source(made.phiA), source(made.phiB));
  }
  if (made.unspecifiedInA > 0) {
    parts << QStringLiteral("%1 loadings of A unspecified (NA), left out of every figure").arg(made.unspecifiedInA);
  }
  return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString UnmatchedSummary(const ComparisonOutcome& outcome) {
  const solutions::Comparison& comparison = outcome.Compared();
  const solutions::Matching& matching = comparison.Matched();
  QStringList parts;
  if (!matching.unmatchedA.empty())
    parts << QStringLiteral("%1 of A").arg(Names(matching.unmatchedA, comparison.A().factorNames));
  if (!matching.unmatchedB.empty())
    parts << QStringLiteral("%1 of B").arg(Names(matching.unmatchedB, comparison.B().factorNames));
  if (parts.isEmpty()) return {};
  return QStringLiteral("Unmatched: ") + parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

}  // namespace tandelo::ui
