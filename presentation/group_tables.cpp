/*
 * Turns the results of a group comparison into tables of ready texts, and sums them up in a line.
 * Row headings and cells are filled in separate passes, so both have to walk the groups, or the
 * variables, in the same order. A cell carries an rc only when it shows a congruence, which is
 * what lets a front end colour it; counts, p values and RMSR leave it empty.
 */
#include "presentation/group_tables.h"

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "presentation/group_texts.h"
#include "presentation/shown_numbers.h"
#include "solutions/solution_checks.h"

namespace tandelo::presentation {
namespace {

using solutions::GroupComparison;
using solutions::GroupResult;

// An undefined congruence gets a word and no rc, so the cell stays plain instead of taking the
// colour of some number.
GroupTableCell CongruenceCell(const std::optional<double>& value) {
  if (!value) return {std::string(kUndefined), std::nullopt, {}};
  return {CongruenceText(*value), *value, {}};
}

std::vector<std::string> GroupNames(const GroupComparison& comparison) {
  std::vector<std::string> names;
  for (const GroupResult& group : comparison.groups) names.push_back(GroupName(group));
  return names;
}

}  // namespace

GroupTable FactorTableOf(const GroupComparison& comparison) {
  GroupTable table{comparison.target.factorNames, GroupNames(comparison), {}};
  for (const GroupResult& group : comparison.groups) {
    // The reference stays valid while the row is filled, because the next row is added only on the
    // next pass.
    std::vector<GroupTableCell>& row = table.cells.emplace_back();
    // The cells follow the group's own factors but the headings are the target's, so both must
    // have the same number and order.
    for (std::size_t f = 0; f < group.factors.size(); ++f) {
      row.push_back({RcWithVerdict(group.factors[f]), group.factors[f].indices.rc,
                     FactorTooltip(comparison, group, f)});
    }
  }
  return table;
}

GroupTable GroupsTableOf(const GroupComparison& comparison) {
  GroupTable table{{"Subjects", "Whole congruence", "p permuted", "RMSR", "Beyond \u00b11", "Flagged cells"},
                   GroupNames(comparison),
                   {}};
  for (const GroupResult& group : comparison.groups) {
    // The cells must keep the order of the headings above. A dash marks a figure that was not
    // given or not computed: 0 subjects, or no permutation test.
    table.cells.push_back({
        {group.subjects > 0 ? std::to_string(group.subjects) : "-", std::nullopt, {}},
        CongruenceCell(group.agreement.wholeCongruence),
        {group.wholePPermutation ? ThreeDigits(*group.wholePPermutation) : "-", std::nullopt, {}},
        {RmsrText(group.agreement.rootMeanSquareDifference), std::nullopt, {}},
        {std::to_string(group.beyondOne.count), std::nullopt, {}},
        {std::to_string(group.flags.size()), std::nullopt, FlaggedCellsTooltip(comparison, group)},
    });
  }
  return table;
}

GroupTable VariableTableOf(const GroupComparison& comparison) {
  GroupTable table{{}, comparison.VariableLabels(), {}};
  // The plain label is used here, so unlike the row headings of the other two tables it does not
  // mark the target.
  for (const GroupResult& group : comparison.groups) table.columns.push_back(group.label);
  for (std::size_t v = 0; v < table.rows.size(); ++v) {
    std::vector<GroupTableCell>& row = table.cells.emplace_back();
    // Each group must hold a congruence for every variable label, in the labels' order.
    for (const GroupResult& group : comparison.groups) row.push_back(CongruenceCell(group.agreement.variableCongruence[v]));
  }
  return table;
}

std::string GroupsSummary(const GroupComparison& comparison) {
  std::string text = std::to_string(comparison.groups.size()) + " groups rotated toward ";
  // Iterations, fit and a failure to converge exist only for a consensus; any other target is
  // named by its label.
  if (comparison.consensus) {
    text += "their consensus (" + solutions::CountOf(comparison.consensus->iterations, "iteration") + ", fit " +
            SignificantText(comparison.consensus->fit, 4) + (comparison.consensus->converged ? "" : ", not converged") +
            ")";
  } else {
    text += comparison.TargetLabel();
  }
  text += "; " + std::to_string(comparison.VariableCount()) + " variables, " + std::to_string(comparison.FactorCount()) +
          " factors";
  // The line break is added together with the text, so nothing left out means no blank second
  // line.
  const std::string leftOut = comparison.DescribeLeftOut();
  if (!leftOut.empty()) text += "\n" + leftOut;
  return text;
}

}  // namespace tandelo::presentation
