// tandelo-calc efa: the exploratory factor analysis of each group of a data set, as psych's
// fa computes it, with the factors rotated from several starts.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "requests/option_table.h"

namespace tandelo::cli {

class EfaCommand {
 public:
  explicit EfaCommand(CLI::App& app);

  bool Chosen() const { return command_->parsed(); }

  // Reads the data, factors each group and writes the report (and, with --solutions-out,
  // each group's loadings and factor correlations as files compare and groups read); returns
  // the exit status. A fault in the data is reported on standard error with status 2 before
  // anything is written. Throws UsageError for bad option values.
  int Run() const;

 private:
  CLI::App* command_ = nullptr;
  std::string path_;
  std::string solutionsOut_;
  requests::RequestTexts texts_;
};

// tandelo-calc parallel: Horn's parallel analysis of each group, for the number of factors.
class ParallelCommand {
 public:
  explicit ParallelCommand(CLI::App& app);

  bool Chosen() const { return command_->parsed(); }
  int Run() const;

 private:
  CLI::App* command_ = nullptr;
  std::string path_;
  requests::RequestTexts texts_;
};

}  // namespace tandelo::cli
