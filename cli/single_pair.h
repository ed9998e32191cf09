// The single-pair calculation: the six entry texts of the window in, its results out.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "engine/input_rules.h"

namespace tandelo::cli {

class SinglePairCommand {
 public:
  // Registers the calculation's options on the program's own command line.
  explicit SinglePairCommand(CLI::App& app);

  // Reads both columns, runs the calculation and reports it; returns the exit status.
  // Throws UsageError, before anything is written to standard output, when a column is
  // missing or cannot be read.
  int Run() const;

 private:
  bool json_ = false;
  bool readBack_ = false;
  // The window's initial texts: empty counts and the default salience.
  std::string variables_;
  std::string subjects1_;
  std::string subjects2_;
  std::string salience_ = std::string(kDefaultSalienceText);
  std::string factor1Path_;
  std::string factor2Path_;
  // Not marked required in the parser, so that other commands can share the command line.
  const CLI::Option* factor1Option_ = nullptr;
  const CLI::Option* factor2Option_ = nullptr;
};

}  // namespace tandelo::cli
