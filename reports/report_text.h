// Small text helpers the comparison reports share; none depends on the locale. Numbers are
// written by the engine's number texts (engine/number_text.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tandelo::reports {

// One CSV field (RFC 4180): quoted when it holds a comma, a quote or a line break, with
// every quote doubled.
std::string CsvField(std::string_view text);

// A count with its noun: "1 factor", "5 factors".
std::string Counted(std::size_t count, std::string_view one, std::string_view many);

// How many characters of a UTF-8 text a terminal shows (continuation bytes not counted).
std::size_t DisplayWidth(std::string_view text);

// The text padded with blanks on the left (right-aligned) or right to the width.
std::string PadLeft(std::string_view text, std::size_t width);
std::string PadRight(std::string_view text, std::size_t width);

// How many characters of a number text stand before its decimal point, and from the point
// to the end; a text without a point has them all before it.
std::pair<std::size_t, std::size_t> AroundPoint(std::string_view text);

// The texts of one column of numbers padded so that their decimal points line up: blanks
// in front up to the most characters any has before its point, and behind up to the most
// any has after it. A text without a point ("1", "-") lines up its end with the points.
void AlignOnPoint(std::vector<std::string>& texts);

// Each name in the form `quote` gives it (a CSV field, a JSON string), worked out once.
template <typename Quote>
std::vector<std::string> QuotedNames(const std::vector<std::string>& names, Quote quote) {
  std::vector<std::string> quoted;
  quoted.reserve(names.size());
  for (const std::string& name : names) quoted.push_back(quote(name));
  return quoted;
}

}  // namespace tandelo::reports
