#include "reports/aligned_table.h"

#include <algorithm>
#include <utility>

#include "reports/report_text.h"

namespace tandelo::reports {

void WriteLine(std::string& line, OutputBuffer& out) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out << line << '\n';
}

AlignedTable::AlignedTable(std::vector<std::string> headings, std::vector<bool> numeric)
    : numeric_(std::move(numeric)), columns_(headings.size()) {
  for (std::size_t c = 0; c < headings.size(); ++c) columns_[c].push_back(std::move(headings[c]));
}

void AlignedTable::Add(std::vector<std::string> row) {
  for (std::size_t c = 0; c < columns_.size(); ++c) columns_[c].push_back(std::move(row[c]));
}

void AlignedTable::Write(OutputBuffer& out) {
  std::vector<std::size_t> widths(columns_.size(), 0);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (numeric_[c]) {
      std::vector<std::string> cells(columns_[c].begin() + 1, columns_[c].end());
      AlignOnPoint(cells);
      std::move(cells.begin(), cells.end(), columns_[c].begin() + 1);
    }
    for (const std::string& cell : columns_[c]) widths[c] = std::max(widths[c], DisplayWidth(cell));
  }
  for (std::size_t r = 0; r < columns_.front().size(); ++r) {
    std::string line;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (c > 0) line += kColumnGap;
      line += PadRight(columns_[c][r], widths[c]);
    }
    WriteLine(line, out);
  }
}

void WriteMatrix(std::string_view title, const std::vector<std::string>& rowNames,
                 const std::vector<std::string>& columnNames, std::span<const double> values, OutputBuffer& out) {
  out << '\n' << title << "\n\n";
  std::vector<std::string> headings = {""};
  headings.insert(headings.end(), columnNames.begin(), columnNames.end());
  std::vector<bool> numeric(headings.size(), true);
  numeric.front() = false;
  AlignedTable table(std::move(headings), std::move(numeric));
  const std::size_t rows = rowNames.size();
  for (std::size_t r = 0; r < rows; ++r) {
    std::vector<std::string> row = {rowNames[r]};
    for (std::size_t c = 0; c < columnNames.size(); ++c) row.push_back(ThreeDecimals(values[c * rows + r]));
    table.Add(std::move(row));
  }
  table.Write(out);
}

}  // namespace tandelo::reports
