/*
 * Runs a comparison of the groups in an uploaded data file, with a bootstrap when the settings ask
 * for one, and answers with JSON for the page plus the export files by name. BootstrapDataFile
 * reads the page's request and picks TwoGroups or EveryGroup. Both read their settings, factor the
 * groups, compare them, draw the replicates if asked and write the reports. A refused setting
 * returns early through Fault, while errors thrown during the run are turned into the same kind of
 * answer in BootstrapDataFile.
 */
#include "web/bootstrap_page.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/data_files.h"
#include "factoring/bootstrap.h"
#include "factoring/data_analyses.h"
#include "reports/bootstrap_reports.h"
#include "reports/comparison_reports.h"
#include "reports/group_reports.h"
#include "reports/table_reports.h"
#include "requests/bootstrap_request.h"
#include "requests/compare_request.h"
#include "requests/data_analysis.h"
#include "requests/groups_request.h"
#include "solutions/error.h"
#include "solutions/group_comparison.h"
#include "solutions/two_solution_comparison.h"
#include "web/bootstrap_view.h"
#include "web/json_text.h"
#include "web/module_progress.h"
#include "web/page_request.h"
#include "web/report_string.h"

namespace tandelo::web {
namespace {

using Exports = std::map<std::string, std::string, std::less<>>;
using presentation::LongRun;
using requests::Naming;

// The answer of a run that gives no results: the problem as JSON and no exports. `field` is the
// key of the setting to blame, and stays empty when the problem belongs to no single setting, as
// with a caught exception.
BootstrapAnswer Fault(std::string problem, std::string field = {}) {
  return {Dumped(FaultJson(std::move(problem), std::move(field))), {}};
}

// A setting's label as the page shows it.
template <typename Request>
std::string LabelOf(std::span<const requests::OptionRow<Request>> rows, std::string_view key) {
  // The found row is used without a check, so `key` must be one of the rows' keys.
  return std::string(requests::FindRow(rows, key)->NameIn(Naming::Label));
}

// A fault the request layer found, or a setting the bootstrap of a data file cannot take.
struct SettingFault {
  std::string problem;
  // The setting's key, not its label; the label is already part of the problem's text.
  std::string field;
};

// The data read and its groups factored, kept for the replicates.
struct FactoredGroups {
  // Needed after the factoring too: the bootstrap's sources are made from the table, the plan and
  // the groups together.
  data::DataTable table;
  factoring::AnalysisPlan plan;
  std::vector<factoring::GroupSolution> groups;
};

// Each step needs the one before: the plan is made from the table, and the groups from the table
// and the plan. Exceptions are left to BootstrapDataFile.
FactoredGroups FactorGroups(std::span<const unsigned char> bytes, const std::string& source,
                            const requests::DataAnalysisRequest& request) {
  FactoredGroups data{.table = data::ReadDataFile(bytes, source)};
  data.plan = factoring::PlanAnalysis(data.table, requests::ChoiceOf(request));
  data.groups = factoring::FactorDataGroups(data.table, data.plan, request.analysis, PageProgress(LongRun::Factoring));
  return data;
}

// What both runs refuse of the data rows: a correlation matrix, or no grouping column.
std::optional<SettingFault> DataFault(const requests::DataAnalysisRequest& request) {
  const auto rows = requests::DataOptions();
  if (request.cases) {
    return SettingFault{LabelOf(rows, "n") + ": the bootstrap draws groups of cases again, not a correlation matrix; "
                                             "leave it empty",
                        "n"};
  }
  if (request.groupBy.empty()) {
    return SettingFault{LabelOf(rows, "groupBy") + ": name the grouping column whose groups are compared", "groupBy"};
  }
  return std::nullopt;
}

// Joins the labels for a message: groups A, B and C give "A, B, C", and no groups give an empty
// text.
std::string GroupLabels(const std::vector<factoring::GroupSolution>& groups) {
  std::string labels;
  for (const auto& group : groups) labels += (labels.empty() ? "" : ", ") + group.label;
  return labels;
}

Json GroupsJson(const std::vector<factoring::GroupSolution>& groups) {
  // Made an array from the start, so that no groups would show as [] and not as null.
  Json shown = Json::array();
  for (const factoring::GroupSolution& group : groups) {
    shown.push_back({{"label", group.label}, {"cases", group.correlations.cases}});
  }
  return shown;
}

// Builds the answer of a finished run. The page gets only the names of the exports in its JSON;
// their contents travel beside it. "bootstrap" is null when none was run.
BootstrapAnswer Answered(const std::vector<factoring::GroupSolution>& groups,
                         const std::optional<solutions::Bootstrap>& bootstrap, Exports exports) {
  Json names = Json::array();
  // The names are copied out before `exports` is moved into the answer. They come in the map's
  // sorted order, not the order in which the reports were written.
  for (const auto& [name, bytes] : exports) names.push_back(name);
  return {Dumped({{"ok", true},
                  {"groups", GroupsJson(groups)},
                  {"bootstrap", bootstrap ? BootstrapViewJson(*bootstrap) : Json(nullptr)},
                  {"exportNames", std::move(names)}}),
          std::move(exports)};
}

// The reports in each format and the tables for a paper, each with the bootstrap as the
// command writes it.
template <typename Comparison>
Exports ReportsOf(const Comparison& comparison, const solutions::Bootstrap* bootstrap, const reports::TableStyle& style) {
  // `bootstrap` may be null, which stands for a comparison without one. The text report is left to
  // the callers, since the two kinds of comparison pass it different arguments.
  Exports exports = {
      {"csv", ReportString([&](reports::OutputBuffer& out) { reports::WriteCsvReport(comparison, out, bootstrap); })},
      {"json", ReportString([&](reports::OutputBuffer& out) { reports::WriteJsonReport(comparison, out, bootstrap); })},
  };
  // Each table format is stored under its own key, so a table file with the key "csv" or "json"
  // would replace the report above.
  for (const reports::TableFile& file : reports::TableFiles()) {
    exports[std::string(file.key)] = ReportString([&](reports::OutputBuffer& out) {
      reports::WriteTableReport(comparison, file.format, style, out, bootstrap);
    });
  }
  return exports;
}

// The rows each replicate drew, as --bootstrap-rows writes them.
std::string ResampledRows(const std::vector<factoring::BootstrapSource>& sources,
                          const solutions::BootstrapSettings& settings) {
  return ReportString([&](reports::OutputBuffer& out) { reports::WriteResampledRows(sources, settings, out); });
}

// Compares exactly two groups. The settings are read and checked before the data file is, so a
// mistake in them is answered without waiting for the factoring.
BootstrapAnswer TwoGroups(std::span<const unsigned char> bytes, const DataPageRequest& asked) {
  const auto compareRead = requests::ReadCompareRequest(asked.settings, Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&compareRead)) return Fault(fault->message, fault->key);
  requests::CompareRequest request = std::get<requests::CompareRequest>(compareRead);
  const auto dataRead = requests::ReadDataAnalysisRequest(asked.settings, Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&dataRead)) return Fault(fault->message, fault->key);
  requests::DataAnalysisRequest dataRequest = std::get<requests::DataAnalysisRequest>(dataRead);
  // The factors' rotations take the comparison's starts, tolerance, iterations and seed.
  dataRequest.analysis.rotationSettings = request.method.target;
  const auto bootstrapRead =
      requests::ReadBootstrapRequest(asked.settings, requests::CompareBootstrapOptions(), Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&bootstrapRead)) return Fault(fault->message, fault->key);
  const requests::BootstrapRequest& bootstrapRequest = std::get<requests::BootstrapRequest>(bootstrapRead);
  if (const auto fault = DataFault(dataRequest)) return Fault(fault->problem, fault->field);
  // Only a bootstrap needs the rotation; a comparison without replicates may go on unrotated.
  if (bootstrapRequest.Asked() && !request.Rotates()) {
    return Fault(LabelOf(requests::CompareOptions(), "rotation") +
                     ": each replicate is rotated toward the other group as the comparison rotates; choose a rotation",
                 "rotation");
  }
  FactoredGroups data = FactorGroups(bytes, asked.source, dataRequest);
  // The number of groups is known only once the data is read. Three groups A, B and C are answered
  // with "the data has 3 (A, B, C)", the fault put on the "groups" setting.
  if (data.groups.size() != 2) {
    return Fault(LabelOf(requests::DataOptions(), "groups") + ": two groups are compared; the data has " +
                     std::to_string(data.groups.size()) + " (" + GroupLabels(data.groups) + "); pick two, A,B",
                 "groups");
  }
  // A reference into `request`, so the sizes filled in below also reach SettingsFor, which is
  // given the whole request.
  solutions::CompareSettings& settings = request.settings;
  // The groups' cases are the sample sizes, unless given.
  if (settings.sizes.subjects1 == 0) settings.sizes.subjects1 = static_cast<std::int64_t>(data.groups[0].correlations.cases);
  // 0 counts as not given: with 120 cases in the group, 0 becomes 120, while a given 200 stays
  // 200.
  if (settings.sizes.subjects2 == 0) settings.sizes.subjects2 = static_cast<std::int64_t>(data.groups[1].correlations.cases);
  const solutions::TwoSolutionComparison result = solutions::CompareTwoSolutions(
      solutions::AlignVariables(data.groups[0].pattern, data.groups[1].pattern, request.overlap), data.groups[0].phi,
      data.groups[1].phi, request.method, settings, PageProgress(LongRun::Comparison));
  std::optional<solutions::Bootstrap> bootstrap;
  std::vector<factoring::BootstrapSource> sources;
  // Kept outside the block below because the export of the drawn rows must use the same settings
  // as the bootstrap itself.
  const solutions::BootstrapSettings bootstrapSettings = requests::SettingsFor(bootstrapRequest, request);
  if (bootstrapRequest.Asked()) {
    sources = factoring::CasesSources(data.table, data.plan, data.groups, dataRequest.analysis.missing);
    // The span's extent is fixed at two, so `sources` must hold both groups; this relies on the
    // check of the group count above.
    bootstrap = factoring::BootstrapComparison(std::span<const factoring::BootstrapSource, 2>(sources.data(), 2),
                                               dataRequest.analysis, request.method, settings, bootstrapSettings,
                                               PageProgress(LongRun::Comparison));
  }
  // Points into the optional, so `bootstrap` must stay unchanged until the reports are written.
  const solutions::Bootstrap* shown = bootstrap ? &*bootstrap : nullptr;
  Exports exports = ReportsOf(result, shown, {.decimals = request.tableDecimals});
  // The page's own names for the sample sizes where the report asks for them.
  const std::string sampleSizes = requests::SampleSizeNames(Naming::Label);
  exports["text"] = ReportString(
      [&](reports::OutputBuffer& out) { reports::WriteTextReport(result, out, {.sampleSizes = sampleSizes}, shown); });
  // "rotated" is exported only when the comparison has a rotated pattern, so the list of export
  // names differs from run to run.
  if (result.rotatedPattern) exports["rotated"] = reports::LoadingMatrixCsvText(*result.rotatedPattern);
  // Without a bootstrap `sources` is empty and there are no drawn rows to export.
  if (bootstrap) exports["rows"] = ResampledRows(sources, bootstrapSettings);
  return Answered(data.groups, bootstrap, std::move(exports));
}

