/*
 * Draws the group table as one SVG string, estimating widths from character counts because no text
 * can be measured here. FactorTableOf supplies the texts and the rc of each cell; the left margin,
 * cell width, top and key position are worked out from them first, and every coordinate follows
 * from those. The opening, headings, rows and colour key are then appended in that order, and the
 * root element is closed last.
 */
#include "presentation/group_picture_svg.h"

#include <algorithm>
#include <cstddef>

#include "presentation/group_tables.h"
#include "presentation/rc_picture.h"
#include "presentation/rc_picture_svg.h"
#include "presentation/svg_text.h"
#include "solutions/utf8_text.h"

namespace tandelo::presentation {
namespace {

// Widths by characters of a 12-pixel sans-serif face, wide enough for its widest digits.
constexpr std::size_t kCharacterWidth = 8;
constexpr std::size_t kRowHeight = 26;

// Counts characters, as size() would count the bytes of UTF-8 and make accented labels too wide.
std::size_t Characters(const std::string& text) { return solutions::CharacterCount(text); }

}  // namespace

std::string GroupPictureSvg(const solutions::GroupComparison& comparison) {
  const GroupTable table = FactorTableOf(comparison);
  std::size_t labelCharacters = 1;
  for (const std::string& name : table.rows) labelCharacters = std::max(labelCharacters, Characters(name));
  std::size_t cellCharacters = 1;
  for (const std::string& name : table.columns) cellCharacters = std::max(cellCharacters, Characters(name));
  for (const auto& row : table.cells) {
    for (const GroupTableCell& cell : row) cellCharacters = std::max(cellCharacters, Characters(cell.text));
  }
  // The label column grows up to 40 characters: a longest label of 10 gives 16 + 80 + 12 = 108
  // pixels, one of 50 gives 348.
  const std::size_t left = 16 + kCharacterWidth * std::min<std::size_t>(labelCharacters, 40) + 12;
  // One width serves all columns, set by the longest heading or cell: 14 characters give 14 * 8 +
  // 16 = 128 pixels.
  const std::size_t cellWidth = kCharacterWidth * cellCharacters + 16;
  const std::size_t top = 40 + kRowHeight;
  // Three groups put the key at 66 + 3 * 26 + 24 = 168.
  const std::size_t keyTop = top + table.rows.size() * kRowHeight + 24;
  const std::string title = "Congruence rc with the target: " + comparison.TargetLabel();
  // The title's bold 15-pixel face takes about 9 pixels a character; the colour key 326 pixels.
  const std::size_t width = std::max<std::size_t>({left + table.columns.size() * cellWidth, 9 * Characters(title), 328}) + 32;
  const std::size_t height = keyTop + 48;

  std::string svg = RcPictureOpening(width, height, title);
  for (std::size_t f = 0; f < table.columns.size(); ++f) {
    svg += "<text x=\"" + std::to_string(left + f * cellWidth + cellWidth / 2) + "\" y=\"" + std::to_string(top - 8) +
           "\" text-anchor=\"middle\">" + EscapedXml(table.columns[f]) + "</text>\n";
  }
  for (std::size_t g = 0; g < table.rows.size(); ++g) {
    const std::size_t y = top + g * kRowHeight;
    svg += "<text x=\"16\" y=\"" + std::to_string(y + kRowHeight / 2 + 4) + "\">" + EscapedXml(table.rows[g]) + "</text>\n";
    for (std::size_t f = 0; f < table.cells[g].size(); ++f) {
      const GroupTableCell& cell = table.cells[g][f];
      // The rc is read without a test because FactorTableOf sets it in every cell. A table with
      // undefined congruences could not be drawn by this loop.
      const CellColour colour = CellColourOf(*cell.rc);
      const std::size_t x = left + f * cellWidth;
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(cellWidth) + "\" height=\"" +
             std::to_string(kRowHeight) + "\" fill=\"" + HexColour(colour.background) + "\" stroke=\"#c8c8c8\"/>";
      // xml:space keeps the run of spaces between the rc and its verdict, which SVG would
      // otherwise collapse into one.
      svg += "<text x=\"" + std::to_string(x + cellWidth / 2) + "\" y=\"" + std::to_string(y + kRowHeight / 2 + 4) +
             "\" text-anchor=\"middle\" xml:space=\"preserve\" fill=\"" + (colour.lightText ? "#ffffff" : "#000000") +
             "\">" + EscapedXml(cell.text) + "</text>\n";
    }
  }
  svg += ColourKeySvg(keyTop);
  svg += "</svg>\n";
  return svg;
}

}  // namespace tandelo::presentation
