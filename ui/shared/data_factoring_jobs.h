// The work of the Factor Data dialog, done off the window's thread: the factor analysis of
// each group of a data file, and the parallel analysis that suggests how many factors to take,
// each from a request read from the dialog's fields.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "data/data_table.h"
#include "factoring/data_analyses.h"
#include "factoring/group_factoring.h"
#include "factoring/parallel_analysis.h"
#include "presentation/scree_picture.h"
#include "requests/data_analysis.h"
#include "requests/efa_request.h"
#include "solutions/progress.h"

namespace tandelo::ui {

// The groups of a data file, each factored: what the dialog hands its window, with what a
// bootstrap needs to draw each group's cases again.
struct FactoredData {
  QString source;  // the data file, as the user chose it
  std::vector<factoring::GroupSolution> groups;
  std::shared_ptr<const data::DataTable> table;
  // The columns and groups factored (groups[g] is plan.groups[g]); no groups for a
  // correlation matrix, whose bootstrap is parametric.
  factoring::AnalysisPlan plan;
  factoring::FactorAnalysisSettings analysis;
};

struct FactoringResult {
  std::shared_ptr<const FactoredData> outcome;
  QString problem;
};

// Each group's parallel analysis, labelled ("" for all cases).
struct ParallelOutcome {
  std::vector<std::string> labels;
  std::vector<factoring::ParallelAnalysis> analyses;

  // The most factors any group's analysis suggests: one count for every group to take.
  std::size_t MostSuggested() const;
};

struct ParallelResult {
  std::shared_ptr<const ParallelOutcome> outcome;
  QString problem;
};

// The groups the request takes, each factored, their patterns named by the data and the group;
// a correlation matrix (the request's cases given) gives one solution. Throws as the factoring
// library does.
FactoringResult FactorData(std::shared_ptr<const data::DataTable> table, const requests::DataAnalysisRequest& request,
                           const solutions::ProgressCallback& progress);

// The parallel analysis of each group the request takes. Throws as the factoring library does.
ParallelResult AnalyseInParallel(const data::DataTable& table, const requests::ParallelRequest& request,
                                 const solutions::ProgressCallback& progress);

// The scree of one group's analysis, titled by its label.
presentation::ScreeSeries ScreeOf(const factoring::ParallelAnalysis& analysis, const std::string& label);

// What was read, in a line: "survey.csv: 240 cases, 8 columns (1 of text)".
QString DescribeTable(const data::DataTable& table, const QString& fileName);

// The bar's permille for a report of the factoring library.
int DataPermille(const solutions::Progress& progress);

}  // namespace tandelo::ui
