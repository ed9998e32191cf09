#include "factoring/data_analyses.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/number_text.h"
#include "solutions/input_error.h"

namespace tandelo::factoring {

namespace {

using solutions::InputError;
using solutions::Quoted;

constexpr double kSymmetryTolerance = 1e-6;

std::vector<std::size_t> NumericColumns(const data::DataTable& table) {
  std::vector<std::size_t> columns;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c].numeric) columns.push_back(c);
  }
  return columns;
}

}  // namespace

AnalysisPlan PlanAnalysis(const data::DataTable& table, const DataChoice& choice) {
  AnalysisPlan plan;
  std::vector<std::size_t> excluded;
  if (!choice.groupBy.empty()) {
    plan.groups = data::SplitIntoGroups(table, choice.groupBy, choice.groups);
    excluded.push_back(*table.IndexOf(choice.groupBy));
  } else if (!choice.groups.empty()) {
    throw InputError(table.source, "groups were picked but no grouping column was named");
  } else {
    plan.groups.push_back(data::AllCases(table, ""));
  }
  plan.variables = data::SelectVariables(table, choice.variables, excluded);
  return plan;
}

std::vector<GroupSolution> FactorGroups(const data::DataTable& table, const AnalysisPlan& plan,
                                        const FactorAnalysisSettings& settings,
                                        const solutions::ProgressCallback& progress) {
  std::vector<GroupSolution> solutions;
  for (const data::CaseGroup& group : plan.groups) {
    solutions.push_back(FactorGroup(table, plan.variables, group, settings, progress));
  }
  return solutions;
}

std::vector<GroupSolution> FactorDataGroups(const data::DataTable& table, const DataChoice& choice,
                                            const FactorAnalysisSettings& settings,
                                            const solutions::ProgressCallback& progress) {
  return FactorDataGroups(table, PlanAnalysis(table, choice), settings, progress);
}

std::vector<GroupSolution> FactorDataGroups(const data::DataTable& table, const AnalysisPlan& plan,
                                            const FactorAnalysisSettings& settings,
                                            const solutions::ProgressCallback& progress) {
  std::vector<GroupSolution> solutions = FactorGroups(table, plan, settings, progress);
  for (std::size_t g = 0; g < solutions.size(); ++g) solutions[g].pattern.source = WhereOf(table, plan.groups[g]);
  return solutions;
}

CorrelationMatrix CorrelationsFromTable(const data::DataTable& table, const DataChoice& choice, std::size_t cases,
                                        std::vector<std::string>& names) {
  if (!choice.groupBy.empty() || !choice.groups.empty()) {
    throw InputError(table.source, "a correlation matrix has no cases to group; give the data instead");
  }
  const std::vector<std::size_t> numeric = NumericColumns(table);
  if (table.caseCount != numeric.size()) {
    throw InputError(table.source, "a correlation matrix needs as many rows as columns of numbers; it has " +
                                       std::to_string(table.caseCount) + " rows and " +
                                       std::to_string(numeric.size()) + " columns");
  }
  const std::vector<std::size_t> variables = data::SelectVariables(table, choice.variables);
  std::vector<std::size_t> rows;  // each variable's row: its place among the numeric columns
  for (const std::size_t column : variables) {
    rows.push_back(static_cast<std::size_t>(std::find(numeric.begin(), numeric.end(), column) - numeric.begin()));
  }
  CorrelationMatrix r;
  r.size = variables.size();
  r.cases = r.fewestPairCases = r.mostPairCases = cases;
  r.where = table.source;
  r.values.resize(r.size * r.size);
  names.clear();
  for (std::size_t i = 0; i < r.size; ++i) {
    names.push_back(table.columns[variables[i]].name);
    for (std::size_t j = 0; j < r.size; ++j) {
      // A triangle is enough: a blank cell takes its mirror image's value.
      double value = table.columns[variables[j]].values[rows[i]];
      double mirror = table.columns[variables[i]].values[rows[j]];
      if (!std::isfinite(value)) value = mirror;
      if (!std::isfinite(mirror)) mirror = value;
      const std::string cell = "the correlation of " + Quoted(table.columns[variables[i]].name) + " with " +
                               Quoted(table.columns[variables[j]].name);
      if (!std::isfinite(value) || std::fabs(value) > 1.0 + kSymmetryTolerance) {
        throw InputError(table.source, cell + " is " + (std::isfinite(value) ? GeneralText(value) : "missing") +
                                           "; a correlation lies from -1 to 1");
      }
      if (i == j && std::fabs(value - 1.0) > kSymmetryTolerance) {
        throw InputError(table.source, cell + " itself is " + GeneralText(value) + ", not 1");
      }
      if (std::fabs(value - mirror) > kSymmetryTolerance) {
        throw InputError(table.source, cell + " is " + GeneralText(value) + " but the other way round " +
                                           GeneralText(mirror) + "; the matrix must be symmetric");
      }
      r.values[i * r.size + j] = i == j ? 1.0 : (value + mirror) / 2.0;
    }
  }
  return r;
}

std::vector<ParallelAnalysis> ParallelAnalyses(const data::DataTable& table, const AnalysisPlan& plan,
                                               MissingRule missing, const ParallelSettings& settings,
                                               const solutions::ProgressCallback& progress) {
  std::vector<ParallelAnalysis> analyses;
  for (const data::CaseGroup& group : plan.groups) {
    const CorrelationMatrix r = Correlate(table, plan.variables, group.cases, missing, WhereOf(table, group));
    analyses.push_back(RunParallelAnalysis(r.values, r.size, r.cases, settings, progress));
  }
  return analyses;
}

std::vector<GroupSolution> FactorData(const data::DataTable& table, const DataChoice& choice,
                                      std::optional<std::size_t> cases, const FactorAnalysisSettings& settings,
                                      const solutions::ProgressCallback& progress) {
  if (!cases) return FactorGroups(table, PlanAnalysis(table, choice), settings, progress);
  std::vector<std::string> names;
  CorrelationMatrix r = CorrelationsFromTable(table, choice, *cases, names);
  std::vector<GroupSolution> solutions;
  solutions.push_back(FactorCorrelationMatrix(std::move(r), std::move(names), "", settings, progress));
  return solutions;
}

LabelledParallelAnalyses ParallelAnalysesOfData(const data::DataTable& table, const DataChoice& choice,
                                                std::optional<std::size_t> cases, MissingRule missing,
                                                const ParallelSettings& settings,
                                                const solutions::ProgressCallback& progress) {
  LabelledParallelAnalyses result;
  if (cases) {
    std::vector<std::string> names;
    const CorrelationMatrix r = CorrelationsFromTable(table, choice, *cases, names);
    result.labels.emplace_back();
    result.analyses.push_back(RunParallelAnalysis(r.values, r.size, r.cases, settings, progress));
    return result;
  }
  const AnalysisPlan plan = PlanAnalysis(table, choice);
  for (const data::CaseGroup& group : plan.groups) result.labels.push_back(group.label);
  result.analyses = ParallelAnalyses(table, plan, missing, settings, progress);
  return result;
}

}  // namespace tandelo::factoring
