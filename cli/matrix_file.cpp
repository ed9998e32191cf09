#include "cli/matrix_file.h"

#include "cli/column_file.h"

namespace tandelo::cli {

solutions::LoadingMatrix ReadLoadingMatrix(const std::string& path, std::optional<solutions::MatrixLayout> layout) {
  return solutions::ParseLoadingMatrix(ReadColumnFile(path),
                                       path == kStandardInput ? std::string("standard input") : path, layout);
}

}  // namespace tandelo::cli
