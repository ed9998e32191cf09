// The writers of the tables for a paper, one for each format, for the reports' own sources:
// each lays the tables out one after another, on pages turned sideways when FitOnPage says so.
#pragma once

#include <span>

#include "reports/output_buffer.h"
#include "reports/paper_table.h"

namespace tandelo::reports {

// A Word document (Office Open XML): a real table with bold runs, its header rows repeated on
// each page.
void WriteDocxTables(std::span<const PaperTable> tables, OutputBuffer& out);
// An OpenDocument text: the same table, its header rows repeated on each page.
void WriteOdtTables(std::span<const PaperTable> tables, OutputBuffer& out);
// A LaTeX document (booktabs rules, longtable, a landscape page where needed).
void WriteLatexTables(std::span<const PaperTable> tables, OutputBuffer& out);
// A web page of its own: a table with a caption, its rules in its style sheet.
void WriteHtmlTables(std::span<const PaperTable> tables, OutputBuffer& out);
// Markdown: the number and title, a pipe table (the header's rows joined into one), the note.
void WriteMarkdownTables(std::span<const PaperTable> tables, OutputBuffer& out);

}  // namespace tandelo::reports
