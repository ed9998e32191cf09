#include "cli/matrix_file.h"

#include "cli/column_file.h"
#include "solutions/target_matrix.h"

#include <iostream>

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

SolutionFile ReadSolutionFile(const std::string& path, std::optional<solutions::MatrixLayout> layout, bool target) {
  const std::string text = ReadColumnFile(path);
  const std::string source = SourceName(path);
  SolutionFile file{target ? solutions::ParseTargetMatrix(text, source, layout)
                           : solutions::ParseLoadingMatrix(text, source, layout),
                    std::nullopt};
  if (solutions::PrintoutHoldsCorrelations(text)) file.phi = solutions::ParseFactorCorrelations(text, source);
  return file;
}

std::optional<solutions::FactorCorrelations> TakePrintedPhi(std::optional<solutions::FactorCorrelations> phi,
                                                            std::string_view others) {
  if (phi) {
    std::cerr << phi->source << ": factor correlations read from the " << solutions::CorrelationLayoutName(phi->layout)
              << " too (" << others << " gives others)\n";
  }
  return phi;
}

}  // namespace tandelo::cli
