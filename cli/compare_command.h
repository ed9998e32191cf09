// tandelo-calc compare: two whole factor solutions, every pair of factors, the best
// one-to-one matching and an optional chance baseline; or B rotated toward A first,
// orthogonally or obliquely; patterns or structures of oblique solutions with their factor
// correlations.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "requests/option_table.h"

namespace tandelo::cli {

class CompareCommand {
 public:
  // Adds the "compare" subcommand and its options to the program's command line.
  explicit CompareCommand(CLI::App& app);

  // Whether the command line chose this subcommand.
  bool Chosen() const { return command_->parsed(); }

  // Reads both files, compares and writes the report; returns the exit status. A fault in
  // a file is reported as "FILE:LINE:COLUMN: ..." on standard error with status 2, before
  // anything is written to standard output. Throws UsageError for bad option values.
  int Run() const;

 private:
  void CheckInputsGiven() const;

  CLI::App* command_ = nullptr;
  std::string pathA_;
  std::string pathB_;
  std::string rotatedOut_;
  std::string phiPathA_;
  std::string phiPathB_;
  std::string dataPath_;  // --data: A and B are two groups of it, factored first
  requests::RequestTexts dataTexts_;
  requests::RequestTexts bootstrapTexts_;  // --bootstrap and its options, with --data
  // The settings as given, by their keys; read by the same rules as the windows' fields.
  requests::RequestTexts texts_;
};

}  // namespace tandelo::cli
