/*
 * Brings two loading matrices to the same variables in the same row order, so that later code can
 * compare them row by row. When both name their variables, rows are matched by name: second's rows
 * follow first's order, unshared variables are dropped or refused as the overlap setting says, and
 * the way back to second's reading order is recorded. Otherwise rows are matched by position and
 * the counts must agree. Both matrices are taken by value and handed back inside the result.
 */
#include "solutions/variable_alignment.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input_rules.h"
#include "solutions/input_error.h"

namespace tandelo::solutions {

namespace {

using NameIndex = std::unordered_map<std::string, std::size_t>;

// Maps each name to its row. Refusing duplicates here is what lets the code below count shared
// names by subtraction and move each name out once. Names must match exactly, including case.
NameIndex IndexNames(const LoadingMatrix& matrix) {
  NameIndex index;
  for (std::size_t v = 0; v < matrix.variableNames.size(); ++v) {
    if (!index.emplace(matrix.variableNames[v], v).second) {
      throw InputError(matrix.source, "variable '" + matrix.variableNames[v] + "' appears twice");
    }
  }
  return index;
}

// The names of `from` that `to` lacks, in the order of `from`.
std::vector<std::string> Missing(const LoadingMatrix& from, const NameIndex& to) {
  std::vector<std::string> missing;
  for (const std::string& name : from.variableNames) {
    if (!to.contains(name)) missing.push_back(name);
  }
  return missing;
}

std::string QuotedList(const std::vector<std::string>& names) {
  std::string list;
  // The separator is chosen before the append, so x and y give 'x', 'y' and an empty input gives
  // an empty string.
  for (const std::string& name : names) list += (list.empty() ? "'" : ", '") + name + "'";
  return list;
}

// "missing from B: 'x'; missing from A: 'y'", naming only the sides that miss any.
std::string MissingText(const LoadingMatrix& first, const std::vector<std::string>& onlyInFirst,
                        const LoadingMatrix& second, const std::vector<std::string>& onlyInSecond) {
  // Each part opens with a space, to follow the caller's colon, and closes with a semicolon; the
  // last one is removed at the end. At least one list must therefore hold a name, or pop_back
  // would act on an empty string.
  std::string text;
  if (!onlyInFirst.empty()) text += " missing from " + second.source + ": " + QuotedList(onlyInFirst) + ";";
  if (!onlyInSecond.empty()) text += " missing from " + first.source + ": " + QuotedList(onlyInSecond) + ";";
  text.pop_back();
  return text;
}

// Keeps the rows of the matrix whose numbers `rows` gives, in that order.
void KeepRows(LoadingMatrix& matrix, const std::vector<std::size_t>& rows) {
  const std::size_t count = rows.size();
  // Loadings lie factor by factor, so a new row count shifts every later factor and the values go
  // to a fresh buffer. Keeping rows {2, 0} of two factors gives row 2 and row 0 of factor 0, then
  // the same two of factor 1.
  std::vector<double> kept(count * matrix.FactorCount());
  std::vector<std::string> names(count);
  for (std::size_t v = 0; v < count; ++v) {
    for (std::size_t f = 0; f < matrix.FactorCount(); ++f) kept[f * count + v] = matrix.Loading(rows[v], f);
    // The name is moved out of its old place, so a row number must not occur twice in rows.
    names[v] = std::move(matrix.variableNames[rows[v]]);
  }
  matrix.loadings = std::move(kept);
  matrix.variableNames = std::move(names);
  // Set last, after the loop has read the old loadings under the old count.
  matrix.variableCount = count;
}

// Keeps the variables both name, second's rows in first's order; fills in what was left
// out and, for each of second's kept rows as read, its new row.
void AlignByName(AlignedSolutions& aligned, VariableOverlap overlap) {
  LoadingMatrix& first = aligned.a;
  LoadingMatrix& second = aligned.b;
  const NameIndex firstIndex = IndexNames(first);
  const NameIndex secondIndex = IndexNames(second);
  aligned.onlyInA = Missing(first, secondIndex);
  aligned.onlyInB = Missing(second, firstIndex);
  // Names are unique within a file, so first's variables less those second lacks are the shared
  // ones.
  const std::size_t common = first.variableCount - aligned.onlyInA.size();
  // The minimum is tested only when something would be left out; files naming the same variables
  // go through here whatever their number.
  if (aligned.LeftOutCount() > 0 &&
      (overlap == VariableOverlap::kSameVariablesOnly || common < static_cast<std::size_t>(kMinVariables))) {
    const std::string missing = MissingText(first, aligned.onlyInA, second, aligned.onlyInB);
    if (overlap == VariableOverlap::kSameVariablesOnly) {
      throw InputError("", "the two files name different variables:" + missing);
    }
    throw InputError("", "the two files share " + std::to_string(common) + (common == 1 ? " variable" : " variables") +
                             ", at least " + std::to_string(kMinVariables) + " are needed:" + missing);
  }

  std::vector<std::size_t> firstRows;
  std::vector<std::size_t> secondRows;
  // Walking first's rows leaves firstRows ascending and secondRows parallel to it: entry i of both
  // is the same variable.
  for (std::size_t v = 0; v < first.variableCount; ++v) {
    const auto in = secondIndex.find(first.variableNames[v]);
    if (in == secondIndex.end()) continue;
    firstRows.push_back(v);
    secondRows.push_back(in->second);
  }
  // Second's kept rows in the order read, each with its row after alignment.
  std::vector<std::size_t> byReadOrder(secondRows.size());
  // Sorting the new row numbers by the old rows they came from inverts the mapping. If secondRows
  // is {2, 0, 1}, second's rows 0, 1, 2 as read now stand at 1, 2, 0, and byReadOrder becomes {1,
  // 2, 0}.
  for (std::size_t row = 0; row < secondRows.size(); ++row) byReadOrder[row] = row;
  std::sort(byReadOrder.begin(), byReadOrder.end(),
            [&](std::size_t x, std::size_t y) { return secondRows[x] < secondRows[y]; });
  // With nothing dropped, first already has its final rows; second is rebuilt regardless, since
  // its order may differ even when the names are the same.
  if (aligned.onlyInA.size() > 0) KeepRows(first, firstRows);
  KeepRows(second, secondRows);
  aligned.bRowsAsRead = std::move(byReadOrder);
}

}  // namespace

// One file without names is enough to fall back to matching by position.
AlignedSolutions AlignVariables(LoadingMatrix a, LoadingMatrix b, VariableOverlap overlap) {
  if (a.HasVariableNames() && b.HasVariableNames()) {
    AlignedSolutions aligned{std::move(a), std::move(b), VariableMatch::ByName, {}, {}, {}};
    AlignByName(aligned, overlap);
    return aligned;
  }
  if (a.variableCount != b.variableCount) {
    throw InputError("", "the two files hold different numbers of variables: " + a.source + " " +
                             std::to_string(a.variableCount) + ", " + b.source + " " +
                             std::to_string(b.variableCount));
  }
  // No row moved and none was left out, so all three lists stay empty.
  return {std::move(a), std::move(b), VariableMatch::ByPosition, {}, {}, {}};
}

std::string DescribeLeftOut(const std::vector<std::string>& onlyInA, const std::vector<std::string>& onlyInB) {
  const std::size_t count = onlyInA.size() + onlyInB.size();
  // An empty result tells the caller that there is nothing to report.
  if (count == 0) return {};
  std::string line = std::to_string(count) + (count == 1 ? " variable" : " variables") +
                     " named in one solution only, left out: ";
  // With x only in A and y only in B the line ends: 'x' (only in A); 'y' (only in B).
  if (!onlyInA.empty()) line += QuotedList(onlyInA) + " (only in A)";
  if (!onlyInA.empty() && !onlyInB.empty()) line += "; ";
  if (!onlyInB.empty()) line += QuotedList(onlyInB) + " (only in B)";
  return line;
}

}  // namespace tandelo::solutions
