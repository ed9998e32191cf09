// tandelo-calc groups: many groups' factor solutions of the same variables, each rotated
// toward one target (a group, or the consensus of them all) and compared with it, with the
// chance test after rotation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/input_rules.h"

namespace tandelo::cli {

class GroupsCommand {
 public:
  // Adds the "groups" subcommand and its options to the program's command line.
  explicit GroupsCommand(CLI::App& app);

  // Whether the command line chose this subcommand.
  bool Chosen() const { return command_->parsed(); }

  // Reads every file, compares and writes the report; returns the exit status. A fault in a
  // file, or between the files, is reported on standard error with status 2 before anything
  // is written to standard output. Throws UsageError for bad option values.
  int Run() const;

 private:
  CLI::App* command_ = nullptr;
  std::vector<std::string> paths_;
  std::string labels_;
  std::string target_ = "consensus";
  std::string subjects_;
  std::string salience_ = std::string(kDefaultSalienceText);
  std::string flagThreshold_ = ".10";
  std::string permutations_;
  std::string seed_ = "1";
  unsigned threads_ = 0;
  std::string format_ = "text";
  std::string layout_ = "auto";
  bool requireSameVariables_ = false;
};

}  // namespace tandelo::cli
