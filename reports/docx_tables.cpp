/*
 * Turns finished tables into a Word document by building WordprocessingML as strings from the
 * inside out: runs go into paragraphs and cells, cells into rows, rows into a table, and the
 * tables into one document body. Type size and page orientation are chosen once for all tables,
 * before any of them is written. The body is then zipped with four fixed parts that tell Word what
 * the package holds and where to find it. Elements are appended in the order the schema
 * prescribes, which matters when a property is added.
 */
#include <cmath>
#include <string>
#include <vector>

#include "reports/markup_text.h"
#include "reports/table_writers.h"
#include "reports/zip_package.h"

namespace tandelo::reports {

namespace {

constexpr std::string_view kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Put before every part of the package. It must be the first thing in a part, so the constants
// below leave it out.
constexpr std::string_view kWordDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Word measures in twentieths of a point, type in half points.
std::string Twips(double points) { return std::to_string(std::lround(points * 20)); }

// A size of 12 points is written as 24. The space attribute keeps blanks at the ends of a run,
// without which the lone space after "Note." could be lost.
std::string WordRun(const TextRun& run, int typePoints) {
  std::string properties;
  if (run.bold) properties += "<w:b/>";
  if (run.italic) properties += "<w:i/>";
  properties += "<w:sz w:val=\"" + std::to_string(2 * typePoints) + "\"/>";
  return "<w:r><w:rPr>" + properties + "</w:rPr><w:t xml:space=\"preserve\">" + XmlText(run.text) + "</w:t></w:r>";
}

// A paragraph outside the table; `keepNext` holds it on the page of what follows, `indent`
// keeps it that far from the right margin.
std::string WordParagraph(const RichText& text, int typePoints, bool keepNext, int spaceAfterPoints = 0,
                      double indent = 0.0) {
  std::string xml = "<w:p><w:pPr>";
  if (keepNext) xml += "<w:keepNext/>";
  xml += "<w:spacing w:before=\"0\" w:after=\"" + Twips(spaceAfterPoints) + "\"/>";
  if (indent > 0) xml += "<w:ind w:right=\"" + Twips(indent) + "\"/>";
  xml += "</w:pPr>";
  for (const TextRun& run : text) xml += WordRun(run, typePoints);
  return xml + "</w:p>";
}

// The rules: above the first header row, below the last and below the last body row.
struct WordRules {
  // Both false, as for a body row before the last, leaves the cell without borders.
  bool above = false;
  bool below = false;
};

// `width` is that of all the columns the cell spans, already added up by WordRow.
std::string WordCell(const TableCell& cell, double width, WordRules rules, int typePoints) {
  std::string xml = "<w:tc><w:tcPr><w:tcW w:w=\"" + Twips(width) + "\" w:type=\"dxa\"/>";
  if (cell.span > 1) xml += "<w:gridSpan w:val=\"" + std::to_string(cell.span) + "\"/>";
  if (rules.above || rules.below) {
    xml += "<w:tcBorders>";
    // Border sizes are in eighths of a point, unlike type sizes, so 8 draws a rule one point
    // thick.
    if (rules.above) xml += "<w:top w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"000000\"/>";
    if (rules.below) xml += "<w:bottom w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"000000\"/>";
    xml += "</w:tcBorders>";
  }
  // The paragraph is written even for a cell without text, since Word requires one in each cell.
  xml += "<w:noWrap/><w:vAlign w:val=\"bottom\"/></w:tcPr><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/>";
  xml += cell.align == CellAlign::Left ? "<w:jc w:val=\"left\"/>" : "<w:jc w:val=\"center\"/>";
  xml += "</w:pPr>";
  for (const TextRun& run : cell.text) xml += WordRun(run, typePoints);
  return xml + "</w:p></w:tc>";
}

// `column` is the grid column where the next cell starts. With widths 100, 50 and 50, a cell of
// span 1 gets 100 and a following cell of span 2 gets 50 + 50 = 100. A row is kept from splitting
// across pages, and header rows are repeated where a table runs on to another page.
std::string WordRow(const TableRow& row, const std::vector<double>& widths, WordRules rules, bool header, int typePoints) {
  std::string xml = "<w:tr><w:trPr><w:cantSplit/>";
  if (header) xml += "<w:tblHeader/>";
  xml += "</w:trPr>";
  std::size_t column = 0;
  for (const TableCell& cell : row) {
    double width = 0.0;
    // The second condition stops a span that reaches past the last column from reading beyond the
    // widths.
    for (std::size_t c = column; c < column + cell.span && c < widths.size(); ++c) width += widths[c];
    xml += WordCell(cell, width, rules, typePoints);
    column += cell.span;
  }
  return xml + "</w:tr>";
}

std::string WordTable(const PaperTable& table, int typePoints) {
  // Measured at the type size the cells are set in. The table's total, its grid and its cells all
  // come from these widths, so they agree but for rounding to twips.
  const std::vector<double> widths = ColumnWidthsPoints(table, typePoints);
  double total = 0.0;
  for (const double width : widths) total += width;
  const std::string padding = Twips(CellPaddingPoints(typePoints));
  std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"" + Twips(total) +
                    "\" w:type=\"dxa\"/><w:tblCellMar><w:left w:w=\"" + padding +
                    "\" w:type=\"dxa\"/><w:right w:w=\"" + padding + "\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>";
  xml += "<w:tblGrid>";
  for (const double width : widths) xml += "<w:gridCol w:w=\"" + Twips(width) + "\"/>";
  xml += "</w:tblGrid>";
  for (std::size_t r = 0; r < table.header.size(); ++r) {
    // A single header row is both first and last, and gets both rules.
    xml += WordRow(table.header[r], widths, {.above = r == 0, .below = r + 1 == table.header.size()}, true, typePoints);
  }
  for (std::size_t r = 0; r < table.body.size(); ++r) {
    // With an empty body no row is written here, and the rule below the header closes the table.
    xml += WordRow(table.body[r], widths, {.below = r + 1 == table.body.size()}, false, typePoints);
  }
  return xml + "</w:tbl>";
}

std::string WordDocument(std::span<const PaperTable> tables) {
  // One fit serves all tables because the document has a single section, whose page size holds for
  // every page.
  const PageFit fit = FitOnPage(tables);
  // For the table's number and title, which keep this size even when the table and its note are
  // set in another.
  constexpr int kTextPoints = 12;
  std::string xml = std::string(kWordDeclaration) + "<w:document xmlns:w=\"" + std::string(kWordNamespace) + "\"><w:body>";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const PaperTable& table = tables[t];
    // Each table after the first starts on a new page.
    if (t > 0) xml += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    // Both lines are kept with what follows, so the number stays with the title and the title with
    // the table's start.
    xml += WordParagraph({{.text = "Table " + std::to_string(table.number), .bold = true}}, kTextPoints, true, 12);
    xml += WordParagraph({{.text = table.title, .italic = true}}, kTextPoints, true, 12);
    xml += WordTable(table, fit.typePoints);
    if (!table.note.empty()) {
      // The label and the space after it are separate runs, so that the italics end before the
      // note's own text.
      RichText note = {{.text = "Note.", .italic = true}, {.text = " "}};
      note.insert(note.end(), table.note.begin(), table.note.end());
      xml += WordParagraph(note, fit.typePoints, false, 0, NoteIndentPoints(table, fit));
    }
  }
  // Word takes width and height as given and does not swap them for the orient attribute, so a
  // landscape page needs both the swap and the attribute.
  const std::string width = Twips(fit.landscape ? kPageHeightPoints : kPageWidthPoints);
  const std::string height = Twips(fit.landscape ? kPageWidthPoints : kPageHeightPoints);
  const std::string margin = Twips(kMarginPoints);
  // The section's properties must be the last element of the body.
  xml += "<w:sectPr><w:pgSz w:w=\"" + width + "\" w:h=\"" + height + "\"" +
         (fit.landscape ? " w:orient=\"landscape\"" : "") + "/><w:pgMar w:top=\"" + margin + "\" w:right=\"" + margin +
         "\" w:bottom=\"" + margin + "\" w:left=\"" + margin +
         "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
  return xml + "</w:body></w:document>\n";
}

// Gives the type of each part, by extension or by name. The two names must match the paths in
// WriteDocxTables, with a slash in front.
constexpr std::string_view kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>\n";

// Word starts here to find the main document. The target is relative to the package's root.
constexpr std::string_view kPackageRelations =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>\n";

// This target is relative to the folder of document.xml, so it means word/styles.xml.
constexpr std::string_view kDocumentRelations =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>\n";

// Times New Roman at 12 points, single spaced, as APA's manuscripts are set.
constexpr std::string_view kStyles =
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
    "w:cs=\"Times New Roman\" w:eastAsia=\"Times New Roman\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>"
    "<w:lang w:val=\"en-US\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
    "</w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
    "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
    "<w:bottom w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
    "</w:styles>\n";

}  // namespace

// The whole document and its archive are built in memory before anything is written to `out`.
void WriteDocxTables(std::span<const PaperTable> tables, OutputBuffer& out) {
  const std::string declaration(kWordDeclaration);
  // WordDocument brings its own declaration, so that part is the one not given it here.
  const std::vector<PackagePart> parts = {
      {"[Content_Types].xml", declaration + std::string(kContentTypes)},
      {"_rels/.rels", declaration + std::string(kPackageRelations)},
      {"word/document.xml", WordDocument(tables)},
      {"word/_rels/document.xml.rels", declaration + std::string(kDocumentRelations)},
      {"word/styles.xml", declaration + std::string(kStyles)},
  };
  out << ZipArchive(parts);
}

}  // namespace tandelo::reports
