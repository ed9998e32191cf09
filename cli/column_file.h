// Reading a loading column from a file or standard input, byte for byte.
#pragma once

#include <string>
#include <vector>

namespace tandelo::cli {

// The path that stands for standard input.
inline constexpr const char* kStandardInput = "-";

// Every byte of the file (or of standard input for "-"), with no line-ending translation.
// Throws UsageError naming the path when it cannot be read.
std::string ReadColumnFile(const std::string& path);

// Throws UsageError when more than one of the paths is "-": standard input can be read once.
void CheckStandardInputUsedOnce(const std::vector<std::string>& paths);

}  // namespace tandelo::cli
