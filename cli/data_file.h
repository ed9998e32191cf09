// Raw data read from a file or standard input: delimited text, or an SPSS, Stata or SAS file
// by its extension.
#pragma once

#include <string>
#include <vector>

#include "data/data_table.h"
#include "factoring/data_analyses.h"
#include "requests/data_analysis.h"

namespace tandelo::cli {

// Throws UsageError when the file cannot be read, solutions::InputError for a fault in it.
data::DataTable ReadDataTable(const std::string& path);

// The data request of compare and groups from its options' texts, its rotations limited as
// `rotation` says (the comparison's starts, tolerance, iterations, seed and threads). Throws
// UsageError naming the option at fault.
requests::DataAnalysisRequest ReadDataRequest(const requests::RequestTexts& texts,
                                              const solutions::RotationSettings& rotation);

// A data file read and its groups factored, the data kept for a bootstrap of the groups.
struct FactoredData {
  data::DataTable table;
  factoring::AnalysisPlan plan;
  std::vector<factoring::GroupSolution> groups;
};

// The data file read and each group factored; exactly two groups for compare. Throws
// UsageError or solutions::InputError.
FactoredData FactorTwoGroups(const std::string& path, const requests::DataAnalysisRequest& request);
FactoredData FactorDataGroups(const std::string& path, const requests::DataAnalysisRequest& request);

}  // namespace tandelo::cli
