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
#include "presentation/rc_picture.h"
#include "presentation/svg_text.h"
#include "reports/comparison_reports.h"
#include "reports/group_reports.h"
#include "requests/groups_request.h"
#include "solutions/error.h"
#include "solutions/group_comparison.h"
#include "web/json_text.h"
#include "web/kept_store.h"
#include "web/module_progress.h"
#include "web/page_request.h"
#include "web/report_string.h"

namespace tandelo::web {
namespace {

struct KeptGroups {
  solutions::GroupComparison comparison;  // made as the command line makes it
  std::vector<GroupText> groups;          // as compared: texts, sources, labels, subjects
  requests::RequestTexts settings;        // as typed
};

KeptStore<KeptGroups>& Kept() {
  static KeptStore<KeptGroups> kept;
  return kept;
}

Json TableJson(const presentation::GroupTable& table) {
  Json cells = Json::array();
  for (const auto& row : table.cells) {
    Json shown = Json::array();
    for (const presentation::GroupTableCell& cell : row) {
      Json json = {{"text", cell.text}, {"tooltip", cell.tooltip}};
      if (cell.rc) {
        const presentation::CellColour colour = presentation::CellColourOf(*cell.rc);
        json["background"] = presentation::HexColour(colour.background);
        json["lightText"] = colour.lightText;
      }
      shown.push_back(std::move(json));
    }
    cells.push_back(std::move(shown));
  }
  return {{"columns", table.columns}, {"rows", table.rows}, {"cells", std::move(cells)}};
}

std::string ViewJson(int handle, const solutions::GroupComparison& comparison) {
  return Dumped({{"ok", true},
                 {"handle", handle},
                 {"summary", presentation::GroupsSummary(comparison)},
                 {"target", comparison.targetGroup ? Json(*comparison.targetGroup) : Json(nullptr)},
                 {"factors", TableJson(presentation::FactorTableOf(comparison))},
                 {"groups", TableJson(presentation::GroupsTableOf(comparison))},
                 {"variables", TableJson(presentation::VariableTableOf(comparison))}});
}

std::vector<requests::GroupTexts> TextsOf(const std::vector<GroupText>& groups) {
  std::vector<requests::GroupTexts> texts;
  for (const GroupText& group : groups) texts.push_back(group.texts);
  return texts;
}

// The fault of a group's label or subjects with the place of the first group whose own text
// the request layer refuses, so that the page can take the user there.
std::string GroupFault(const requests::RequestFault& fault, const GroupsPageRequest& asked) {
  Json json = FaultJson(fault.message, fault.key);
  if (fault.key != "labels" && fault.key != "subjects") return Dumped(json);
  for (std::size_t g = 0; g < asked.groups.size(); ++g) {
    const requests::GroupTexts one[] = {asked.groups[g].texts};
    const auto alone = requests::ReadGroupsRequest(asked.settings, one, requests::Naming::Label);
    const auto* refused = std::get_if<requests::RequestFault>(&alone);
    if (refused && refused->key == fault.key) {
      json["group"] = g;
      break;
    }
  }
  return Dumped(json);
}

std::string Saved(const solutions::GroupComparison& comparison, std::string_view name) {
  using Writer = void (*)(const solutions::GroupComparison&, reports::OutputBuffer&);
  const std::pair<std::string_view, Writer> reports[] = {
      {"text", reports::WriteTextReport}, {"csv", reports::WriteCsvReport}, {"json", reports::WriteJsonReport}};
  for (const auto& report : reports) {
    const Writer write = report.second;
    if (report.first == name) return ReportString([&](reports::OutputBuffer& out) { write(comparison, out); });
  }
  return name == "svg" ? presentation::GroupPictureSvg(comparison) : std::string();
}

}  // namespace

std::string CompareGroupsAsked(std::string_view request) {
  const auto page = ReadGroupsPageRequest(request);
  if (const auto* fault = std::get_if<PageFault>(&page)) return Dumped(FaultJson(fault->problem, fault->field));
  const auto& asked = std::get<GroupsPageRequest>(page);
  const auto read = requests::ReadGroupsRequest(asked.settings, TextsOf(asked.groups), requests::Naming::Label);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) return GroupFault(*fault, asked);
  const auto& groupsRequest = std::get<requests::GroupsRequest>(read);
  try {
    std::vector<solutions::GroupInput> groups;
    for (std::size_t g = 0; g < asked.groups.size(); ++g) {
      const SolutionText& given = asked.groups[g].solution;
      groups.push_back({groupsRequest.labels[g], solutions::ParseLoadingMatrix(given.text, given.source, groupsRequest.layout),
                        groupsRequest.subjects[g]});
    }
    solutions::GroupComparison comparison = solutions::CompareGroups(std::move(groups), groupsRequest.settings, PageProgress());
    const int handle = Kept().Keep({std::move(comparison), asked.groups, asked.settings});
    return ViewJson(handle, Kept().Find(handle)->comparison);
  } catch (const solutions::Error& error) {
    return Dumped(FaultJson(error.what()));
  } catch (const std::bad_alloc&) {
    return Dumped(FaultJson("There is not enough memory for this comparison."));
  } catch (const std::exception& error) {
    return Dumped(FaultJson(error.what()));
  }
}

std::string GroupsExport(int handle, std::string_view name) {
  const KeptGroups* kept = Kept().Find(handle);
  return kept ? Saved(kept->comparison, name) : std::string();
}

std::string GroupAgainstTarget(int handle, int group) {
  const KeptGroups* kept = Kept().Find(handle);
  if (!kept) return Dumped(FaultJson("That comparison is no longer kept; press Compare again."));
  const solutions::GroupComparison& comparison = kept->comparison;
  if (group < 0 || static_cast<std::size_t>(group) >= kept->groups.size()) {
    return Dumped(FaultJson("The comparison has no such group."));
  }
  const auto side = [](const std::string& text, const std::string& source, const std::string& subjects) {
    return Json{{"text", text}, {"source", source}, {"subjects", subjects}};
  };
  const GroupText& chosen = kept->groups[static_cast<std::size_t>(group)];
  Json target;
  if (comparison.targetGroup) {
    const GroupText& targetGroup = kept->groups[*comparison.targetGroup];
    target = side(targetGroup.solution.text, targetGroup.solution.source, targetGroup.texts.subjects);
  } else {
    // The consensus as a table of its own, with every digit.
    target = side(reports::LoadingMatrixCsvText(comparison.target), std::string(solutions::kConsensusLabel),
                  comparison.targetSubjects > 0 ? std::to_string(comparison.targetSubjects) : std::string());
  }
  Json settings = Json::object();
  for (const char* key : {"cutoff", "permutations", "seed"}) {
    const auto typed = kept->settings.find(key);
    settings[key] = typed != kept->settings.end()
                        ? typed->second
                        : requests::FindRow(requests::GroupsOptions(), key)->defaultText;
  }
  return Dumped({{"ok", true},
                 {"a", std::move(target)},
                 {"b", side(chosen.solution.text, chosen.solution.source, chosen.texts.subjects)},
                 {"settings", std::move(settings)}});
}

void ReleaseGroups(int handle) { Kept().Release(handle); }

}  // namespace tandelo::web
