// tandelo-calc rotate: one factor solution rotated by a named criterion (oblimin, geomin,
// varimax, promax, toward a target, ...) from many starts, keeping the lowest criterion.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "requests/option_table.h"

namespace tandelo::cli {

class RotateCommand {
 public:
  // Adds the "rotate" subcommand and its options to the program's command line.
  explicit RotateCommand(CLI::App& app);

  // Whether the command line chose this subcommand.
  bool Chosen() const { return command_->parsed(); }

  // Reads the solution (and its target and factor correlations), rotates it and writes the
  // report; returns the exit status. A fault in a file, or between the files, is reported on
  // standard error with status 2 before anything is written to standard output. Throws
  // UsageError for bad option values.
  int Run() const;

 private:
  CLI::App* command_ = nullptr;
  std::string path_;
  std::string phiPath_;
  // The settings as given, by their keys; read by the same rules as the windows' fields. The
  // target's file is among them, under "target".
  requests::RequestTexts texts_;
};

}  // namespace tandelo::cli
