// The oblique test data (tests/solutions/data/oblique) as the command-line tests use it:
// files by name, CSV files of numbers read back, and arguments that name files of the data
// or of a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"

namespace tandelo::test {

inline std::string Data(const std::string& name) { return std::string(TANDELO_OBLIQUE_DATA) + "/" + name; }

// The numbers of a CSV file written with a header row and a first column of names, row by row.
inline std::vector<std::vector<double>> CsvNumbers(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<double>& row = rows.emplace_back();
    std::istringstream cells(line);
    std::string cell;
    std::getline(cells, cell, ',');  // the name
    while (std::getline(cells, cell, ',')) {
      double value = 0.0;
      std::from_chars(cell.data(), cell.data() + cell.size(), value);
      row.push_back(value);
    }
  }
  return rows;
}

inline double LargestDifference(const std::vector<std::vector<double>>& expected, const nlohmann::json& actual) {
  double largest = 0.0;
  EXPECT_EQ(actual.size(), expected.size());
  for (std::size_t r = 0; r < expected.size() && r < actual.size(); ++r) {
    for (std::size_t c = 0; c < expected[r].size(); ++c) {
      largest = std::fmax(largest, std::fabs(actual[r][c].get<double>() - expected[r][c]));
    }
  }
  return largest;
}

// The arguments with "@name=text" standing for a file of that text in the scratch folder and
// "bfi_..." for a file of the oblique test data.
inline std::vector<std::string> WithFiles(const ScratchDirectory& scratch, const std::vector<std::string>& given) {
  std::vector<std::string> arguments;
  for (const std::string& argument : given) {
    if (argument.starts_with("@")) {
      const auto equals = argument.find('=');
      arguments.push_back(scratch.Write(argument.substr(1, equals - 1), argument.substr(equals + 1)));
    } else {
      arguments.push_back(argument.starts_with("bfi_") ? Data(argument) : argument);
    }
  }
  return arguments;
}

}  // namespace tandelo::test
