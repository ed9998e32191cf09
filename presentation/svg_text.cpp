/*
 * Turns colours, texts and coordinates into pieces of an SVG document and writes the opening of
 * one. A title passes through EscapedXml, which first has ValidUtf8 replace malformed bytes, so
 * that its own loop may assume whole UTF-8 characters. ValidUtf8 in turn walks the text by the
 * lengths CharacterLength reports. SvgDocumentStart puts these together and leaves the svg element
 * open for its caller.
 */
#include "presentation/svg_text.h"

#include <cmath>
#include <cstddef>

#include "engine/number_text.h"

namespace tandelo::presentation {

namespace {

constexpr std::string_view kReplacement = "\uFFFD";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 character at text[at], or 0 when the byte starts none.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  // Read as unsigned: where char is signed, a byte of 0x80 or more would come out negative and
  // pass for ASCII below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, narrower after some first bytes
  unsigned char high = 0xBF;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;   // no overlong forms
    if (first == 0xED) high = 0x9F;  // no surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // The length is tested first, so that a character cut off by the end of the text never has its
  // second byte read. In E0 80 80 the second byte lies below low = A0, and the result is 0.
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsContinuation(byte(k))) return 0;
  }
  return length;
}

}  // namespace

std::string HexColour(Rgb colour) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text = "#";
  // Each channel must lie in 0 to 255, since the quotient by 16 picks one of sixteen digits: 200
  // gives 12 and 8, "c8".
  for (const int channel : {colour.red, colour.green, colour.blue}) {
    text += kDigits[static_cast<std::size_t>(channel / 16)];
    text += kDigits[static_cast<std::size_t>(channel % 16)];
  }
  return text;
}

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = CharacterLength(text, at);
    if (length == 0) {
      valid += kReplacement;
      // Only one byte is passed over, so a valid character right behind a broken one survives: E2
      // 82 41 gives two replacements, then "A".
      ++at;
    } else {
      valid += text.substr(at, length);
      at += length;
    }
  }
  return valid;
}

std::string EscapedXml(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  std::string escaped;
  escaped.reserve(valid.size());
  for (std::size_t at = 0; at < valid.size(); ++at) {
    const char c = valid[at];
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\t': case '\n': case '\r': escaped += c; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          escaped += kReplacement;
        } else if (valid.compare(at, 3, "\xEF\xBF\xBE") == 0 || valid.compare(at, 3, "\xEF\xBF\xBF") == 0) {
          escaped += kReplacement;
          // The loop's own step passes the third byte of the character.
          at += 2;
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

// Scaling by ten rounds to tenths: 12.34 becomes 123.4, then 123, then 12.3.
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
