// Tables of the text reports: columns as wide as their widest cell, words from the left,
// numbers lined up on their decimal points; matrices of loadings and correlations among them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/shown_numbers.h"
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

// A loading or a correlation to three decimals ("0.181", "-1.000"), as every front end shows it;
// "NA" for a figure that is not a finite number, such as an RMSEA bound that was not found.
using presentation::ThreeDecimals;

// A blank line, the title and a blank line, then a matrix stored column by column (as many
// values as rows × columns) as a table: the row names down, the column names across, each
// value to three decimals.
void WriteMatrix(std::string_view title, const std::vector<std::string>& rowNames,
                 const std::vector<std::string>& columnNames, std::span<const double> values, OutputBuffer& out);

}  // namespace tandelo::reports
