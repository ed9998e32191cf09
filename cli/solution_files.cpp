/*
 * Turns each group's label into a file stem, then writes the group's loadings and, where it has
 * them, its factor correlations as CSV files. A first pass over the groups compares the stems, so
 * a clash throws before the folder is made. A second pass writes the files and gathers their paths
 * in group order.
 */
#include "cli/solution_files.h"

#include <filesystem>
#include <set>

#include "cli/usage_error.h"
#include "cli/report_output.h"
#include "reports/comparison_reports.h"

namespace tandelo::cli {

std::string FileStem(const std::string& label) {
  std::string stem;
  for (const char c : label) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '-' || c == '_';
    // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores.
    stem += kept ? c : '_';
  }
  if (stem.empty()) return "all";
  // Only the first dot changes: ".." becomes "_.".
  if (stem.find_first_not_of('.') == std::string::npos) stem.replace(0, 1, "_");
  return stem;
}

std::vector<std::string> WriteSolutionFiles(const std::string& folder,
                                            const std::vector<factoring::GroupSolution>& groups) {
  std::set<std::string> stems;
  for (const factoring::GroupSolution& group : groups) {
    // Labels "a/b" and "a b" both give "a_b", so the second insert fails.
    if (!stems.insert(FileStem(group.label)).second) {
      throw UsageError("the groups '" + group.label + "' and another share the file name " + FileStem(group.label) +
                       ".csv in --solutions-out");
    }
  }
  std::error_code error;
  // Returns false without an error when the folder already exists, so the error code is tested
  // instead.
  std::filesystem::create_directories(folder, error);
  if (error) throw UsageError("cannot make the folder " + folder + ": " + error.message());
  std::vector<std::string> written;
  for (const factoring::GroupSolution& group : groups) {
    const std::filesystem::path loadings = std::filesystem::path(folder) / (FileStem(group.label) + ".csv");
    solutions::LoadingMatrix pattern = group.pattern;
    pattern.variableNames = group.variables;
    WriteLoadingMatrixFile(loadings.string(), pattern, "--solutions-out");
    written.push_back(loadings.string());
    if (group.phi) {
      const std::filesystem::path phi = std::filesystem::path(folder) / (FileStem(group.label) + "-phi.csv");
      WriteLoadingMatrixFile(phi.string(), reports::FactorCorrelationsAsMatrix(*group.phi), "--solutions-out");
      written.push_back(phi.string());
    }
  }
  return written;
}

}  // namespace tandelo::cli
