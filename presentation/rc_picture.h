// The coloured rc matrix as every picture of it draws it: each cell's colour and text, the
// matched pairs framed, the colour key, the factor names. The Compare Solutions window paints
// it with Qt, the web page writes it as SVG (rc_picture_svg.h); the Compare Groups window
// colours its tables by the same cells.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "presentation/rc_colours.h"
#include "solutions/comparison.h"

namespace tandelo::presentation {

// The colour of a cell and whether its text is white over it.
struct CellColour {
  Rgb background;
  bool lightText = false;
};

CellColour CellColourOf(double rc);

// rc to two decimals with its sign, as a matrix cell shows it: "+.93", "-.12".
std::string RcCellText(double rc);

struct RcCell {
  double rc = 0.0;
  CellColour colour;
  std::string text;  // RcCellText
  bool matched = false;
};

// One step of the colour key, from -1 to +1; the ends and the middle carry a label.
struct KeyStep {
  double rc = 0.0;
  Rgb colour;
  std::string_view label;  // "-1", "0", "+1", or empty
};

// The key's steps are the anchors of the colour scale, between which it runs straight, so
// that a gradient through them is the scale itself.
inline constexpr double kKeyStep = 0.2;
std::vector<KeyStep> ColourKey();

struct RcPicture {
  std::vector<std::string> rowNames;     // A's factors
  std::vector<std::string> columnNames;  // B's factors
  std::vector<RcCell> cells;             // row by row
  std::vector<std::pair<std::size_t, std::size_t>> frames;  // the matched pairs: row, column

  std::size_t Rows() const { return rowNames.size(); }
  std::size_t Columns() const { return columnNames.size(); }
  const RcCell& At(std::size_t row, std::size_t column) const { return cells[row * Columns() + column]; }
};

RcPicture RcPictureOf(const solutions::Comparison& comparison);

}  // namespace tandelo::presentation
