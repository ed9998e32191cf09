#include "cli/solution_files.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "cli/usage_error.h"
#include "engine/number_text.h"
#include "reports/report_text.h"

namespace tandelo::cli {

namespace {

std::string LoadingsText(const factoring::GroupSolution& group) {
  const solutions::LoadingMatrix& pattern = group.pattern;
  std::string text;
  for (const std::string& name : pattern.factorNames) text += "," + reports::CsvField(name);
  text += '\n';
  for (std::size_t v = 0; v < pattern.variableCount; ++v) {
    text += reports::CsvField(group.variables[v]);
    for (std::size_t f = 0; f < pattern.FactorCount(); ++f) text += "," + ShortestText(pattern.Loading(v, f));
    text += '\n';
  }
  return text;
}

std::string PhiText(const solutions::FactorCorrelations& phi) {
  std::string text;
  for (const std::string& name : phi.factorNames) text += "," + reports::CsvField(name);
  text += '\n';
  for (std::size_t r = 0; r < phi.FactorCount(); ++r) {
    text += reports::CsvField(phi.factorNames[r]);
    for (std::size_t c = 0; c < phi.FactorCount(); ++c) text += "," + ShortestText(phi.At(r, c));
    text += '\n';
  }
  return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) throw UsageError("cannot write " + path.string());
}

}  // namespace

std::string FileStem(const std::string& label) {
  std::string stem;
  for (const char c : label) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '-' || c == '_';
    stem += kept ? c : '_';
  }
  if (stem.empty()) return "all";
  if (stem.find_first_not_of('.') == std::string::npos) stem.replace(0, 1, "_");
  return stem;
}

std::vector<std::string> WriteSolutionFiles(const std::string& folder,
                                            const std::vector<factoring::GroupSolution>& groups) {
  std::set<std::string> stems;
  for (const factoring::GroupSolution& group : groups) {
    if (!stems.insert(FileStem(group.label)).second) {
      throw UsageError("the groups '" + group.label + "' and another share the file name " + FileStem(group.label) +
                       ".csv in --solutions-out");
    }
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw UsageError("cannot make the folder " + folder + ": " + error.message());
  std::vector<std::string> written;
  for (const factoring::GroupSolution& group : groups) {
    const std::filesystem::path loadings = std::filesystem::path(folder) / (FileStem(group.label) + ".csv");
    WriteFile(loadings, LoadingsText(group));
    written.push_back(loadings.string());
    if (group.phi) {
      const std::filesystem::path phi = std::filesystem::path(folder) / (FileStem(group.label) + "-phi.csv");
      WriteFile(phi, PhiText(*group.phi));
      written.push_back(phi.string());
    }
  }
  return written;
}

}  // namespace tandelo::cli
