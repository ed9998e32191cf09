// A C stream that closes itself.
#pragma once

#include <cstdio>
#include <memory>

namespace tandelo::cli {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open file, closed when the handle goes; empty when fopen failed.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace tandelo::cli
