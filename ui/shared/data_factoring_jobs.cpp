/*
 * Runs the factoring and the parallel analysis of a loaded data table, and prepares the texts,
 * scree data and progress figures shown for them. Both computations take the same fork: a request
 * with cases set has the table turned into one correlation matrix, while any other first gets a
 * plan of the groups to analyse. The results of either branch go into a shared outcome, returned
 * with an empty problem text. A failure in the library passes through as an exception, since
 * nothing here catches it.
 */
#include "ui/shared/data_factoring_jobs.h"

#include <algorithm>
#include <utility>

#include "factoring/data_analyses.h"
#include "ui/shared/background_run.h"

namespace tandelo::ui {
namespace {

// Only a count of exactly 1 takes the singular, so 0 gives "0 cases".
QString Counted(std::size_t count, const char* one, const char* many) {
  return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

}  // namespace

std::size_t ParallelOutcome::MostSuggested() const {
  // Starting from 0 makes an outcome without analyses suggest 0; suggestions of 2, 4 and 3 give 4.
  std::size_t most = 0;
  for (const factoring::ParallelAnalysis& analysis : analyses) most = std::max(most, analysis.suggestedFactors);
  return most;
}

FactoringResult FactorData(std::shared_ptr<const data::DataTable> shared, const requests::DataAnalysisRequest& request,
                           const solutions::ProgressCallback& progress) {
  // This reference stays good after the pointer is moved below, because the outcome then keeps the
  // table alive.
  const data::DataTable& table = *shared;
  auto outcome = std::make_shared<FactoredData>();
  outcome->source = QString::fromStdString(table.source);
  outcome->table = std::move(shared);
  outcome->analysis = request.analysis;
  if (request.cases) {
    std::vector<std::string> names;
    factoring::CorrelationMatrix r =
        factoring::CorrelationsFromTable(table, requests::ChoiceOf(request), *request.cases, names);
    outcome->groups.push_back(
        factoring::FactorCorrelationMatrix(std::move(r), std::move(names), "", request.analysis, progress));
    // The factoring call above is not passed the table, so the source is put on the pattern
    // afterwards.
    outcome->groups.back().pattern.source = table.source;
  } else {
    outcome->plan = factoring::PlanAnalysis(table, requests::ChoiceOf(request));
    outcome->groups = factoring::FactorDataGroups(table, outcome->plan, request.analysis, progress);
  }
  return {std::move(outcome), {}};
}

ParallelResult AnalyseInParallel(const data::DataTable& table, const requests::ParallelRequest& request,
                                 const solutions::ProgressCallback& progress) {
  auto outcome = std::make_shared<ParallelOutcome>();
  if (request.data.cases) {
    std::vector<std::string> names;
    const factoring::CorrelationMatrix r =
        factoring::CorrelationsFromTable(table, requests::ChoiceOf(request.data), *request.data.cases, names);
    outcome->analyses.push_back(factoring::RunParallelAnalysis(r.values, r.size, r.cases, request.parallel, progress));
    // Keeps labels as long as analyses, so that one index serves both; ScreeOf leaves an empty
    // label out of its title.
    outcome->labels.emplace_back();
  } else {
    const factoring::AnalysisPlan plan = factoring::PlanAnalysis(table, requests::ChoiceOf(request.data));
    outcome->analyses =
        factoring::ParallelAnalyses(table, plan, request.data.analysis.missing, request.parallel, progress);
    // Labels are paired with analyses by position, which relies on ParallelAnalyses returning one
    // result per group in the plan's order.
    for (const data::CaseGroup& group : plan.groups) outcome->labels.push_back(group.label);
  }
  return {std::move(outcome), {}};
}

presentation::ScreeSeries ScreeOf(const factoring::ParallelAnalysis& analysis, const std::string& label) {
  return {.title = label.empty() ? std::string("Parallel analysis") : "Parallel analysis: " + label,
          .observed = analysis.observed,
          .simulated = analysis.simulated,
          .suggestedFactors = analysis.suggestedFactors,
          .simulations = analysis.simulations};
}

QString DescribeTable(const data::DataTable& table, const QString& fileName) {
  const auto texts = static_cast<std::size_t>(
      std::count_if(table.columns.begin(), table.columns.end(), [](const data::DataColumn& column) {
        return !column.numeric;
      }));
  QString line = fileName + QStringLiteral(": ") + Counted(table.caseCount, "case", "cases") + QStringLiteral(", ") +
                 Counted(table.columns.size(), "column", "columns");
  if (texts > 0) line += QStringLiteral(" (%1 of text)").arg(texts);
  return line;
}

int DataPermille(const solutions::Progress& progress) {
  // Without a total there is nothing to divide by, so the bar stays at its start.
  if (progress.total == 0) return 0;
  // Multiplying first keeps the fraction: 1 of 4 gives a quarter of kRunPermille, where a
  // whole-number division first would give 0. A done count beyond the total is held at
  // kRunPermille.
  return static_cast<int>(std::min<std::uint64_t>(progress.done * kRunPermille / progress.total, kRunPermille));
}

}  // namespace tandelo::ui
