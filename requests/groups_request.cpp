#include "requests/groups_request.h"

#include "requests/format_rows.h"

namespace tandelo::requests {

using GroupsRow = OptionRow<GroupsRequest>;

std::span<const GroupsRow> GroupsOptions() {
  static const std::vector<GroupsRow> kRows = {
      // Each group's own texts, read by ReadGroupsRequest.
      {.key = "labels", .flag = "--labels", .label = "Label", .typeName = "L,L,...",
       .help = "The groups' labels, in the order of the files (L,L,...)"},
      {.key = "subjects", .flag = "--subjects", .label = "Subjects", .typeName = "N,N,...",
       .help = "Number of subjects in each group, in the order of the files"},
      {.key = "target", .flag = "--target", .label = "Target", .defaultText = std::string(solutions::kConsensusLabel),
       .typeName = "LABEL|consensus",
       .help = "What every group is rotated toward: consensus (of all groups), or the label of one group",
       .choices = {{solutions::kConsensusLabel, "Consensus of all groups", "the consensus of all groups"}},
       .read = [](FieldReader& field, GroupsRequest& request) {
         const std::string_view target = field.Trimmed();
         request.settings.target = target == solutions::kConsensusLabel ? std::string() : std::string(target);
       }},
      {.key = "cutoff", .flag = "--salience", .label = "Salience cut-off", .defaultText = std::string(kDefaultSalienceText),
       .typeName = "C", .help = std::string(kSalienceHelp),
       .read = [](FieldReader& field, GroupsRequest& request) { request.settings.cutoff = field.Cutoff(); }},
      {.key = "flagThreshold", .flag = "--flag-threshold", .label = "Flag threshold",
       .defaultText = std::string(solutions::kDefaultFlagThresholdText), .typeName = "D",
       .help = "Flag cells whose rotated loading lies at least this far from the target's",
       .read = [](FieldReader& field, GroupsRequest& request) { request.settings.flagThreshold = field.Threshold(); }},
      {.key = "permutations", .flag = "--permutations", .label = "Permutations", .defaultText = "0", .typeName = "K",
       .help = "Random row orders of each group, each rotated toward the target, for the chance test after rotation; "
               "0: none; at most " +
               std::to_string(kMostPermutations),
       .read = [](FieldReader& field, GroupsRequest& request) { request.settings.permutations = field.Permutations(); }},
      {.key = "seed", .flag = "--seed", .label = "Seed", .defaultText = std::to_string(solutions::kDefaultSeed),
       .typeName = "S",
       .help = "Seed of the random orders: the same seed gives the same orders on any number of cores",
       .read = [](FieldReader& field, GroupsRequest& request) { request.settings.seed = field.Seed(solutions::kDefaultSeed); }},
      {.key = "threads", .flag = "--threads", .label = "Threads", .defaultText = "0", .typeName = "T",
       .help = "Threads to use; 0: every core (the figures are the same for any)",
       .read = [](FieldReader& field, GroupsRequest& request) { request.settings.threads = field.Threads(); }},
      FormatRow<GroupsRequest, ReportFormats>(),
      TableDecimalsRow<GroupsRequest>(),
      {.key = "layout", .flag = "--layout", .label = "Layout", .defaultText = "auto", 
       .help = "The layout of every file: auto (recognised from the text), " + solutions::LayoutKeys(),
       .kind = OptionKind::Choice, .choices = TextsOf(Layouts()),
       .read = [](FieldReader& field, GroupsRequest& request) { request.layout = ChosenValue(field, Layouts()); }},
      {.key = "sameVariables", .flag = "--require-same-variables", .label = "Require the same variables",
       .help = "Refuse files that name different variables instead of comparing those all name",
       .kind = OptionKind::Flag,
       .read = [](FieldReader& field, GroupsRequest& request) {
         request.settings.overlap = field.Flag() ? solutions::VariableOverlap::kSameVariablesOnly
                                                 : solutions::VariableOverlap::kCommonVariables;
       }},
  };
  return kRows;
}

std::variant<GroupsRequest, RequestFault> ReadGroupsRequest(const RequestTexts& texts,
                                                            std::span<const GroupTexts> groups, Naming naming) {
  GroupsRequest request;
  std::optional<RequestFault> fault;
  for (const GroupsRow& row : GroupsOptions()) {
    if (row.read) {
      FieldReader field(row.key, row.NameIn(naming), FieldText(row, texts), fault);
      row.read(field, request);
      continue;
    }
    // A group's label or subjects, named with the group: "Subjects of 'men'" (a label pasted
    // with a line break kept on the message's one line).
    for (const GroupTexts& group : groups) {
      const bool isLabel = row.key == "labels";
      const std::string name = std::string(row.NameIn(naming)) + " of " +
                               (isLabel || group.label.empty() ? "group " + std::to_string(&group - groups.data() + 1)
                                                               : QuotedOnOneLine(group.label));
      FieldReader field(row.key, name, isLabel ? group.label : group.subjects, fault);
      if (!isLabel) {
        request.subjects.push_back(field.Subjects());
      } else if (group.label.empty()) {
        field.Refuse(FieldProblem::ReservedName, "a label is empty; give every group a label");
      } else if (group.label == solutions::kConsensusLabel) {
        field.Refuse(FieldProblem::ReservedName, "'" + group.label + "' is the name of the consensus target; give another label");
      } else {
        request.labels.push_back(group.label);
      }
    }
  }
  if (fault) return *std::move(fault);
  return request;
}

}  // namespace tandelo::requests
