// A loading matrix, a target or factor correlations read from a file or standard input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"

namespace tandelo::cli {

// Reads the file (or standard input for "-") and parses it in the layout given, or the one
// it shows, naming it in messages as given (or "standard input"). Throws UsageError when it
// cannot be read, and the parser's solutions::InputError for a fault in it.
solutions::LoadingMatrix ReadLoadingMatrix(const std::string& path,
                                           std::optional<solutions::MatrixLayout> layout = std::nullopt);

// The same for a target whose NA cells are unspecified loadings (solutions::ParseTargetMatrix).
solutions::LoadingMatrix ReadTargetMatrix(const std::string& path,
                                          std::optional<solutions::MatrixLayout> layout = std::nullopt);

// Factor correlations read from a file or standard input, as ReadLoadingMatrix reads loadings.
solutions::FactorCorrelations ReadFactorCorrelations(const std::string& path);

// A solution's loadings (as ReadLoadingMatrix or, for a target, ReadTargetMatrix reads them)
// and, when its file is a printout that also holds factor correlations (psych's fa, R's
// factanal), those too, from one reading of the file.
struct SolutionFile {
  solutions::LoadingMatrix loadings;
  std::optional<solutions::FactorCorrelations> phi;
};
SolutionFile ReadSolutionFile(const std::string& path, std::optional<solutions::MatrixLayout> layout, bool target);

// A printout's own factor correlations, taken when no option gave others: standard error says
// so, naming the options (`others`, "--phi") that would. Leaving them out would rotate an
// oblique solution as if its factors were uncorrelated.
std::optional<solutions::FactorCorrelations> TakePrintedPhi(std::optional<solutions::FactorCorrelations> phi,
                                                            std::string_view others);

}  // namespace tandelo::cli
