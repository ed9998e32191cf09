// The reference files R wrote for the factoring tests (data/): matrices with a column of row
// names, and raw data tables, comma separated with NA for a missing value.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_table.h"
#include "engine/number_chars.h"
#include "tests/solutions/reference_text.h"

namespace tandelo::factoring::testing_support {

inline std::string FactoringDataFile(const std::string& name) {
  return solutions::testing_support::ReadDataFile(TANDELO_FACTORING_DATA, name);
}

inline std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream row(line);
  for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

inline double CellNumber(const std::string& cell) {
  if (cell == "NA") return std::numeric_limits<double>::quiet_NaN();
  double value = 0.0;
  const auto read = ReadDouble(cell.data(), cell.data() + cell.size(), value);
  EXPECT_TRUE(read.ec == std::errc() && read.ptr == cell.data() + cell.size()) << cell;
  return value;
}

inline double LargestDifference(const std::vector<double>& ours, const std::vector<double>& theirs) {
  EXPECT_EQ(ours.size(), theirs.size());
  double largest = 0.0;
  for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
    largest = std::max(largest, std::abs(ours[i] - theirs[i]));
  }
  return largest;
}

// A header row of column names, then rows of numbers.
struct Rows {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // The cell of row `row` under the column named `column`.
  const std::string& Cell(std::size_t row, const std::string& column) const {
    const auto at = std::find(header.begin(), header.end(), column);
    if (at == header.end()) ADD_FAILURE() << "no column " << column;
    return rows.at(row).at(static_cast<std::size_t>(at - header.begin()));
  }
  double Number(std::size_t row, const std::string& column) const { return CellNumber(Cell(row, column)); }
};

inline Rows ReadRows(const std::string& name) {
  std::istringstream lines(FactoringDataFile(name));
  Rows read;
  for (std::string line; std::getline(lines, line);) {
    if (read.header.empty()) {
      read.header = Cells(line);
    } else if (!line.empty()) {
      read.rows.push_back(Cells(line));
    }
  }
  return read;
}

// A matrix R's write_matrix wrote: a header with an empty first cell, each row named.
struct NamedMatrix {
  std::vector<std::string> rowNames;
  std::vector<std::string> columnNames;
  std::vector<double> values;  // row by row

  double At(std::size_t row, std::size_t column) const { return values[row * columnNames.size() + column]; }
  std::vector<double> Column(const std::string& name) const {
    std::vector<double> column;
    for (std::size_t c = 0; c < columnNames.size(); ++c) {
      if (columnNames[c] != name) continue;
      for (std::size_t r = 0; r < rowNames.size(); ++r) column.push_back(At(r, c));
      return column;
    }
    ADD_FAILURE() << "no column " << name;
    return column;
  }
};

inline NamedMatrix ReadNamedMatrix(const std::string& name) {
  const Rows read = ReadRows(name);
  NamedMatrix matrix;
  matrix.columnNames.assign(read.header.begin() + 1, read.header.end());
  for (const std::vector<std::string>& row : read.rows) {
    EXPECT_EQ(row.size(), read.header.size()) << name;
    matrix.rowNames.push_back(row.front());
    for (std::size_t c = 1; c < row.size(); ++c) matrix.values.push_back(CellNumber(row[c]));
  }
  return matrix;
}

// Raw data with a header of names and only numbers (NA missing) below it.
inline data::DataTable ReadDataTable(const std::string& name) {
  const Rows read = ReadRows(name);
  data::DataTable table;
  table.source = name;
  table.caseCount = read.rows.size();
  for (const std::string& column : read.header) table.columns.push_back({.name = column});
  for (const std::vector<std::string>& row : read.rows) {
    EXPECT_EQ(row.size(), read.header.size()) << name;
    for (std::size_t c = 0; c < table.columns.size(); ++c) table.columns[c].values.push_back(CellNumber(row[c]));
  }
  return table;
}

// R's matrix, row by row, as the library keeps loadings: factor by factor.
inline std::vector<double> FactorByFactor(const NamedMatrix& matrix) {
  std::vector<double> columns;
  for (const std::string& name : matrix.columnNames) {
    const std::vector<double> column = matrix.Column(name);
    columns.insert(columns.end(), column.begin(), column.end());
  }
  return columns;
}

}  // namespace tandelo::factoring::testing_support
