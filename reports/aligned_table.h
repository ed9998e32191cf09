// Tables of the text reports: columns as wide as their widest cell, words from the left,
// numbers lined up on their decimal points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/output_buffer.h"

namespace tandelo::reports {

// The blanks between two columns.
inline constexpr std::string_view kColumnGap = "  ";

// Writes the line without its trailing blanks, and a line break.
void WriteLine(std::string& line, OutputBuffer& out);

// Rows of cells laid out in columns, each as wide as its widest cell: words from the left,
// numbers lined up on their decimal points. The first row holds the headings.
class AlignedTable {
 public:
  explicit AlignedTable(std::vector<std::string> headings, std::vector<bool> numeric);

  void Add(std::vector<std::string> row);
  void Write(OutputBuffer& out);

 private:
  std::vector<bool> numeric_;
  std::vector<std::vector<std::string>> columns_;  // cells column by column, headings first
};

}  // namespace tandelo::reports
