/*
 * Checks whether the groups of a comparison can be drawn again, turns each into a source for the
 * bootstrap, and saves the rows drawn. WhyNoBootstrap has to come first, because SourceOf
 * dereferences a group's data without testing it for null.
 */
#include "ui/shared/bootstrap_job.h"

#include <QSaveFile>
#include <stdexcept>

#include "presentation/bootstrap_texts.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

bool FactoredAlike(const factoring::FactorAnalysisSettings& a, const factoring::FactorAnalysisSettings& b) {
  return a.factors == b.factors && a.method == b.method && a.rotation == b.rotation && a.missing == b.missing;
}

}  // namespace

factoring::BootstrapSource SourceOf(const DataGroup& group) {
  const FactoredData& data = *group.data;
  // A copy, since the data is shared and const; the copy is then moved into whichever source is
  // made. A group index out of range throws std::out_of_range.
  factoring::GroupSolution full = data.groups.at(group.group);
  if (data.plan.groups.empty()) return factoring::MatrixSource(std::move(full));
  return factoring::CasesSource(*data.table, data.plan.variables, data.plan.groups.at(group.group), std::move(full),
                                data.analysis.missing);
}

std::vector<factoring::BootstrapSource> SourcesOf(const std::vector<DataGroup>& groups) {
  std::vector<factoring::BootstrapSource> sources;
  sources.reserve(groups.size());
  for (const DataGroup& group : groups) sources.push_back(SourceOf(group));
  return sources;
}

std::optional<QString> WhyNoBootstrap(const std::vector<DataGroup>& groups) {
  for (const DataGroup& group : groups) {
    if (!group.data) return Utf8(presentation::kBootstrapNeedsData);
  }
  // A second pass, so that the first group's data is known to be non-null before it is compared
  // with. An empty list skips both loops and counts as drawable.
  for (const DataGroup& group : groups) {
    if (!FactoredAlike(group.data->analysis, groups.front().data->analysis)) {
      return Utf8(presentation::kBootstrapNeedsOneAnalysis);
    }
  }
  return std::nullopt;
}

void WriteRowsFile(const BootstrapJob& job, const std::string& rowsCsv) {
  if (job.rowsFile.empty()) return;
  // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file of that
  // name as it was.
  QSaveFile file(Utf8(job.rowsFile));
  if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(rowsCsv)) < 0 || !file.commit()) {
    throw std::runtime_error("the resampled rows could not be written to " + job.rowsFile + ": " +
                             file.errorString().toStdString());
  }
}

}  // namespace tandelo::ui
