#include "cli/matrix_file.h"

#include "cli/column_file.h"
#include "solutions/target_matrix.h"

namespace tandelo::cli {

namespace {

std::string SourceName(const std::string& path) { return path == kStandardInput ? "standard input" : path; }

}  // namespace

solutions::LoadingMatrix ReadLoadingMatrix(const std::string& path, std::optional<solutions::MatrixLayout> layout) {
  return solutions::ParseLoadingMatrix(ReadColumnFile(path), SourceName(path), layout);
}

solutions::LoadingMatrix ReadTargetMatrix(const std::string& path, std::optional<solutions::MatrixLayout> layout) {
  return solutions::ParseTargetMatrix(ReadColumnFile(path), SourceName(path), layout);
}

solutions::FactorCorrelations ReadFactorCorrelations(const std::string& path) {
  return solutions::ParseFactorCorrelations(ReadColumnFile(path), SourceName(path));
}

}  // namespace tandelo::cli
