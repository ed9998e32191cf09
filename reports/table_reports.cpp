/*
 * Looks up table formats by key, extension or value, and writes an analysis in the chosen one. The
 * WriteTableReport overloads first lay the analysis out as PaperTables, then hand these to
 * WriteTables, which picks the format's writer. None of these functions calls Finish on the buffer
 * itself.
 */
#include "reports/table_reports.h"

#include <array>
#include <optional>

#include "reports/table_writers.h"

namespace tandelo::reports {

namespace {

// Key and extension are separate because they differ for LaTeX ("latex", "tex") and Markdown
// ("markdown", "md"). The first row is also what FileOf falls back on.
constexpr std::array<TableFile, 5> kFiles = {{
    {TableFormat::Docx, "docx", "docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", true},
    {TableFormat::Odt, "odt", "odt", "application/vnd.oasis.opendocument.text", true},
    {TableFormat::Latex, "latex", "tex", "application/x-tex", false},
    {TableFormat::Html, "html", "html", "text/html", false},
    {TableFormat::Markdown, "markdown", "md", "text/markdown", false},
}};

}  // namespace

std::span<const TableFile> TableFiles() { return kFiles; }

// The match is exact: "tex" finds LaTeX, but ".tex" and "TEX" find nothing.
std::optional<TableFormat> TableFormatOfExtension(std::string_view extension) {
  for (const TableFile& file : kFiles) {
    if (file.extension == extension) return file.format;
  }
  return std::nullopt;
}

std::optional<TableFormat> TableFormatOfKey(std::string_view key) {
  for (const TableFile& file : kFiles) {
    if (file.key == key) return file.format;
  }
  return std::nullopt;
}

const TableFile& FileOf(TableFormat format) {
  for (const TableFile& file : kFiles) {
    if (file.format == format) return file;
  }
  // Reached only by a value with no row in kFiles; a reference has to refer to something, so the
  // first row, Docx, stands in.
  return kFiles.front();
}

// A new format needs a case here as well as a row in kFiles: a value that matches no case writes
// nothing.
void WriteTables(std::span<const PaperTable> tables, TableFormat format, OutputBuffer& out) {
  switch (format) {
    case TableFormat::Docx: WriteDocxTables(tables, out); return;
    case TableFormat::Odt: WriteOdtTables(tables, out); return;
    case TableFormat::Latex: WriteLatexTables(tables, out); return;
    case TableFormat::Html: WriteHtmlTables(tables, out); return;
    case TableFormat::Markdown: WriteMarkdownTables(tables, out); return;
  }
}

void WriteTableReport(const solutions::TwoSolutionComparison& comparison, TableFormat format, const TableStyle& style,
                      OutputBuffer& out, const solutions::Bootstrap* bootstrap) {
  const PaperTable table = ComparisonTable(comparison, style, bootstrap);
  // The span only borrows the table, so it is a named local that lives until the writer returns.
  WriteTables(std::span(&table, 1), format, out);
}

void WriteTableReport(const solutions::GroupComparison& comparison, TableFormat format, const TableStyle& style,
                      OutputBuffer& out, const solutions::Bootstrap* bootstrap) {
  const PaperTable table = GroupTable(comparison, style, bootstrap);
  WriteTables(std::span(&table, 1), format, out);
}

void WriteTableReport(const EfaReport& report, TableFormat format, const TableStyle& style, OutputBuffer& out) {
  // The temporary vector lives until the end of this statement, so the span made from it holds for
  // the whole call.
  WriteTables(EfaTables(report, style), format, out);
}

}  // namespace tandelo::reports
