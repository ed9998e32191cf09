// The variables to factor, named by a list of names and ranges, and the groups of cases.
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_selection.h"
#include "engine/number_text.h"
#include "solutions/cell_number.h"
#include "solutions/input_error.h"

namespace tandelo::data {

namespace {

using solutions::InputError;
using solutions::Quoted;

// Returns a view into the same characters, valid as long as they are; a text of blanks alone comes
// back empty.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<std::size_t> IndexOf(const DataTable& table, std::string_view name) {
  return table.IndexOf(std::string(name));
}

bool Contains(std::span<const std::size_t> columns, std::size_t column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

// The columns of a range FIRST-LAST, from the one '-' where both ends name a column.
std::vector<std::size_t> RangeColumns(const DataTable& table, std::string_view item) {
  std::optional<std::pair<std::size_t, std::size_t>> range;
  std::string_view unknownEnd;
  // Column names may contain '-' themselves, so every dash is tried as the separator. "a-b-c" is
  // tried as "a" to "b-c", then as "a-b" to "c", and a split counts when both ends are columns.
  for (std::size_t dash = item.find('-'); dash != std::string_view::npos; dash = item.find('-', dash + 1)) {
    const std::string_view first = Trimmed(item.substr(0, dash));
    const std::string_view last = Trimmed(item.substr(dash + 1));
    const auto firstIndex = IndexOf(table, first);
    const auto lastIndex = IndexOf(table, last);
    if (!firstIndex || !lastIndex) {
      // Remembers the first split with just one known end, so that the message can name the end
      // that is wrong. When neither end is known it stays empty, and the message speaks of the
      // whole item.
      if (unknownEnd.empty()) unknownEnd = firstIndex ? last : lastIndex ? first : std::string_view();
      continue;
    }
    // Two splits that both work are refused rather than one chosen silently.
    if (range) throw InputError(table.source, Quoted(item) + " reads as more than one range of columns");
    range.emplace(*firstIndex, *lastIndex);
  }
  if (!range) {
    if (unknownEnd.empty()) throw InputError(table.source, "no column is named " + Quoted(item));
    throw InputError(table.source,
                     "no column is named " + Quoted(unknownEnd) + " (an end of the range " + Quoted(item) + ")");
  }
  const auto [first, last] = *range;
  if (first > last) {
    throw InputError(table.source, "the range " + Quoted(item) + " runs backwards: " +
                                       Quoted(table.columns[last].name) + " comes before " +
                                       Quoted(table.columns[first].name) + " in the data");
  }
  std::vector<std::size_t> columns;
  // Both ends are included, so a range from a column to itself gives that one column.
  for (std::size_t c = first; c <= last; ++c) columns.push_back(c);
  return columns;
}

void RequireNumeric(const DataTable& table, std::size_t index) {
  const DataColumn& column = table.columns[index];
  if (column.numeric) return;
  std::string problem = "the column " + Quoted(column.name) + " holds texts, not numbers";
  // firstTextCase counts cases from 1, with 0 for none to show; hence the index one lower into
  // texts.
  if (column.firstTextCase == 0) throw InputError(table.source, problem);
  problem += ": case " + std::to_string(column.firstTextCase) + " reads " +
             Quoted(column.texts[column.firstTextCase - 1]);
  throw InputError(table.source, column.firstTextPlace, problem);
}

// Text columns are passed over here without a word, whereas NamedColumns refuses them, since there
// the user asked for them.
std::vector<std::size_t> EveryNumericColumn(const DataTable& table, std::span<const std::size_t> excluded) {
  std::vector<std::size_t> columns;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c].numeric && !Contains(excluded, c)) columns.push_back(c);
  }
  if (columns.size() < 2) {
    throw InputError(table.source, "has " + std::to_string(columns.size()) +
                                       (columns.size() == 1 ? " numeric column" : " numeric columns") +
                                       " to factor; at least 2 are needed");
  }
  return columns;
}

std::vector<std::size_t> NamedColumns(const DataTable& table, std::string_view spec,
                                      std::span<const std::size_t> excluded) {
  std::vector<std::size_t> columns;
  // The `<=` lets an empty item after a last comma be seen. For "a," the second turn starts at 2,
  // the length of the text, finds an empty item and throws; with `<` the comma would go unnoticed.
  for (std::size_t start = 0; start <= spec.size();) {
    const std::size_t comma = std::min(spec.find(',', start), spec.size());
    const std::string_view item = Trimmed(spec.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) throw InputError(table.source, "the list of variables has an empty item between commas");
    std::vector<std::size_t> itemColumns;
    // The whole item is looked up before it is tried as a range, so a column named "pre-post" can
    // be chosen by its name.
    if (const auto whole = IndexOf(table, item)) {
      if (Contains(excluded, *whole)) {
        throw InputError(table.source, "the column " + Quoted(item) + " splits the cases into groups; it cannot be a variable too");
      }
      itemColumns.push_back(*whole);
    } else {
      // A range takes its columns but those set aside, as the grouping column may lie within it.
      for (const std::size_t c : RangeColumns(table, item)) {
        if (!Contains(excluded, c)) itemColumns.push_back(c);
      }
    }
    for (const std::size_t c : itemColumns) {
      // Checked against the columns of earlier items too: "q1-q3,q2" is refused because the range
      // has already taken q2.
      if (Contains(columns, c)) throw InputError(table.source, "the column " + Quoted(table.columns[c].name) + " is named twice");
      RequireNumeric(table, c);
      columns.push_back(c);
    }
  }
  // Counted after the excluded columns have been dropped, so a range over two columns can still
  // fall short.
  if (columns.size() < 2) {
    throw InputError(table.source, "the list of variables takes " + std::to_string(columns.size()) +
                                       " column only; at least 2 are needed");
  }
  return columns;
}

