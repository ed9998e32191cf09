#include "solutions/group_alignment.h"

#include <map>
#include <set>
#include <unordered_map>

#include "engine/input_rules.h"
#include "solutions/input_error.h"
#include "solutions/solution_checks.h"

namespace tandelo::solutions {

namespace {

// Each name of a solution with its row; a name twice is a fault.
std::unordered_map<std::string, std::size_t> RowsByName(const LoadingMatrix& solution) {
  std::unordered_map<std::string, std::size_t> rows;
  for (std::size_t v = 0; v < solution.variableNames.size(); ++v) {
    if (!rows.emplace(solution.variableNames[v], v).second) {
      throw InputError(solution.source, "variable '" + solution.variableNames[v] + "' appears twice");
    }
  }
  return rows;
}

// Each name left out, in the order first met, with the files that name it:
// "'v3' (in a.csv, b.csv); 'x' (in c.csv)".
std::string LeftOutList(const std::vector<std::string>& sources, const std::vector<std::vector<std::string>>& leftOut) {
  std::vector<std::string> order;
  std::map<std::string, std::string> namedBy;
  for (std::size_t i = 0; i < leftOut.size(); ++i) {
    for (const std::string& name : leftOut[i]) {
      auto [place, added] = namedBy.emplace(name, sources[i]);
      if (added) {
        order.push_back(name);
      } else {
        place->second += ", " + sources[i];
      }
    }
  }
  std::string list;
  for (const std::string& name : order) list += (list.empty() ? "'" : "; '") + name + "' (in " + namedBy[name] + ")";
  return list;
}

void CheckSameCounts(const std::vector<LoadingMatrix>& solutions) {
  for (const LoadingMatrix& solution : solutions) {
    if (solution.variableCount == solutions.front().variableCount) continue;
    std::string counts;
    for (const LoadingMatrix& each : solutions) {
      counts += (counts.empty() ? "" : ", ") + each.source + " " + std::to_string(each.variableCount);
    }
    throw InputError(SolutionFault::kUnequalVariableCounts, "", "the files hold different numbers of variables: " + counts +
                             "; name the variables in every file to compare those all of them name");
  }
}

// The rows of a solution the names give, in their order.
void KeepNamedRows(LoadingMatrix& solution, const std::unordered_map<std::string, std::size_t>& rows,
                   const std::vector<std::string>& names) {
  const std::size_t count = names.size();
  std::vector<double> kept(count * solution.FactorCount());
  for (std::size_t v = 0; v < count; ++v) {
    const std::size_t row = rows.at(names[v]);
    for (std::size_t f = 0; f < solution.FactorCount(); ++f) kept[f * count + v] = solution.Loading(row, f);
  }
  solution.loadings = std::move(kept);
  solution.variableNames = names;
  solution.variableCount = count;
}

std::string LeftOutList(const AlignedGroups& aligned) {
  std::vector<std::string> sources;
  for (const LoadingMatrix& solution : aligned.solutions) sources.push_back(solution.source);
  return LeftOutList(sources, aligned.leftOut);
}

void AlignByName(AlignedGroups& aligned, std::size_t orderFrom, VariableOverlap overlap) {
  std::vector<std::unordered_map<std::string, std::size_t>> rows;
  for (const LoadingMatrix& solution : aligned.solutions) rows.push_back(RowsByName(solution));
  const auto inEvery = [&](const std::string& name) {
    for (const auto& each : rows) {
      if (!each.contains(name)) return false;
    }
    return true;
  };
  std::vector<std::string> common;
  for (const std::string& name : aligned.solutions[orderFrom].variableNames) {
    if (inEvery(name)) common.push_back(name);
  }
  for (const LoadingMatrix& solution : aligned.solutions) {
    std::vector<std::string>& leftOut = aligned.leftOut.emplace_back();
    for (const std::string& name : solution.variableNames) {
      if (!inEvery(name)) leftOut.push_back(name);
    }
  }
  if (aligned.LeftOutCount() > 0 &&
      (overlap == VariableOverlap::kSameVariablesOnly || common.size() < static_cast<std::size_t>(kMinVariables))) {
    if (overlap == VariableOverlap::kSameVariablesOnly) {
      throw InputError("", "the files name different variables; not named in every file: " + LeftOutList(aligned));
    }
    throw InputError("", "the files share " + CountOf(common.size(), "variable") + ", at least " +
                             std::to_string(kMinVariables) + " are needed; not named in every file: " +
                             LeftOutList(aligned));
  }
  for (std::size_t i = 0; i < aligned.solutions.size(); ++i) KeepNamedRows(aligned.solutions[i], rows[i], common);
}

}  // namespace

std::size_t AlignedGroups::LeftOutCount() const {
  std::size_t count = 0;
  for (const auto& names : leftOut) count += names.size();
  return count;
}

AlignedGroups AlignGroups(std::vector<LoadingMatrix> solutions, std::size_t orderFrom, VariableOverlap overlap) {
  AlignedGroups aligned;
  bool allNamed = !solutions.empty();
  for (const LoadingMatrix& solution : solutions) allNamed = allNamed && solution.HasVariableNames();
  aligned.solutions = std::move(solutions);
  if (!allNamed) {
    CheckSameCounts(aligned.solutions);
    aligned.leftOut.resize(aligned.solutions.size());
    return aligned;
  }
  aligned.match = VariableMatch::ByName;
  AlignByName(aligned, orderFrom, overlap);
  return aligned;
}

std::string DescribeGroupsLeftOut(const std::vector<std::string>& sources,
                                  const std::vector<std::vector<std::string>>& leftOut) {
  std::set<std::string> names;
  for (const auto& each : leftOut) names.insert(each.begin(), each.end());
  if (names.empty()) return {};
  return CountOf(names.size(), "variable") + " not named in every file, left out: " + LeftOutList(sources, leftOut);
}

}  // namespace tandelo::solutions
