/*
 * Writes paper tables as one HTML page with its styles in the head and a section for each table. A
 * single page fit, worked out over all the tables together, sets type size, cell padding and paper
 * orientation, so it must be known before the head is written. Titles are escaped as plain text,
 * while cells and notes go through the markup helper, which is given the tags for italic and bold
 * runs.
 */
#include <string>

#include "engine/number_text.h"
#include "reports/markup_text.h"
#include "reports/table_writers.h"

namespace tandelo::reports {

namespace {

std::string HtmlOf(const RichText& text) { return MarkedUp(text, {XmlText, "<i>", "</i>", "<b>", "</b>"}); }

// A header cell heads its column (or its group of columns); a body row is headed by its first.
std::string HtmlCell(const TableCell& cell, bool header, bool first) {
  const bool heading = header || first;
  std::string html = heading ? "<th" : "<td";
  // One column is HTML's default, so the attribute is written only for wider cells.
  if (cell.span > 1) html += " colspan=\"" + std::to_string(cell.span) + "\"";
  // A header cell across 3 columns gets the scope colgroup and a single one col; the first cell of
  // a body row gets row, and the cells after it no scope.
  if (heading) html += header ? (cell.span > 1 ? " scope=\"colgroup\"" : " scope=\"col\"") : " scope=\"row\"";
  if (cell.align == CellAlign::Left) html += " class=\"stub\"";
  html += ">" + HtmlOf(cell.text) + (heading ? "</th>" : "</td>");
  return html;
}

std::string HtmlRow(const TableRow& row, bool header) {
  std::string html = "<tr>";
  for (std::size_t c = 0; c < row.size(); ++c) html += HtmlCell(row[c], header, c == 0);
  return html + "</tr>\n";
}

}  // namespace

void WriteHtmlTables(std::span<const PaperTable> tables, OutputBuffer& out) {
  const PageFit fit = FitOnPage(tables);
  const std::string type = std::to_string(fit.typePoints) + "pt";
  // An empty span has no front to read, so the page then takes a general title.
  const std::string title = tables.empty() ? std::string("Tables")
                                           : "Table " + std::to_string(tables.front().number) + ". " +
                                                 tables.front().title;
  // The rules are drawn as cell borders: above the first header row, below the last, and below the
  // last body row. Two header rows therefore have no line between them. In print, each section
  // that follows another starts a new page, so no blank page comes first.
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << XmlText(title)
      << "</title>\n<style>\n"
         "body { font-family: \"Times New Roman\", Times, serif; font-size: 12pt; background: #fff; color: #000; "
         "margin: 2em; }\n"
         "table.apa { border-collapse: collapse; font-size: " << type << "; margin-bottom: .4em; }\n"
         "table.apa caption { caption-side: top; text-align: left; font-size: 12pt; margin-bottom: 1em; }\n"
         "table.apa caption b, table.apa caption i { display: block; }\n"
         "table.apa caption b { margin-bottom: 1em; }\n"
         "table.apa th, table.apa td { font-weight: normal; text-align: center; white-space: nowrap; border: none; "
         "padding: .1em " << PictureText(CellPaddingPoints(fit.typePoints), "0.#") << "pt; vertical-align: bottom; }\n"
         "table.apa th b, table.apa td b { font-weight: bold; }\n"
         "table.apa .stub { text-align: left; }\n"
         "table.apa thead tr:first-child > * { border-top: 1px solid #000; }\n"
         "table.apa thead tr:last-child > * { border-bottom: 1px solid #000; }\n"
         "table.apa tbody tr:last-child > * { border-bottom: 1px solid #000; }\n"
         "p.note { font-size: " << type << "; margin: 0 0 3em; max-width: 60em; }\n"
      << "@page { size: A4" << (fit.landscape ? " landscape" : "") << "; margin: 2.54cm; }\n"
      << "@media print { body { margin: 0; } section + section { break-before: page; } }\n"
         "</style>\n</head>\n<body>\n";
  for (const PaperTable& table : tables) {
    out << "<section>\n<table class=\"apa\">\n<caption><b>Table " << std::to_string(table.number) << "</b><i>"
        << XmlText(table.title) << "</i></caption>\n<thead>\n";
    for (const TableRow& row : table.header) out << HtmlRow(row, true);
    out << "</thead>\n<tbody>\n";
    for (const TableRow& row : table.body) out << HtmlRow(row, false);
    out << "</tbody>\n</table>\n";
    // Without this test a table with no note would still show the word "Note."
    if (!table.note.empty()) out << "<p class=\"note\"><i>Note.</i> " << HtmlOf(table.note) << "</p>\n";
    out << "</section>\n";
  }
  out << "</body>\n</html>\n";
}

}  // namespace tandelo::reports