// The label of a group of a numeric column: its value label, else its shortest text.
std::string NumberLabel(const DataColumn& column, double value) {
  // The first value label with exactly this value is used.
  for (const ValueLabel& label : column.valueLabels) {
    if (label.value == value) return label.label;
  }
  return GeneralText(value);
}

// One group per value the column holds, in R's order of factor levels; each with its value
// as a number, when numeric.
struct ValueGroup {
  CaseGroup group;
  std::optional<double> value;
};

std::vector<ValueGroup> GroupsByValue(const DataColumn& column, std::size_t caseCount) {
  std::vector<ValueGroup> groups;
  if (column.numeric) {
    // The map puts the groups in ascending order of value, and the rows within each stay in the
    // order of the data. A NaN must not become a key: it compares false with every number, which
    // breaks the ordering the map relies on.
    std::map<double, std::vector<std::size_t>> cases;
    for (std::size_t row = 0; row < caseCount; ++row) {
      if (column.values[row] == column.values[row]) cases[column.values[row]].push_back(row);  // NaN is missing
    }
    for (auto& [value, rows] : cases) groups.push_back({{NumberLabel(column, value), std::move(rows)}, value});
  } else {
    std::map<std::string, std::vector<std::size_t>> cases;
    for (std::size_t row = 0; row < caseCount; ++row) {
      // An empty text counts as missing and joins no group. The others sort as texts, so "10"
      // comes before "9".
      if (!column.texts[row].empty()) cases[column.texts[row]].push_back(row);
    }
    for (auto& [text, rows] : cases) groups.push_back({{text, std::move(rows)}, std::nullopt});
  }
  return groups;
}

// The group a pick names: by its label first, then by its value.
std::optional<std::size_t> PickedGroup(const std::vector<ValueGroup>& groups, std::string_view pick) {
  // All labels are tried before any value. If 1 is labelled "male", both "male" and "1" reach that
  // group, unless another group has "1" as its label.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].group.label == pick) return g;
  }
  const std::optional<double> number = solutions::ReadCellNumber(pick, true);
  for (std::size_t g = 0; number && g < groups.size(); ++g) {
    // `number` holds a value here, so the groups of a text column, whose value is empty, cannot
    // match.
    if (groups[g].value == number) return g;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::size_t> SelectVariables(const DataTable& table, std::string_view spec,
                                         std::span<const std::size_t> excluded) {
  // A list of blanks alone is the same as no list, and selects every numeric column not excluded.
  spec = Trimmed(spec);
  return spec.empty() ? EveryNumericColumn(table, excluded) : NamedColumns(table, spec, excluded);
}

std::vector<CaseGroup> SplitIntoGroups(const DataTable& table, const std::string& column,
                                       std::span<const std::string> picks) {
  const DataColumn* values = table.Find(column);
  if (values == nullptr) throw InputError(table.source, "no column is named " + Quoted(column));
  std::vector<ValueGroup> groups = GroupsByValue(*values, table.caseCount);
  // The minimum applies to the groups the column holds, not to the picks: a single pick from a
  // column with several groups is accepted.
  if (groups.size() < 2) {
    const std::string holds =
        groups.empty() ? "no value" : "one value only, " + Quoted(groups.front().group.label);
    throw InputError(table.source, "the column " + Quoted(column) + " holds " + holds +
                                       "; at least 2 groups are needed");
  }
  std::vector<CaseGroup> picked;
  if (picks.empty()) {
    for (ValueGroup& group : groups) picked.push_back(std::move(group.group));
    return picked;
  }
  // Marks groups by index rather than by the text of the pick, so one group picked by its label
  // and again by its value is still caught.
  std::vector<bool> taken(groups.size(), false);
  for (const std::string& pick : picks) {
    const auto g = PickedGroup(groups, Trimmed(pick));
    if (!g) throw InputError(table.source, "the column " + Quoted(column) + " has no group " + Quoted(pick));
    if (taken[*g]) throw InputError(table.source, "the group " + Quoted(groups[*g].group.label) + " is picked twice");
    taken[*g] = true;
    // The groups are returned in the order of the picks, not in the column's order.
    picked.push_back(groups[*g].group);
  }
  return picked;
}

// Takes in every row, counted from 0, without looking for missing values.
CaseGroup AllCases(const DataTable& table, std::string label) {
  CaseGroup group{std::move(label), {}};
  group.cases.reserve(table.caseCount);
  for (std::size_t row = 0; row < table.caseCount; ++row) group.cases.push_back(row);
  return group;
}

}  // namespace tandelo::data