// Compares all the groups the data yields. Unlike in TwoGroups, one part of the settings, the
// groups request, can be read only after the factoring, because its reader needs the groups'
// labels and cases.
BootstrapAnswer EveryGroup(std::span<const unsigned char> bytes, const DataPageRequest& asked) {
  // The factors' rotations from the default starts: their figures do not depend on the seed
  // or the threads of the comparison.
  const auto dataRead = requests::ReadDataAnalysisRequest(asked.settings, Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&dataRead)) return Fault(fault->message, fault->key);
  const requests::DataAnalysisRequest& dataRequest = std::get<requests::DataAnalysisRequest>(dataRead);
  const auto bootstrapRead = requests::ReadBootstrapRequest(asked.settings, requests::BootstrapOptions(), Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&bootstrapRead)) return Fault(fault->message, fault->key);
  const requests::BootstrapRequest& bootstrapRequest = std::get<requests::BootstrapRequest>(bootstrapRead);
  if (const auto fault = DataFault(dataRequest)) return Fault(fault->problem, fault->field);
  FactoredGroups data = FactorGroups(bytes, asked.source, dataRequest);
  // Each group's label and cases.
  std::vector<requests::GroupTexts> groupTexts;
  // The request reader takes texts, so the count is written out: group A with 120 cases becomes
  // "A" and "120".
  for (const factoring::GroupSolution& group : data.groups) {
    groupTexts.push_back({group.label, std::to_string(group.correlations.cases)});
  }
  const auto groupsRead = requests::ReadGroupsRequest(asked.settings, groupTexts, Naming::Label);
  // A fault found here is answered only after the data has been factored.
  if (const auto* fault = std::get_if<requests::RequestFault>(&groupsRead)) return Fault(fault->message, fault->key);
  const requests::GroupsRequest& request = std::get<requests::GroupsRequest>(groupsRead);
  std::vector<solutions::GroupInput> inputs;
  // Labels, patterns and subjects are paired by position, so the request must hold one label and
  // one number of subjects per factored group, in the same order.
  for (std::size_t g = 0; g < data.groups.size(); ++g) {
    inputs.push_back({request.labels[g], data.groups[g].pattern, request.subjects[g]});
  }
  const solutions::GroupComparison comparison =
      solutions::CompareGroups(std::move(inputs), request.settings, PageProgress(LongRun::Comparison));
  std::optional<solutions::Bootstrap> bootstrap;
  std::vector<factoring::BootstrapSource> sources;
  const solutions::BootstrapSettings settings = requests::SettingsFor(bootstrapRequest, request);
  if (bootstrapRequest.Asked()) {
    sources = factoring::CasesSources(data.table, data.plan, data.groups, dataRequest.analysis.missing);
    // Takes the finished comparison as well as the sources, so it has to run after CompareGroups.
    bootstrap = factoring::BootstrapGroups(sources, comparison, dataRequest.analysis, settings,
                                           PageProgress(LongRun::Comparison));
  }
  const solutions::Bootstrap* shown = bootstrap ? &*bootstrap : nullptr;
  Exports exports = ReportsOf(comparison, shown, {.decimals = request.tableDecimals});
  exports["text"] = ReportString([&](reports::OutputBuffer& out) { reports::WriteTextReport(comparison, out, shown); });
  if (bootstrap) exports["rows"] = ResampledRows(sources, settings);
  return Answered(data.groups, bootstrap, std::move(exports));
}

