// Runs tandelo-calc in a child process with files of our own as its three standard streams.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tandelo::test {

// tandelo-calc's exit statuses that every command shares.
inline constexpr int kCompared = 0;     // the work was done and its report written
inline constexpr int kUsageError = 2;   // a bad option, or a missing or unreadable file
inline constexpr int kWriteFailed = 3;  // standard output could not be written

struct CalcRun {
  int exitStatus = -1;  // -1 when the program did not exit normally (a crash)
  std::string standardOutput;
  std::string standardError;
};

// A fresh directory, removed with everything in it when the object goes.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes the bytes exactly as given and returns the file's path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);

// Where the program's standard output goes.
enum class Output {
  File,        // kept, and returned as standardOutput
  FullDisk,    // /dev/full: every write fails with "No space left on device"
  ClosedPipe,  // a pipe nobody reads any more, as with `| head` once head has ended
};

// Runs the built program with the arguments, feeding standardInput to it.
CalcRun RunCalc(const std::vector<std::string>& arguments, const std::string& standardInput = "",
                Output output = Output::File);

}  // namespace tandelo::test
