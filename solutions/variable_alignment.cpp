#include "solutions/variable_alignment.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "solutions/input_error.h"

namespace tandelo::solutions {

namespace {

using NameIndex = std::unordered_map<std::string, std::size_t>;

NameIndex IndexNames(const LoadingMatrix& matrix) {
  NameIndex index;
  for (std::size_t v = 0; v < matrix.variableNames.size(); ++v) {
    if (!index.emplace(matrix.variableNames[v], v).second) {
      throw InputError(matrix.source, "variable '" + matrix.variableNames[v] + "' appears twice");
    }
  }
  return index;
}

// The names of `from` that `to` lacks, in the order of `from`, quoted and joined.
std::string Missing(const LoadingMatrix& from, const NameIndex& to) {
  std::string list;
  for (const std::string& name : from.variableNames) {
    if (to.contains(name)) continue;
    list += (list.empty() ? "'" : ", '") + name + "'";
  }
  return list;
}

// Puts second's rows in first's order; returns, for each of second's rows as read, its new row.
std::vector<std::size_t> AlignByName(const LoadingMatrix& first, LoadingMatrix& second) {
  const NameIndex firstIndex = IndexNames(first);
  const NameIndex secondIndex = IndexNames(second);
  const std::string missingInSecond = Missing(first, secondIndex);
  const std::string missingInFirst = Missing(second, firstIndex);
  if (!missingInSecond.empty() || !missingInFirst.empty()) {
    std::string problem = "the two files name different variables:";
    if (!missingInSecond.empty()) problem += " missing from " + second.source + ": " + missingInSecond + ";";
    if (!missingInFirst.empty()) problem += " missing from " + first.source + ": " + missingInFirst + ";";
    problem.pop_back();
    throw InputError("", problem);
  }

  std::vector<double> reordered(second.loadings.size());
  std::vector<std::size_t> rowsAsRead(first.variableCount);
  const std::size_t count = first.variableCount;
  for (std::size_t v = 0; v < count; ++v) {
    const std::size_t from = secondIndex.at(first.variableNames[v]);
    rowsAsRead[from] = v;
    for (std::size_t f = 0; f < second.FactorCount(); ++f) {
      reordered[f * count + v] = second.loadings[f * count + from];
    }
  }
  second.loadings = std::move(reordered);
  second.variableNames = first.variableNames;
  return rowsAsRead;
}

}  // namespace

AlignedSolutions AlignVariables(LoadingMatrix a, LoadingMatrix b) {
  if (a.HasVariableNames() && b.HasVariableNames()) {
    std::vector<std::size_t> rowsAsRead = AlignByName(a, b);
    return {std::move(a), std::move(b), VariableMatch::ByName, std::move(rowsAsRead)};
  }
  if (a.variableCount != b.variableCount) {
    throw InputError("", "the two files hold different numbers of variables: " + a.source + " " +
                             std::to_string(a.variableCount) + ", " + b.source + " " +
                             std::to_string(b.variableCount));
  }
  return {std::move(a), std::move(b), VariableMatch::ByPosition, {}};
}

}  // namespace tandelo::solutions
