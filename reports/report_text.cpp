/*
 * Quotes CSV fields and pads UTF-8 text to a width counted in characters, not bytes, so that names
 * with accents still line up. Aligning a column takes two passes: the first measures every text
 * with AroundPoint, the second pads, because no text can be padded before the widest is known.
 */
#include "reports/report_text.h"

#include <algorithm>
#include <string>
#include <utility>

#include "solutions/utf8_text.h"

namespace tandelo::reports {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::size_t DisplayWidth(std::string_view text) { return solutions::CharacterCount(text); }

std::string PadLeft(std::string_view text, std::size_t width) {
  const std::size_t shown = DisplayWidth(text);
  // A text wider than the width comes back whole; the test keeps the unsigned difference from
  // wrapping round to a huge count.
  return std::string(width > shown ? width - shown : 0, ' ') + std::string(text);
}

std::string PadRight(std::string_view text, std::size_t width) {
  const std::size_t shown = DisplayWidth(text);
  return std::string(text) + std::string(width > shown ? width - shown : 0, ' ');
}

std::pair<std::size_t, std::size_t> AroundPoint(std::string_view text) {
  // Without a point find gives npos, which min turns into the text's size: "-" gives {1, 0},
  // "12.50" gives {2, 3}.
  const std::size_t point = std::min(text.find('.'), text.size());
  return {solutions::CharacterCount(text.substr(0, point)), solutions::CharacterCount(text.substr(point))};
}

void AlignOnPoint(std::vector<std::string>& texts) {
  std::size_t mostBefore = 0;
  std::size_t mostAfter = 0;
  for (const std::string& text : texts) {
    const auto [before, after] = AroundPoint(text);
    mostBefore = std::max(mostBefore, before);
    mostAfter = std::max(mostAfter, after);
  }
  for (std::string& text : texts) {
    const auto [before, after] = AroundPoint(text);
    // Beside "12.5" the text "1" gets one blank in front and two behind, so both end 4 wide.
    text.insert(0, mostBefore - before, ' ');
    text.append(mostAfter - after, ' ');
  }
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace tandelo::reports
