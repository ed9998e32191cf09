#include "web/option_tables.h"

#include <span>
#include <string_view>

#include "data/data_files.h"
#include "reports/table_reports.h"
#include "requests/bootstrap_request.h"
#include "requests/compare_request.h"
#include "requests/efa_request.h"
#include "requests/groups_request.h"
#include "web/json_text.h"

namespace tandelo::web {
namespace {

std::string_view KindName(requests::OptionKind kind) {
  switch (kind) {
    case requests::OptionKind::Choice:
      return "choice";
    case requests::OptionKind::Flag:
      return "flag";
    case requests::OptionKind::Text:
      break;
  }
  return "text";
}

template <typename Request>
Json RowsJson(std::span<const requests::OptionRow<Request>> rows) {
  Json json = Json::array();
  for (const auto& row : rows) {
    Json choices = Json::array();
    for (const requests::ChoiceText& choice : row.choices) {
      choices.push_back({{"key", choice.key}, {"label", choice.label}, {"help", choice.help}});
    }
    json.push_back({{"key", row.key},
                    {"flag", row.flag},
                    {"label", row.label},
                    {"default", row.defaultText},
                    {"help", row.help},
                    {"kind", KindName(row.kind)},
                    {"choices", std::move(choices)}});
  }
  return json;
}

// Each table format's file, with the label of its choice in the format row.
Json TableFilesJson() {
  Json files = Json::array();
  for (const reports::TableFile& file : reports::TableFiles()) {
    std::string_view label;
    for (const auto& choice : requests::ReportFormats()) {
      if (choice.text.key == file.key) label = choice.text.label;
    }
    files.push_back({{"key", file.key}, {"label", label}, {"extension", file.extension}, {"type", file.mediaType}});
  }
  return files;
}

}  // namespace

std::string OptionTablesJson() {
  return Dumped({{"compare", RowsJson(requests::CompareOptions())},
                 {"groups", RowsJson(requests::GroupsOptions())},
                 {"efa", RowsJson(requests::EfaOptions())},
                 {"parallel", RowsJson(requests::ParallelOptions())},
                 {"bootstrap", RowsJson(requests::BootstrapOptions())},
                 {"tableFiles", TableFilesJson()},
                 {"statisticsFiles", data::StatisticsFilesReadable()}});
}

}  // namespace tandelo::web
