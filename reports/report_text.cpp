#include "reports/report_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/number_chars.h"

namespace tandelo::reports {

std::string NumberText(double value) {
  if (!std::isfinite(value)) return {};
  char buffer[32];
  const auto end = WriteShortest(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string SignificantText(double value, int digits) {
  if (!std::isfinite(value)) return {};
  char buffer[32];
  const auto end = WriteSignificant(buffer, buffer + sizeof buffer, value, digits).ptr;
  return std::string(buffer, end);
}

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

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

std::string PadLeft(std::string_view text, std::size_t width) {
  const std::size_t shown = DisplayWidth(text);
  return std::string(width > shown ? width - shown : 0, ' ') + std::string(text);
}

std::string PadRight(std::string_view text, std::size_t width) {
  const std::size_t shown = DisplayWidth(text);
  return std::string(text) + std::string(width > shown ? width - shown : 0, ' ');
}

std::pair<std::size_t, std::size_t> AroundPoint(std::string_view text) {
  std::size_t before = 0;
  std::size_t after = 0;
  bool pointSeen = false;
  for (char c : text) {
    pointSeen = pointSeen || c == '.';
    const std::size_t character = (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    before += pointSeen ? 0 : character;
    after += pointSeen ? character : 0;
  }
  return {before, after};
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
    text.insert(0, mostBefore - before, ' ');
    text.append(mostAfter - after, ' ');
  }
}

}  // namespace tandelo::reports
