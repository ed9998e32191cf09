/*
 * Words the help text of the format option, listing plain formats apart from those that make
 * tables.
 */
#include "requests/format_rows.h"

#include <cstddef>

namespace tandelo::requests {

std::string FormatHelp(std::span<const Choice<ReportFormat>> formats) {
  std::string plain;
  std::string tables;
  for (const Choice<ReportFormat>& format : formats) {
    std::string& list = IsTableFormat(format.value) ? tables : plain;
    list.append(list.empty() ? "" : ", ").append(format.text.key);
  }
  if (tables.empty()) {
    // Without tables the last comma becomes "or": "text, csv, json" turns into "text, csv or
    // json".
    const std::size_t last = plain.rfind(", ");
    return last == std::string::npos ? plain : plain.replace(last, 2, " or ");
  }
  return plain + "; a table for a paper: " + tables;
}

}  // namespace tandelo::requests
