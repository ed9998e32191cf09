/*
 * Compares the loading matrices of several groups with one target and answers with the page's JSON
 * and the exports. CompareGroupsAsked reads the page's request, then the settings with the groups'
 * texts, and after that parses the matrices and runs the comparison. Answered writes the view and
 * the exports in one go. Faults come back without exports, and GroupFault adds which group is to
 * blame where it can tell.
 */
#include "web/groups_page.h"

#include <cstddef>
#include <exception>
#include <new>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "presentation/group_picture_svg.h"
#include "presentation/group_tables.h"
#include "reports/table_reports.h"
#include "reports/comparison_reports.h"
#include "reports/group_reports.h"
#include "requests/groups_request.h"
#include "solutions/error.h"
#include "solutions/group_comparison.h"
#include "web/json_text.h"
#include "web/module_progress.h"
#include "web/page_request.h"
#include "web/table_json.h"
#include "web/report_string.h"

namespace tandelo::web {
namespace {

Json ConsensusJson(const solutions::GroupComparison& comparison) {
  // When one of the groups is the target there is no consensus, and the page gets null. Otherwise
  // the number of subjects is sent as text, empty when it is not above zero.
  if (comparison.targetGroup) return nullptr;
  // As a table of its own, with every digit, for Compare Solutions.
  return {{"text", reports::LoadingMatrixCsvText(comparison.target)},
          {"source", std::string(solutions::kConsensusLabel)},
          {"subjects", comparison.targetSubjects > 0 ? std::to_string(comparison.targetSubjects) : std::string()}};
}

GroupsAnswer Answered(const solutions::GroupComparison& comparison, const reports::TableStyle& style) {
  using Writer = void (*)(const solutions::GroupComparison&, reports::OutputBuffer&);
  std::map<std::string, std::string, std::less<>> exports = {{"svg", presentation::GroupPictureSvg(comparison)}};
  // The report functions are overloaded, and Writer picks the overload for a group comparison; the
  // bare names would not tell the compiler which one is meant.
  for (const auto& [format, write] : {std::pair<const char*, Writer>{"text", reports::WriteTextReport},
                                      std::pair<const char*, Writer>{"csv", reports::WriteCsvReport},
                                      std::pair<const char*, Writer>{"json", reports::WriteJsonReport}}) {
    // Not every compiler lets a lambda capture a structured binding, so the lambda below captures
    // this plain copy.
    const Writer writer = write;
    exports.emplace(format, ReportString([&](reports::OutputBuffer& out) { writer(comparison, out); }));
  }
  for (const reports::TableFile& file : reports::TableFiles()) {
    // emplace keeps the entry already there, so a table format's key must differ from svg, text,
    // csv and json.
    exports.emplace(file.key, ReportString([&](reports::OutputBuffer& out) {
                      reports::WriteTableReport(comparison, file.format, style, out);
                    }));
  }
  Json names = Json::array();
  for (const auto& [name, bytes] : exports) names.push_back(name);
  return {Dumped({{"ok", true},
                  {"summary", presentation::GroupsSummary(comparison)},
                  {"target", comparison.targetGroup ? Json(*comparison.targetGroup) : Json(nullptr)},
                  {"consensus", ConsensusJson(comparison)},
                  {"factors", TableJson(presentation::FactorTableOf(comparison))},
                  {"groups", TableJson(presentation::GroupsTableOf(comparison))},
                  {"variables", TableJson(presentation::VariableTableOf(comparison))},
                  {"exportNames", std::move(names)}}),
          std::move(exports)};
}

GroupsAnswer Fault(Json fault) { return {Dumped(fault), {}}; }

std::vector<requests::GroupTexts> TextsOf(const std::vector<GroupText>& groups) {
  std::vector<requests::GroupTexts> texts;
  for (const GroupText& group : groups) texts.push_back(group.texts);
  return texts;
}

// The fault of a group's label or subjects with the place of the first group whose own text
// the request layer refuses, so that the page can take the user there.
GroupsAnswer GroupFault(const requests::RequestFault& fault, const GroupsPageRequest& asked) {
  Json json = FaultJson(fault.message, fault.key);
  // Faults of other keys belong to settings the groups share, so they go back without a place.
  if (fault.key != "labels" && fault.key != "subjects") return Fault(json);
  // Reads each group alone under the same settings until one is refused for the same key. If the
  // third of four groups has bad subjects, "group" is 2, as places count from 0. The key has to
  // match because a group on its own may be refused for another reason. When none fails alone, as
  // when two labels clash, "group" is left out.
  for (std::size_t g = 0; g < asked.groups.size(); ++g) {
    const requests::GroupTexts one[] = {asked.groups[g].texts};
    const auto alone = requests::ReadGroupsRequest(asked.settings, one, requests::Naming::Label);
    const auto* refused = std::get_if<requests::RequestFault>(&alone);
    if (refused && refused->key == fault.key) {
      json["group"] = g;
      break;
    }
  }
  return Fault(json);
}

}  // namespace

GroupsAnswer CompareGroupsAsked(std::string_view request) {
  const auto page = ReadGroupsPageRequest(request);
  if (const auto* fault = std::get_if<PageFault>(&page)) return Fault(FaultJson(fault->problem, fault->field));
  const auto& asked = std::get<GroupsPageRequest>(page);
  const auto read = requests::ReadGroupsRequest(asked.settings, TextsOf(asked.groups), requests::Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) return GroupFault(*fault, asked);
  const auto& groupsRequest = std::get<requests::GroupsRequest>(read);
  try {
    std::vector<solutions::GroupInput> groups;
    for (std::size_t g = 0; g < asked.groups.size(); ++g) {
      const SolutionText& given = asked.groups[g].solution;
      // Labels and subjects are taken by the group's position, so the request layer must give one
      // of each per group in the order TextsOf passed them. Parsing stays inside the try because a
      // matrix that cannot be read ends the whole request with a fault.
      groups.push_back({groupsRequest.labels[g], solutions::ParseLoadingMatrix(given.text, given.source, groupsRequest.layout),
                        groupsRequest.subjects[g]});
    }
    return Answered(solutions::CompareGroups(std::move(groups), groupsRequest.settings,
                                             PageProgress(presentation::LongRun::Comparison)),
                    {.decimals = groupsRequest.tableDecimals});
  } catch (const solutions::Error& error) {
    return Fault(FaultJson(error.what()));
  } catch (const std::bad_alloc&) {
    return Fault(FaultJson("There is not enough memory for this comparison."));
  } catch (const std::exception& error) {
    return Fault(FaultJson(error.what()));
  }
}

}  // namespace tandelo::web
