#include "cli/column_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/file_handle.h"
#include "cli/usage_error.h"

namespace tandelo::cli {

namespace {

std::string DescribeFile(const std::string& path) {
  return path == kStandardInput ? std::string("standard input") : "'" + path + "'";
}

[[noreturn]] void ThrowUnreadable(const std::string& path, int error) {
  const std::string reason = error != 0 ? std::strerror(error) : "read error";
  throw UsageError("cannot read " + DescribeFile(path) + ": " + reason);
}

// C streams rather than iostreams: ferror() reports a failed read (a directory, an I/O
// error) that an ifstream would pass off as an early end of file.
std::string ReadAll(std::FILE* file, const std::string& path) {
  std::string text;
  // Room for a regular file at once, rather than growing (and copying) as it is read.
  struct stat status {};
  if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    text.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[64 * 1024];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
  if (std::ferror(file)) ThrowUnreadable(path, errno);
  return text;
}

}  // namespace

std::string ReadColumnFile(const std::string& path) {
  if (path == kStandardInput) return ReadAll(stdin, path);
  errno = 0;
  const FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) ThrowUnreadable(path, errno);
  return ReadAll(file.get(), path);
}

void CheckStandardInputUsedOnce(const std::vector<std::string>& paths) {
  if (std::count(paths.begin(), paths.end(), kStandardInput) > 1) {
    throw UsageError("standard input ('-') can be read for one factor only");
  }
}

}  // namespace tandelo::cli
