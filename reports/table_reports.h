// The tables for a paper as files: each format's key, file extension and media type, and the
// writing of an analysis's tables in one of them. What tandelo-calc writes with --format docx,
// odt, latex, html or markdown, and what the windows and the page save as tables.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "reports/efa_report.h"
#include "reports/output_buffer.h"
#include "reports/paper_tables.h"
#include "solutions/bootstrap_result.h"
#include "solutions/group_comparison.h"
#include "solutions/two_solution_comparison.h"

namespace tandelo::reports {

enum class TableFormat { Docx, Odt, Latex, Html, Markdown };

struct TableFile {
  TableFormat format;
  std::string_view key;        // as --format takes it: "docx"
  std::string_view extension;  // "docx"
  std::string_view mediaType;
  bool binary;  // a ZIP package rather than text
};

std::span<const TableFile> TableFiles();
// The format of a key ("latex"), or none.
std::optional<TableFormat> TableFormatOfKey(std::string_view key);
// The format whose files take this extension ("tex"), or none.
std::optional<TableFormat> TableFormatOfExtension(std::string_view extension);
const TableFile& FileOf(TableFormat format);

void WriteTables(std::span<const PaperTable> tables, TableFormat format, OutputBuffer& out);

// Table (1), (2) or (3) of the analysis in the format (paper_tables.h). With a bootstrap
// (null: none), table (1) gives each matched pair's interval of rc, that of B's replicates
// rotated toward A (the comparison's own direction); table (2) each group's intervals of rc
// and of the whole congruence.
void WriteTableReport(const solutions::TwoSolutionComparison& comparison, TableFormat format, const TableStyle& style,
                      OutputBuffer& out, const solutions::Bootstrap* bootstrap = nullptr);
void WriteTableReport(const solutions::GroupComparison& comparison, TableFormat format, const TableStyle& style,
                      OutputBuffer& out, const solutions::Bootstrap* bootstrap = nullptr);
void WriteTableReport(const EfaReport& report, TableFormat format, const TableStyle& style, OutputBuffer& out);

}  // namespace tandelo::reports
