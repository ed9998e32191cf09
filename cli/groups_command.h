// tandelo-calc groups: many groups' factor solutions of the same variables, each rotated
// toward one target (a group, or the consensus of them all) and compared with it, with the
// chance test after rotation.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/data_file.h"
#include "requests/data_analysis.h"
#include "requests/groups_request.h"
#include "requests/option_table.h"
#include "solutions/group_comparison.h"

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
  int RunOnData() const;
  // Compares the groups; with `data`, the data they were factored from by `analysis`, and
  // bootstraps them when asked.
  int Compare(const requests::GroupsRequest& request, std::vector<solutions::GroupInput> groups,
              const FactoredData* data = nullptr, const requests::DataAnalysisRequest* analysis = nullptr) const;

  CLI::App* command_ = nullptr;
  std::vector<std::string> paths_;
  std::string pictureOut_;  // --picture-out: the rc table as an SVG picture
  std::string dataPath_;  // --data: the groups are those of its grouping column, factored first
  requests::RequestTexts dataTexts_;
  requests::RequestTexts bootstrapTexts_;  // --bootstrap and its options, with --data
  // The settings as given, by their keys; read by the same rules as the windows' fields.
  requests::RequestTexts texts_;
};

}  // namespace tandelo::cli
