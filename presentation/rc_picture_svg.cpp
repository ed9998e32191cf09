#include "presentation/rc_picture_svg.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "presentation/svg_text.h"
#include "solutions/utf8_text.h"

namespace tandelo::presentation {
namespace {

constexpr std::size_t kKeyCellWidth = 26;

// The characters of the longest name, at least 1 and at most 40.
std::size_t Longest(const std::vector<std::string>& names) {
  std::size_t most = 1;
  for (const std::string& name : names) most = std::max(most, solutions::CharacterCount(name));
  return std::min<std::size_t>(most, 40);
}

std::string Number(std::size_t value) { return std::to_string(value); }

}  // namespace

std::string RcPictureSvg(const RcPicture& picture, bool cellTexts) {
  const std::size_t width = cellTexts ? 48 : 10;
  const std::size_t height = cellTexts ? 26 : 10;
  const std::size_t left = 16 + 8 * Longest(picture.rowNames);
  const std::size_t top = 40 + 8 * Longest(picture.columnNames);
  const std::size_t keyTop = top + picture.Rows() * height + 24;
  const std::size_t pictureWidth = std::max<std::size_t>(left + picture.Columns() * width + 16, 360);
  const std::size_t pictureHeight = keyTop + 48;

  std::string svg = RcPictureOpening(pictureWidth, pictureHeight, "Coefficient of congruence rc (rows: A, columns: B)");
  for (std::size_t fb = 0; fb < picture.Columns(); ++fb) {
    const std::size_t x = left + fb * width + width / 2 + 4;
    svg += "<text transform=\"translate(" + Number(x) + " " + Number(top - 6) + ") rotate(-90)\">" +
           EscapedXml(picture.columnNames[fb]) + "</text>\n";
  }
  for (std::size_t fa = 0; fa < picture.Rows(); ++fa) {
    const std::size_t y = top + fa * height;
    svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(y + height / 2 + 4) + "\" text-anchor=\"end\">" +
           EscapedXml(picture.rowNames[fa]) + "</text>\n";
    for (std::size_t fb = 0; fb < picture.Columns(); ++fb) {
      const RcCell& cell = picture.At(fa, fb);
      const std::size_t x = left + fb * width;
      svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) + "\" height=\"" +
             Number(height) + "\" fill=\"" + HexColour(cell.colour.background) + "\"/>";
      if (cellTexts) {
        svg += "<text x=\"" + Number(x + width / 2) + "\" y=\"" + Number(y + height / 2 + 4) +
               "\" text-anchor=\"middle\" fill=\"" + (cell.colour.lightText ? "#ffffff" : "#000000") + "\">" +
               cell.text + "</text>";
      }
      svg += '\n';
    }
  }
  for (const auto& [row, column] : picture.frames) {
    svg += "<rect x=\"" + Number(left + column * width + 1) + "\" y=\"" + Number(top + row * height + 1) +
           "\" width=\"" + Number(width - 2) + "\" height=\"" + Number(height - 2) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
  }
  svg += ColourKeySvg(keyTop);
  svg += "</svg>\n";
  return svg;
}

std::string RcPictureOpening(std::size_t width, std::size_t height, std::string_view title) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         Number(width) + "\" height=\"" + Number(height) +
         "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
         "<text x=\"16\" y=\"22\" font-size=\"15\" font-weight=\"bold\">" +
         EscapedXml(title) + "</text>\n";
}

std::string ColourKeySvg(std::size_t top) {
  std::string svg = "<text x=\"16\" y=\"" + Number(top + 14) + "\">rc</text>\n";
  const std::vector<KeyStep> key = ColourKey();
  for (std::size_t step = 0; step < key.size(); ++step) {
    svg += "<rect x=\"" + Number(40 + step * kKeyCellWidth) + "\" y=\"" + Number(top) + "\" width=\"" +
           Number(kKeyCellWidth) + "\" height=\"18\" fill=\"" + HexColour(key[step].colour) + "\"/>\n";
  }
  for (std::size_t step = 0; step < key.size(); ++step) {
    if (key[step].label.empty()) continue;
    svg += "<text x=\"" + Number(40 + step * kKeyCellWidth + kKeyCellWidth / 2) + "\" y=\"" + Number(top + 36) +
           "\" text-anchor=\"middle\">" + std::string(key[step].label) + "</text>\n";
  }
  return svg;
}

}  // namespace tandelo::presentation
