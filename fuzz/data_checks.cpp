/*
 * Turns the promises of the data readers and selectors into conditions passed to Require.
 * CheckTable tests a table's own consistency, which CheckSelections then relies on when it indexes
 * columns by case. CheckSelections accepts either a valid selection or an InputError that has a
 * problem text and names the table's source, while CheckError also tests the place an error gives.
 */
#include "fuzz/data_checks.h"

#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "data/data_selection.h"
#include "fuzz/require.h"

namespace tandelo::fuzz {

namespace {

using data::CaseGroup;
using data::DataColumn;
using data::DataTable;

// Counts LF, CR and CRLF each as one break; the CR of a CRLF is skipped and its LF counted. So
// "a\r\nb\rc" has 3 lines, empty text has 1, and a final break opens one more line.
std::size_t LineCount(std::string_view text) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

void CheckVariables(const DataTable& table, const std::vector<std::size_t>& columns,
                    const std::vector<std::size_t>& excluded) {
  Require(columns.size() >= 2);
  Require(std::set<std::size_t>(columns.begin(), columns.end()).size() == columns.size());
  for (const std::size_t c : columns) {
    Require(c < table.columns.size() && table.columns[c].numeric);
    for (const std::size_t set : excluded) Require(c != set);
  }
}

// Every case in at most one group, in order, holding the group's value.
void CheckGroups(const DataTable& table, const DataColumn& column, const std::vector<CaseGroup>& groups) {
  Require(groups.size() >= 2);
  std::vector<bool> grouped(table.caseCount, false);
  for (const CaseGroup& group : groups) {
    Require(!group.cases.empty());
    for (std::size_t i = 0; i < group.cases.size(); ++i) {
      const std::size_t row = group.cases[i];
      // The range test must come first, since it guards the index into grouped. That vector is
      // shared by all the groups, so a case repeated in a later group fails too.
      Require(row < table.caseCount && !grouped[row]);
      Require(i == 0 || row > group.cases[i - 1]);
      grouped[row] = true;
      if (column.numeric) {
        // NaN never equals itself, so a missing value stored as NaN fails here even in a group of
        // one.
        Require(column.values[row] == column.values[group.cases.front()]);
      } else {
        Require(column.texts[row] == column.texts[group.cases.front()] && group.label == column.texts[row]);
      }
    }
  }
}

}  // namespace

void CheckTable(const DataTable& table) {
  Require(!table.columns.empty() && table.caseCount >= 1);
  std::set<std::string> names;
  for (const DataColumn& column : table.columns) {
    Require(!column.name.empty() && names.insert(column.name).second);
    if (column.numeric) {
      Require(column.values.size() == table.caseCount && column.texts.empty());
      Require(column.firstTextCase == 0);
    } else {
      Require(column.texts.size() == table.caseCount && column.values.empty());
      // The case number counts from 1, with 0 for none: 3 means texts[2] must not be empty.
      if (column.firstTextCase > 0) {
        Require(column.firstTextCase <= table.caseCount && !column.texts[column.firstTextCase - 1].empty());
      }
    }
  }
}

void CheckError(const solutions::InputError& error, std::string_view source, std::string_view text) {
  Require(!error.Problem().empty() && error.Source() == source);
  Require(std::string_view(error.what()).starts_with(std::string(source) + ":"));
  const solutions::TextPlace place = error.Place();
  if (place.line == 0) return;
  Require(!text.empty() || place.line == 1);
  Require(place.line >= 1 && place.column >= 1);
  Require(static_cast<std::size_t>(place.line) <= LineCount(text));
  // The column is bounded by the whole text's length, not its own line's; the extra 1 allows a
  // place just past the last character.
  Require(static_cast<std::size_t>(place.column) <= text.size() + 1);
}

void CheckSelections(const DataTable& table, std::string_view spec, std::string_view groupColumn) {
  std::vector<std::size_t> excluded;
  if (const auto group = table.IndexOf(std::string(groupColumn))) excluded.push_back(*group);
  // The try sits inside the loop so that an error for the empty list still lets spec be checked.
  for (const std::string_view list : {std::string_view(), spec}) {
    try {
      CheckVariables(table, data::SelectVariables(table, list, excluded), excluded);
    } catch (const solutions::InputError& error) {
      Require(!error.Problem().empty() && error.Source() == table.source);
    }
  }
  try {
    const std::vector<CaseGroup> groups = data::SplitIntoGroups(table, std::string(groupColumn));
    CheckGroups(table, *table.Find(std::string(groupColumn)), groups);
    // The same groups picked back by their labels, last first.
    std::vector<std::string> picks;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) picks.push_back(group->label);
    const std::vector<CaseGroup> picked = data::SplitIntoGroups(table, std::string(groupColumn), picks);
    Require(picked.size() == groups.size());
    // Picking in reverse must reverse the result: with 3 groups, picked[0] holds the cases of
    // groups[2].
    for (std::size_t g = 0; g < groups.size(); ++g) Require(picked[g].cases == groups[groups.size() - 1 - g].cases);
  } catch (const solutions::InputError& error) {
    Require(!error.Problem().empty() && error.Source() == table.source);
  }
}

}  // namespace tandelo::fuzz
