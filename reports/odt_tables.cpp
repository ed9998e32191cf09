/*
 * Builds an OpenDocument text file with the tables and writes it out as one zip archive. The
 * content part gathers its styles and its body in two strings during a single pass over the
 * tables, because the styles stand first in the XML but depend on each table's widths. Body and
 * styles are tied together by name alone, so a name used in a cell, column or paragraph must be
 * spelt just as it is where the style is declared. Page size, margins and typeface go into a
 * separate styles part.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "reports/markup_text.h"
#include "reports/table_writers.h"
#include "reports/zip_package.h"

namespace tandelo::reports {

namespace {

constexpr std::string_view kOdfDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view kOdfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\"";

std::string OdfPoints(double points) { return PictureText(points, "#####0.##") + "pt"; }

// Text for a paragraph: OpenDocument folds runs of blanks into one unless they are marked.
std::string OdfSpacedText(std::string_view text) {
  const std::string escaped = XmlText(text);
  // Blanks are counted, not copied, until another character or the end of the text shows how long
  // the run is.
  std::string xml;
  std::size_t blanks = 0;
  // After a character the first blank is written plainly and the rest as one element: "a", three
  // blanks and "b" give a plain blank and a text:s of 2. At the start of the text or after a tag a
  // plain blank could be folded away, so the whole run goes into the element. A closing > can only
  // belong to a tag, as those in the text are already entities.
  const auto flush = [&] {
    if (blanks == 0) return;
    if (!xml.empty() && xml.back() != '>') {
      xml += ' ';
      --blanks;
    }
    if (blanks > 0) xml += "<text:s text:c=\"" + std::to_string(blanks) + "\"/>";
    blanks = 0;
  };
  // Going through the escaped text bytewise is sound: entities hold no blanks, and no byte of a
  // longer UTF-8 character equals an ASCII one.
  for (const char c : escaped) {
    if (c == ' ') {
      ++blanks;
      continue;
    }
    flush();
    if (c == '\t') {
      xml += "<text:tab/>";
    } else if (c == '\n' || c == '\r') {
      xml += "<text:line-break/>";
    } else {
      xml += c;
    }
  }
  // Blanks at the end of the text are still pending here and would be lost.
  flush();
  return xml;
}

std::string OdfRuns(const RichText& text) {
  std::string xml;
  for (const TextRun& run : text) {
    // A span names one style, so bold with italics needs a style of its own and has to be tested
    // first.
    const std::string_view style = run.bold && run.italic ? "BoldItalic" : run.bold ? "Bold" : run.italic ? "Italic" : "";
    // Each run is spaced on its own, so a blank that begins a run is written as an element and
    // survives next to the span before it.
    xml += style.empty() ? OdfSpacedText(run.text)
                         : "<text:span text:style-name=\"" + std::string(style) + "\">" + OdfSpacedText(run.text) +
                               "</text:span>";
  }
  return xml;
}

std::string OdfParagraph(std::string_view style, const RichText& text) {
  return "<text:p text:style-name=\"" + std::string(style) + "\">" + OdfRuns(text) + "</text:p>";
}

// The cell styles by their rules: none, above, below, both.
std::string_view OdfCellStyle(bool above, bool below) {
  return above && below ? "CellRules" : above ? "CellTop" : below ? "CellBottom" : "Cell";
}

std::string OdfRow(const TableRow& row, bool above, bool below) {
  std::string xml = "<table:table-row>";
  for (const TableCell& cell : row) {
    // The rules belong to the row: each of its cells gets the same style, so the line runs
    // unbroken across the table.
    xml += "<table:table-cell table:style-name=\"" + std::string(OdfCellStyle(above, below)) + "\"";
    if (cell.span > 1) xml += " table:number-columns-spanned=\"" + std::to_string(cell.span) + "\"";
    xml += " office:value-type=\"string\">" + OdfParagraph(cell.align == CellAlign::Left ? "Left" : "Centre", cell.text) +
           "</table:table-cell>";
    // OpenDocument wants a covered cell for each further column of a span: a span of 3 is followed
    // by two, a span of 1 by none.
    for (std::size_t covered = 1; covered < cell.span; ++covered) xml += "<table:covered-table-cell/>";
  }
  return xml + "</table:table-row>";
}

std::string OdfTable(const PaperTable& table, const std::string& name, const std::vector<double>& widths) {
  std::string xml = "<table:table table:name=\"" + name + "\" table:style-name=\"" + name + "\">";
  // Column styles are numbered from 1, as Table2.1, Table2.2 and so on, in step with their
  // declarations in OdfContent.
  for (std::size_t c = 0; c < widths.size(); ++c) {
    xml += "<table:table-column table:style-name=\"" + name + "." + std::to_string(c + 1) + "\"/>";
  }
  // Rows in this element are repeated at the top of each page the table runs on to.
  xml += "<table:table-header-rows>";
  // The first header row has a rule above and the last one below; a single header row is both and
  // gets CellRules. Comparing r + 1 with the size avoids subtracting from an unsigned count.
  for (std::size_t r = 0; r < table.header.size(); ++r) xml += OdfRow(table.header[r], r == 0, r + 1 == table.header.size());
  xml += "</table:table-header-rows>";
  // Only the last body row has a rule, below it; the line over the body is the one under the
  // header.
  for (std::size_t r = 0; r < table.body.size(); ++r) xml += OdfRow(table.body[r], false, r + 1 == table.body.size());
  return xml + "</table:table>";
}

std::string OdfCellStyles(const PageFit& fit) {
  const std::string padding = OdfPoints(CellPaddingPoints(fit.typePoints));
  std::string xml;
  // All four combinations are declared under the names OdfCellStyle gives, the same function the
  // rows ask, so the two cannot drift apart.
  for (const bool above : {false, true}) {
    for (const bool below : {false, true}) {
      xml += "<style:style style:name=\"" + std::string(OdfCellStyle(above, below)) +
             "\" style:family=\"table-cell\"><style:table-cell-properties fo:padding-top=\"0.5pt\" "
             "fo:padding-bottom=\"0.5pt\" fo:padding-left=\"" + padding + "\" fo:padding-right=\"" + padding +
             "\" fo:border-top=\"" + (above ? "0.75pt solid #000000" : "none") + "\" fo:border-bottom=\"" +
             (below ? "0.75pt solid #000000" : "none") +
             "\" fo:border-left=\"none\" fo:border-right=\"none\" style:vertical-align=\"bottom\"/></style:style>";
    }
  }
  return xml;
}

std::string OdfContent(std::span<const PaperTable> tables, const PageFit& fit) {
  const std::string type = std::to_string(fit.typePoints) + "pt";
  std::string styles = OdfCellStyles(fit);
  // Appends to the styles by reference. It is called again inside the loop for the notes, so the
  // styles are complete only once the last table is done.
  const auto paragraphStyle = [&styles](std::string_view name, std::string_view properties, std::string_view size) {
    styles += "<style:style style:name=\"" + std::string(name) +
              "\" style:family=\"paragraph\"><style:paragraph-properties " + std::string(properties) +
              "/><style:text-properties fo:font-size=\"" + std::string(size) + "\"/></style:style>";
  };
  paragraphStyle("Left", "fo:text-align=\"start\" fo:margin-top=\"0pt\" fo:margin-bottom=\"0pt\"", type);
  paragraphStyle("Centre", "fo:text-align=\"center\" fo:margin-top=\"0pt\" fo:margin-bottom=\"0pt\"", type);
  paragraphStyle("Number", "fo:keep-with-next=\"always\" fo:margin-bottom=\"12pt\"", "12pt");
  paragraphStyle("Title", "fo:keep-with-next=\"always\" fo:margin-bottom=\"12pt\"", "12pt");
  // The same as Number but for the page break before it. Keeping with the next paragraph holds a
  // table's number and title together with what follows them.
  paragraphStyle("NextTable", "fo:break-before=\"page\" fo:keep-with-next=\"always\" fo:margin-bottom=\"12pt\"", "12pt");
  // These are the three names OdfRuns chooses from. They set weight and slant only, so the size
  // still comes from the paragraph around the run.
  for (const auto& [name, properties] : {std::pair{"Bold", "fo:font-weight=\"bold\""},
                                          std::pair{"Italic", "fo:font-style=\"italic\""},
                                          std::pair{"BoldItalic", "fo:font-weight=\"bold\" fo:font-style=\"italic\""}}) {
    styles += "<style:style style:name=\"" + std::string(name) + "\" style:family=\"text\"><style:text-properties " +
              properties + "/></style:style>";
  }
  std::string body;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const PaperTable& table = tables[t];
    // The number is the stem of all of this table's style names, such as Table2, Table2.1 and
    // Table2.Note, so two tables with the same number would declare the same styles twice.
    const std::string name = "Table" + std::to_string(table.number);
    const std::vector<double> widths = ColumnWidthsPoints(table, fit.typePoints);
    // The table's width is the sum of its columns: widths of 100, 50 and 50 give 200pt.
    double total = 0.0;
    for (const double width : widths) total += width;
    styles += "<style:style style:name=\"" + name + "\" style:family=\"table\"><style:table-properties style:width=\"" +
              OdfPoints(total) + "\" table:align=\"left\"/></style:style>";
    for (std::size_t c = 0; c < widths.size(); ++c) {
      styles += "<style:style style:name=\"" + name + "." + std::to_string(c + 1) +
                "\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"" +
                OdfPoints(widths[c]) + "\"/></style:style>";
    }
    // The first table starts where the document does; each later one begins a new page through its
    // style.
    body += OdfParagraph(t == 0 ? "Number" : "NextTable", {{.text = "Table " + std::to_string(table.number), .bold = true}});
    body += OdfParagraph("Title", {{.text = table.title, .italic = true}});
    body += OdfTable(table, name, widths);
    if (!table.note.empty()) {
      // The blank is a run of its own so that only the word before it is italic; the note's own
      // runs follow with their styles kept.
      RichText note = {{.text = "Note.", .italic = true}, {.text = " "}};
      note.insert(note.end(), table.note.begin(), table.note.end());
      const std::string style = name + ".Note";
      // Each note needs its own paragraph style, as the right margin is worked out from its table.
      paragraphStyle(style, "fo:margin-top=\"2pt\" fo:margin-right=\"" + OdfPoints(NoteIndentPoints(table, fit)) + "\"",
                     type);
      body += OdfParagraph(style, note);
    }
  }
  // Joined only now, since the loop was still adding styles for the last table.
  return std::string(kOdfDeclaration) + "<office:document-content" + std::string(kOdfNamespaces) +
         "><office:automatic-styles>" + styles + "</office:automatic-styles><office:body><office:text>" + body +
         "</office:text></office:body></office:document-content>\n";
}

// The page (A4, turned sideways when the tables need it) and the face, Times New Roman.
std::string OdfStyles(const PageFit& fit) {
  // The constants describe the upright page, so a landscape one swaps both; the print orientation
  // below has to change with them.
  const std::string width = OdfPoints(fit.landscape ? kPageHeightPoints : kPageWidthPoints);
  const std::string height = OdfPoints(fit.landscape ? kPageWidthPoints : kPageHeightPoints);
  const std::string margin = OdfPoints(kMarginPoints);
  // The typeface is set here alone: the styles in the content part give sizes, weight and slant
  // but no face. The master page finds its layout by the name Page.
  return std::string(kOdfDeclaration) + "<office:document-styles" + std::string(kOdfNamespaces) +
         "><office:styles><style:default-style style:family=\"paragraph\"><style:text-properties "
         "fo:font-family=\"'Times New Roman'\" style:font-family-generic=\"roman\" fo:font-size=\"12pt\" "
         "fo:language=\"en\" fo:country=\"US\"/></style:default-style></office:styles>"
         "<office:automatic-styles><style:page-layout style:name=\"Page\"><style:page-layout-properties "
         "fo:page-width=\"" + width + "\" fo:page-height=\"" + height + "\" style:print-orientation=\"" +
         (fit.landscape ? "landscape" : "portrait") + "\" fo:margin-top=\"" + margin + "\" fo:margin-bottom=\"" +
         margin + "\" fo:margin-left=\"" + margin + "\" fo:margin-right=\"" + margin +
         "\"/></style:page-layout></office:automatic-styles><office:master-styles><style:master-page "
         "style:name=\"Standard\" style:page-layout-name=\"Page\"/></office:master-styles></office:document-styles>\n";
}

// The manifest repeats this type for the package as a whole, and the two must agree.
constexpr std::string_view kOdfMediaType = "application/vnd.oasis.opendocument.text";

// Lists the parts that make up the document. A part added to the archive needs an entry here as
// well.
constexpr std::string_view kOdfManifest =
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>\n";

}  // namespace

void WriteOdtTables(std::span<const PaperTable> tables, OutputBuffer& out) {
  // One fit serves both XML parts, so the type size and column widths in the content match the
  // page set in the styles.
  const PageFit fit = FitOnPage(tables);
  // OpenDocument wants the mimetype entry first in the archive and stored uncompressed, so that
  // the file's type can be read from its opening bytes; it has to stay at the head of this list.
  const std::vector<PackagePart> parts = {
      {"mimetype", std::string(kOdfMediaType), /*compressed=*/false},
      {"META-INF/manifest.xml", std::string(kOdfDeclaration) + std::string(kOdfManifest)},
      {"content.xml", OdfContent(tables, fit)},
      {"styles.xml", OdfStyles(fit)},
  };
  out << ZipArchive(parts);
}

}  // namespace tandelo::reports
