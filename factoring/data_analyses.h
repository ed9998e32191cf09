// From a data table to the factor analysis of each of its groups, as every front end runs
// it: the variables and groups chosen, then each group factored in turn; or a correlation
// matrix given with its number of cases, as psych's fa takes r with n.obs.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/data_selection.h"
#include "data/data_table.h"
#include "factoring/group_factoring.h"
#include "factoring/parallel_analysis.h"

namespace tandelo::factoring {

struct DataChoice {
  std::string variables;            // names and ranges; empty: every numeric column but the grouping one
  std::string groupBy;              // empty: all cases as one group
  std::vector<std::string> groups;  // picks by label or value; empty: every group
};

struct AnalysisPlan {
  std::vector<std::size_t> variables;  // columns of the table
  std::vector<data::CaseGroup> groups;
};

// The columns and groups the choice names. Throws solutions::InputError as SelectVariables
// and SplitIntoGroups do, and for groups picked without a grouping column.
AnalysisPlan PlanAnalysis(const data::DataTable& table, const DataChoice& choice);

// Each planned group factored in turn. Throws as FactorGroup does.
std::vector<GroupSolution> FactorGroups(const data::DataTable& table, const AnalysisPlan& plan,
                                        const FactorAnalysisSettings& settings,
                                        const solutions::ProgressCallback& progress = {});

// The groups of the data the choice names, each factored in turn, its pattern's source naming
// the data and the group as WhereOf does ("survey.csv, group 'east'"): what a comparison of
// the groups takes. Throws as PlanAnalysis and FactorGroup do.
std::vector<GroupSolution> FactorDataGroups(const data::DataTable& table, const DataChoice& choice,
                                            const FactorAnalysisSettings& settings,
                                            const solutions::ProgressCallback& progress = {});
// The same of the groups a plan made of the table names.
std::vector<GroupSolution> FactorDataGroups(const data::DataTable& table, const AnalysisPlan& plan,
                                            const FactorAnalysisSettings& settings,
                                            const solutions::ProgressCallback& progress = {});

// The table read as a correlation matrix of `cases` cases: the variables chosen are columns
// of numbers, and the table's rows stand for the numeric columns in order (a column of names
// beside them is fine). Throws solutions::InputError naming the table's source when it is not
// square over its numeric columns, not symmetric within 1e-6, its diagonal not 1, a
// correlation beyond -1 to 1, or a grouping asked of it.
CorrelationMatrix CorrelationsFromTable(const data::DataTable& table, const DataChoice& choice, std::size_t cases,
                                        std::vector<std::string>& names);

// Parallel analysis of each planned group, listwise or pairwise as `missing` says.
std::vector<ParallelAnalysis> ParallelAnalyses(const data::DataTable& table, const AnalysisPlan& plan,
                                               MissingRule missing, const ParallelSettings& settings,
                                               const solutions::ProgressCallback& progress = {});

// What tandelo-calc efa factors, as every front end runs it: each planned group, or, with
// `cases`, the table read as a correlation matrix of that many cases (CorrelationsFromTable),
// factored as one group without a label. Throws as the steps do.
std::vector<GroupSolution> FactorData(const data::DataTable& table, const DataChoice& choice,
                                      std::optional<std::size_t> cases, const FactorAnalysisSettings& settings,
                                      const solutions::ProgressCallback& progress = {});

struct LabelledParallelAnalyses {
  std::vector<std::string> labels;  // per group; one empty label for a correlation matrix
  std::vector<ParallelAnalysis> analyses;
};

// What tandelo-calc parallel analyses: each planned group, or, with `cases`, the table read
// as a correlation matrix of that many cases. Throws as the steps do.
LabelledParallelAnalyses ParallelAnalysesOfData(const data::DataTable& table, const DataChoice& choice,
                                                std::optional<std::size_t> cases, MissingRule missing,
                                                const ParallelSettings& settings,
                                                const solutions::ProgressCallback& progress = {});

}  // namespace tandelo::factoring
