/*
 * Runs a factor analysis or a parallel analysis on the bytes of a data file and answers with a
 * JSON view and the finished reports. Both entry points go through Run, which reads the page's
 * request, then its settings, then the file, and gives a fault at any of these steps the same
 * shape of answer. Factored and Parallel do the analysis, fill the view and describe the result in
 * a report object. ReportsOf writes that object in its formats, and Answered lists the names of
 * the reports in the view.
 */
#include "web/data_analyses_page.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>
#include <variant>
#include <vector>

#include "data/data_files.h"
#include "factoring/data_analyses.h"
#include "presentation/scree_picture.h"
#include "reports/comparison_reports.h"
#include "reports/efa_report.h"
#include "reports/group_solution_matrices.h"
#include "reports/table_reports.h"
#include "requests/efa_request.h"
#include "solutions/error.h"
#include "web/json_text.h"
#include "web/module_progress.h"
#include "web/page_request.h"
#include "web/report_string.h"

namespace tandelo::web {
namespace {

using presentation::LongRun;

DataAnswer Fault(std::string problem, std::string field = {}) {
  return {Dumped(FaultJson(std::move(problem), std::move(field))), {}};
}

// A report in each of its formats, by the keys the page saves them under; with a style, its
// tables for a paper too, by their formats' keys.
template <typename Report>
std::map<std::string, std::string, std::less<>> ReportsOf(const Report& report,
                                                         const reports::TableStyle* style = nullptr) {
  // These three formats are written for either kind of analysis, so the report type needs an
  // overload of each of the three writers.
  std::map<std::string, std::string, std::less<>> reports = {
      {"text", ReportString([&](reports::OutputBuffer& out) { reports::WriteTextReport(report, out); })},
      {"csv", ReportString([&](reports::OutputBuffer& out) { reports::WriteCsvReport(report, out); })},
      {"json", ReportString([&](reports::OutputBuffer& out) { reports::WriteJsonReport(report, out); })},
  };
  // Asks at compile time whether WriteTableReport has an overload for this report. Without one the
  // branch is dropped and a style has no effect. The expression is checked but not run, so a null
  // style is not dereferenced here.
  if constexpr (requires(reports::OutputBuffer& out) {
                  reports::WriteTableReport(report, reports::TableFormat::Html, *style, out);
                }) {
    if (style) {
      for (const reports::TableFile& file : reports::TableFiles()) {
        reports[std::string(file.key)] = ReportString(
            [&](reports::OutputBuffer& out) { reports::WriteTableReport(report, file.format, *style, out); });
      }
    }
  }
  return reports;
}


// The view with the names of the reports made, under "reportNames", and the reports.
DataAnswer Answered(Json view, std::map<std::string, std::string, std::less<>> reports) {
  Json names = Json::array();
  // The names must be gathered before the map is moved into the answer. They come in the map's
  // order, by character: csv, then json, then text.
  for (const auto& [name, bytes] : reports) names.push_back(name);
  view["reportNames"] = std::move(names);
  return {Dumped(view), std::move(reports)};
}

// Reads the request and the file and runs `analyse(table, request)` on them, which gives the
// answer; a fault of either, or one the analysis throws, as the command line words it (its
// settings named by the page's labels).
template <typename Request, typename Analyse>
DataAnswer Run(std::span<const unsigned char> bytes, std::string_view json,
               std::variant<Request, requests::RequestFault> (*read)(const requests::RequestTexts&, requests::Naming),
               Analyse analyse) {
  // The request and the settings are checked before the file is parsed, so a wrong setting is
  // reported with its field and costs no reading of the data.
  const auto page = ReadDataPageRequest(json);
  if (const auto* fault = std::get_if<PageFault>(&page)) return Fault(fault->problem, fault->field);
  const auto& asked = std::get<DataPageRequest>(page);
  const auto request = read(asked.settings, requests::Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&request)) return Fault(fault->message, fault->key);
  try {
    // The table read from the file is a temporary that is gone once this statement ends, so the
    // answer must own whatever it takes from it.
    return analyse(data::ReadDataFile(bytes, asked.source), std::get<Request>(request));
  } catch (const solutions::Error& error) {
    return Fault(error.what());
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so this clause must stay above the general one, or
    // its plain message would not be reached. Faults caught here name no field, since they come
    // from the data or the analysis and not from one setting.
    return Fault("There is not enough memory for this analysis.");
  } catch (const std::exception& error) {
    return Fault(error.what());
  }
}

DataAnswer Factored(const data::DataTable& table, const requests::EfaRequest& request) {
  const factoring::FactorAnalysisSettings& settings = request.data.analysis;
  // Each group's pattern named by the file and the group, as a comparison of them names it; a
  // correlation matrix's by the file.
  const std::vector<factoring::GroupSolution> groups =
      request.data.cases
          ? factoring::FactorData(table, requests::ChoiceOf(request.data), request.data.cases, settings,
                                  PageProgress(LongRun::Factoring))
          : factoring::FactorDataGroups(table, requests::ChoiceOf(request.data), settings,
                                        PageProgress(LongRun::Factoring));
  Json shown = Json::array();
  for (const factoring::GroupSolution& group : groups) {
    // Loadings and factor correlations travel as CSV text with the rest of the group. phi is an
    // empty string when the solution has no factor correlations, so the key is there either way.
    shown.push_back({{"label", group.label},
                     {"source", request.data.cases ? table.source : group.pattern.source},
                     {"cases", group.correlations.cases},
                     {"variables", group.variables.size()},
                     {"factors", group.pattern.FactorCount()},
                     {"loadings", reports::LoadingMatrixCsvText(reports::NamedPattern(group))},
                     {"phi", group.phi ? reports::LoadingMatrixCsvText(reports::PhiAsMatrix(*group.phi)) : std::string()}});
  }
  const reports::EfaReport report{
      .source = table.source,
      .groupBy = request.data.groupBy,
      .methodKey = std::string(requests::KeyOf(requests::ExtractionMethods(), settings.method)),
      .rotationKey = std::string(requests::KeyOf(requests::FactorRotations(), settings.rotation)),
      .settings = settings,
      .fromCorrelations = request.data.cases.has_value(),
      .groups = groups};
  const reports::TableStyle style{.decimals = request.tableDecimals, .salience = request.tableSalience};
  // Passing the style is what makes ReportsOf add the tables for a paper.
  return Answered({{"ok", true}, {"groups", std::move(shown)}}, ReportsOf(report, &style));
}

std::string ScreeTitle(const std::string& label) {
  // Data without groups have an empty label and get the bare title; a group labelled north gets
  // "Parallel analysis: north".
  return label.empty() ? "Parallel analysis" : "Parallel analysis: " + label;
}

DataAnswer Parallel(const data::DataTable& table, const requests::ParallelRequest& request) {
  const factoring::LabelledParallelAnalyses analyses = factoring::ParallelAnalysesOfData(
      table, requests::ChoiceOf(request.data), request.data.cases, request.data.analysis.missing, request.parallel,
      PageProgress(LongRun::Factoring));
  Json shown = Json::array();
  // The largest number of factors suggested for any group: suggestions of 2, 4 and 3 give 4. It
  // stays 0 when there are no analyses.
  std::size_t most = 0;
  for (std::size_t g = 0; g < analyses.analyses.size(); ++g) {
    const factoring::ParallelAnalysis& analysis = analyses.analyses[g];
    // Labels and analyses are matched by position, so entry g of one belongs to entry g of the
    // other. The picture is made once and drawn in two sets of colours.
    const presentation::ScreePicture picture = presentation::ScreePictureOf(
        {.title = ScreeTitle(analyses.labels[g]), .observed = analysis.observed, .simulated = analysis.simulated,
         .suggestedFactors = analysis.suggestedFactors, .simulations = analysis.simulations});
    most = std::max(most, analysis.suggestedFactors);
    shown.push_back({{"label", analyses.labels[g]},
                     {"cases", analysis.cases},
                     {"suggested", analysis.suggestedFactors},
                     {"screeLight", presentation::ScreePictureSvg(picture, presentation::LightScreeColours())},
                     {"screeDark", presentation::ScreePictureSvg(picture, presentation::DarkScreeColours())}});
  }
  const reports::ParallelReport report{
      .source = table.source,
      .groupBy = request.data.groupBy,
      .methodKey = std::string(requests::KeyOf(requests::ExtractionMethods(), request.parallel.method)),
      .settings = request.parallel,
      .labels = analyses.labels,
      .analyses = analyses.analyses};
  // No style is passed, so a parallel analysis is answered with text, CSV and JSON and no tables
  // for a paper.
  return Answered({{"ok", true}, {"mostSuggested", most}, {"groups", std::move(shown)}}, ReportsOf(report));
}

}  // namespace

DataAnswer FactorDataFile(std::span<const unsigned char> bytes, std::string_view request) {
  // Naming the request type lets the compiler check that the reader and the analysis agree on it.
  return Run<requests::EfaRequest>(bytes, request, requests::ReadEfaRequest, Factored);
}

DataAnswer AnalyseDataFileInParallel(std::span<const unsigned char> bytes, std::string_view request) {
  return Run<requests::ParallelRequest>(bytes, request, requests::ReadParallelRequest, Parallel);
}

}  // namespace tandelo::web
