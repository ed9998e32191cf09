// Raw data as a statistics package keeps it: one row per case, one column per variable, read
// from a delimited text or from an SPSS, Stata or SAS file. Numbers stay numbers and missing
// values are NaN; text columns keep their cells, for a grouping column.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "solutions/error.h"

namespace tandelo::data {

// A value's label as the file gives it (SPSS, Stata and SAS value labels: 1 = "male").
struct ValueLabel {
  double value = 0.0;
  std::string label;
};

struct DataColumn {
  std::string name;
  // A numeric column keeps values[row], NaN where missing (an empty cell, NA or '.' in a
  // text; system-missing and user-missing values in an SPSS file; Stata's and SAS's missing
  // values). A text column keeps texts[row] ("" where missing) and no values.
  bool numeric = true;
  std::vector<double> values;
  std::vector<std::string> texts;
  std::vector<ValueLabel> valueLabels;  // in the file's order; empty for delimited text
  // Of a text column, its first cell that is not a number and not missing: the case (row of
  // data, from 1) and, in a delimited text, its line and column (line 0 in a file).
  std::size_t firstTextCase = 0;
  solutions::TextPlace firstTextPlace;
};

struct DataTable {
  std::string source;  // names the data in messages: a file name
  std::size_t caseCount = 0;
  std::vector<DataColumn> columns;  // in the file's order, names all different

  // The column named `name` exactly, if any.
  const DataColumn* Find(const std::string& name) const;
  std::optional<std::size_t> IndexOf(const std::string& name) const;
};

}  // namespace tandelo::data
