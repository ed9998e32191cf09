/*
 * Loads a data file or standard input into a table, turns option texts into a data request, and
 * factors the table's groups of cases. The table, its plan and the group solutions travel together
 * in one FactoredData. The two-group function wraps the general one with a check before it and one
 * after.
 */
#include "cli/data_file.h"

#include <span>
#include <variant>

#include "cli/column_file.h"
#include "cli/progress_line.h"
#include "cli/report_output.h"
#include "cli/usage_error.h"
#include "data/data_files.h"

namespace tandelo::cli {

data::DataTable ReadDataTable(const std::string& path) {
  const std::string bytes = ReadColumnFile(path);
  const std::string source = path == kStandardInput ? "standard input" : path;
  // The view borrows the memory of bytes, so bytes has to stay alive until the reader returns.
  const std::span<const unsigned char> view(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // Standard input has no extension to tell its format: it is read as delimited text.
  if (path == kStandardInput) return data::ReadDelimitedData(bytes, source);
  return data::ReadDataFile(view, source);
}

requests::DataAnalysisRequest ReadDataRequest(const requests::RequestTexts& texts,
                                              const solutions::RotationSettings& rotation) {
  requests::DataAnalysisRequest request =
      RequestOrUsageError(requests::ReadDataAnalysisRequest(texts, requests::Naming::Flag));
  // Overwrites the whole rotation settings that came from the texts, so the caller's values win.
  request.analysis.rotationSettings = rotation;
  return request;
}

FactoredData FactorDataGroups(const std::string& path, const requests::DataAnalysisRequest& request) {
  FactoredData data{.table = ReadDataTable(path)};
  // Tested once the table is read, so a fault in the file is reported ahead of --n.
  if (request.cases) throw UsageError("--n: compare and groups factor groups of cases, not a correlation matrix");
  data.plan = factoring::PlanAnalysis(data.table, requests::ChoiceOf(request));
  ProgressLine progress;
  data.groups = factoring::FactorDataGroups(data.table, data.plan, request.analysis, progress.Callback());
  return data;
}

FactoredData FactorTwoGroups(const std::string& path, const requests::DataAnalysisRequest& request) {
  if (request.groupBy.empty()) throw UsageError("--data: name the grouping column with --group-by");
  FactoredData data = FactorDataGroups(path, request);
  if (data.groups.size() != 2) {
    std::string labels;
    // Groups a, b and c end the count as "the data has 3 (a, b, c)".
    for (const auto& group : data.groups) labels += (labels.empty() ? "" : ", ") + group.label;
    throw UsageError("--groups: compare takes two groups; the data has " + std::to_string(data.groups.size()) + " (" +
                     labels + "); pick two with --groups A,B");
  }
  return data;
}

}  // namespace tandelo::cli
