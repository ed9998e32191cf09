#include "presentation/svg_text.h"

#include <cmath>
#include <cstddef>

#include "engine/number_text.h"

namespace tandelo::presentation {

std::string HexColour(Rgb colour) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text = "#";
  for (const int channel : {colour.red, colour.green, colour.blue}) {
    text += kDigits[static_cast<std::size_t>(channel / 16)];
    text += kDigits[static_cast<std::size_t>(channel % 16)];
  }
  return text;
}

std::string EscapedXml(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string Px(double value) { return SignificantText(std::round(value * 10.0) / 10.0, 6); }

std::string SvgDocumentStart(const PictureFrame& frame, std::string_view title, Rgb text, Rgb background) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(frame.width) + "\" height=\"" + Px(frame.height) +
         "\" viewBox=\"0 0 " + Px(frame.width) + ' ' + Px(frame.height) +
         "\" font-family=\"sans-serif\" font-size=\"12\" fill=\"" + HexColour(text) + "\">\n";
  svg += "<title>" + EscapedXml(title) + "</title>\n";
  // The background in pixels: Qt's SVG renderer reads a width of 100% as 100 pixels.
  svg += "<rect width=\"" + Px(frame.width) + "\" height=\"" + Px(frame.height) + "\" fill=\"" +
         HexColour(background) + "\"/>\n";
  svg += "<text x=\"" + Px(frame.plotLeft) + "\" y=\"22\" font-size=\"15\" font-weight=\"bold\">" + EscapedXml(title) +
         "</text>\n";
  return svg;
}

}  // namespace tandelo::presentation
