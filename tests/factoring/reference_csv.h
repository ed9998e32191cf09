// The CSV files R wrote for the factoring tests: a header line of names, then rows of cells
// without quotes; numbers with 17 digits, "NA" for none (read as NaN) and "-Inf"/"Inf".
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace tandelo::factoring::testing_support {

class ReferenceCsv {
 public:
  ReferenceCsv(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::string line;
    std::getline(file, line);
    names_ = Cells(line);
    while (std::getline(file, line)) {
      if (!line.empty()) rows_.push_back(Cells(line));
    }
  }

  std::size_t Rows() const { return rows_.size(); }
  const std::vector<std::string>& Names() const { return names_; }

  const std::string& Text(std::size_t row, const std::string& column) const { return rows_.at(row).at(Index(column)); }
  double Number(std::size_t row, const std::string& column) const { return Parse(Text(row, column)); }
  double Number(std::size_t row, std::size_t column) const { return Parse(rows_.at(row).at(column)); }

  // The whole file as numbers, row by row (a matrix written with its column names).
  std::vector<double> Matrix() const {
    std::vector<double> values;
    for (const auto& row : rows_) {
      for (const auto& cell : row) values.push_back(Parse(cell));
    }
    return values;
  }

 private:
  static std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream stream(line);
    for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
  }

  static double Parse(const std::string& text) {
    if (text == "NA") return std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not a number: " << text;
    return value;
  }

  std::size_t Index(const std::string& column) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == column) return i;
    }
    ADD_FAILURE() << "no column " << column;
    return 0;
  }

  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace tandelo::factoring::testing_support
