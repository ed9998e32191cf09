#include "cli/matrix_file.h"

#include "cli/column_file.h"

namespace tandelo::cli {

solutions::LoadingMatrix ReadLoadingMatrix(const std::string& path) {
  return solutions::ParseLoadingMatrix(ReadColumnFile(path),
                                       path == kStandardInput ? std::string("standard input") : path);
}

}  // namespace tandelo::cli
