/*
 * Writes the tables as one LaTeX document, each table a longtable. One page fit is worked out for
 * all of them and handed on to each, so they share type size and orientation. Rows are built cell
 * by cell, with the texts escaped before any command is wrapped around them.
 */
#include <string>

#include "engine/number_text.h"
#include "reports/markup_text.h"
#include "reports/table_writers.h"

namespace tandelo::reports {

namespace {

std::string LatexOf(const RichText& text) { return MarkedUp(text, {LatexText, "\\textit{", "}", "\\textbf{", "}"}); }

// A cell's text; one that begins with [ or * after a row's \\ would be read as its argument.
// A cell across columns keeps the table's edges without their padding, as its columns do.
std::string LatexCell(const TableCell& cell, std::size_t column, std::size_t columns) {
  std::string text = LatexOf(cell.text);
  // The test is on the marked text: a bracket inside an italic run needs no guard, as that text
  // begins with a backslash.
  if (text.starts_with('[') || text.starts_with('*')) text.insert(0, "{}");
  if (cell.span > 1) {
    // In a table of 5 columns, a centred cell of span 2 at column 3 reaches the right edge (3 + 2
    // = 5) and gets c@{}; a left-aligned one at column 0 gets @{}l.
    const std::string alignment = std::string(column == 0 ? "@{}" : "") + (cell.align == CellAlign::Left ? "l" : "c") +
                                  (column + cell.span >= columns ? "@{}" : "");
    text = "\\multicolumn{" + std::to_string(cell.span) + "}{" + alignment + "}{" + text + "}";
  }
  return text;
}

std::string LatexRow(const TableRow& row, std::size_t columns) {
  std::string line;
  std::size_t column = 0;
  for (const TableCell& cell : row) {
    if (column > 0) line += " & ";
    line += LatexCell(cell, column, columns);
    // Counting spans, not cells, keeps the position right for the edge test on later cells.
    column += cell.span;
  }
  return line + " \\\\\n";
}

// LaTeX's Computer Modern is set wider than the Times the page fit measures by, the more so at
// small sizes; its type is taken that much smaller (fix-cm scales it to any size).
std::string LatexTypeSize(int typePoints) {
  // 10 points become 9 on a line of 10.8; 7 points become 5.04 before rounding to the pattern.
  const double points = typePoints * (typePoints >= 8 ? 0.9 : 0.72);
  return "\\fontsize{" + PictureText(points, "0.#") + "}{" + PictureText(points * 1.2, "0.#") + "}\\selectfont";
}

void WriteLatexTable(const PaperTable& table, const PageFit& fit, OutputBuffer& out) {
  const std::size_t columns = table.ColumnCount();
  // Built once and written twice: longtable takes one head for the first page and another for the
  // pages that follow.
  std::string header;
  for (const TableRow& row : table.header) header += LatexRow(row, columns);
  // The caption steps the counter before printing it, so table 3 sets it to 2 first.
  out << "\\setcounter{table}{" << std::to_string(table.number - 1) << "}\n";
  // The brace opens a group that keeps the type size and column padding to this table and its
  // note; the last line written closes it.
  out << "{" << LatexTypeSize(fit.typePoints) << "\n\\setlength{\\tabcolsep}{"
      << PictureText(CellPaddingPoints(fit.typePoints), "0.#") << "pt}\n";
  out << "\\begin{longtable}{@{}l";
  // Five columns give @{}l*{4}{c}@{}; a single column has nothing to repeat.
  if (columns > 1) out << "*{" << std::to_string(columns - 1) << "}{c}";
  out << "@{}}\n";
  out << "\\caption{" << LatexText(table.title) << "}\\label{tab:tandelo-" << std::to_string(table.number)
      << "}\\\\\n";
  out << "\\toprule\n" << header << "\\midrule\n\\endfirsthead\n";
  out << "\\multicolumn{" << std::to_string(columns) << "}{@{}l}{\\textit{Table \\thetable{} (continued)}}\\\\\n";
  out << "\\toprule\n" << header << "\\midrule\n\\endhead\n";
  for (const TableRow& row : table.body) out << LatexRow(row, columns);
  out << "\\bottomrule\n\\end{longtable}\n";
  // The paragraph must end inside the group, or TeX would set the note with the line spacing in
  // force outside it.
  if (!table.note.empty()) out << "\\noindent\\textit{Note.} " << LatexOf(table.note) << "\\par\n";
  out << "}\n";
}

}  // namespace

void WriteLatexTables(std::span<const PaperTable> tables, OutputBuffer& out) {
  const PageFit fit = FitOnPage(tables);
  out << "% Tables for a paper, in APA style, written by Tandelo. Each table is a longtable with\n"
         "% booktabs rules; copy it with its note into a document that loads the same packages.\n"
         "\\RequirePackage{fix-cm}\n"
         "\\documentclass{article}\n"
         "\\usepackage[T1]{fontenc}\n"
         "\\usepackage[utf8]{inputenc}\n"
         "\\usepackage{textcomp}\n"
         "\\usepackage[a4paper,margin=2.54cm]{geometry}\n"
         "\\usepackage{booktabs}\n"
         "\\usepackage{longtable}\n"
         "\\setlength{\\LTleft}{0pt}\n"
         "\\usepackage{pdflscape}\n"
         "\\usepackage[labelfont=bf,labelsep=newline,textfont=it,singlelinecheck=false,justification=raggedright]"
         "{caption}\n"
         "\\begin{document}\n";
  if (fit.landscape) out << "\\begin{landscape}\n";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    if (t > 0) out << "\\clearpage\n";
    WriteLatexTable(tables[t], fit, out);
  }
  if (fit.landscape) out << "\\end{landscape}\n";
  out << "\\end{document}\n";
}

}  // namespace tandelo::reports