// True only for a JSON object whose "every" is the boolean true. A missing "every", the text
// "true" and the number 1 all give false, which leads to TwoGroups.
bool EveryGroupAsked(std::string_view json) {
  // With the last argument false, text that is not JSON gives a discarded value instead of an
  // exception; that is no object, so the answer is false.
  const Json request = Json::parse(json, nullptr, false);
  const auto every = request.is_object() ? request.find("every") : request.end();
  // is_object comes first so that the iterator is compared and read only for an object.
  return request.is_object() && every != request.end() && every->is_boolean() && every->get<bool>();
}

}  // namespace

BootstrapAnswer BootstrapDataFile(std::span<const unsigned char> bytes, std::string_view request) {
  const auto page = ReadDataPageRequest(request);
  if (const auto* fault = std::get_if<PageFault>(&page)) return Fault(fault->problem, fault->field);
  // Refers into `page`, which therefore has to live until the run is over.
  const auto& asked = std::get<DataPageRequest>(page);
  try {
    // "every" is read from the request's text itself, apart from the settings in `asked`.
    return EveryGroupAsked(request) ? EveryGroup(bytes, asked) : TwoGroups(bytes, asked);
  } catch (const solutions::Error& error) {
    return Fault(error.what());
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so this handler must stay above the general one,
    // or its message would never be shown.
    return Fault("There is not enough memory for this bootstrap.");
  } catch (const std::exception& error) {
    return Fault(error.what());
  }
}

}  // namespace tandelo::web
