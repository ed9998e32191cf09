/*
 * Translates between layouts, their option keys and their display names by searching one constant
 * table, so the key reported for a listed layout reads back to that layout.
 */
#include "solutions/matrix_layout.h"

#include <array>

namespace tandelo::solutions {

namespace {

struct LayoutNames {
  MatrixLayout layout;
  std::string_view key;
  std::string_view name;
};

// Row order sets the order of LayoutKeyList and LayoutKeys. Keys must stay distinct, because
// LayoutFromKey returns the first match.
constexpr std::array<LayoutNames, 5> kLayouts = {{
    {MatrixLayout::kDelimited, "delimited", "delimited table"},
    {MatrixLayout::kRPrinted, "r-printed", "R printed loadings"},
    {MatrixLayout::kPsychPrinted, "psych", "psych fa printout"},
    {MatrixLayout::kSpssTable, "spss", "SPSS table"},
    {MatrixLayout::kJamoviJaspTable, "jamovi", "jamovi or JASP table"},
}};

const LayoutNames& NamesOf(MatrixLayout layout) {
  for (const LayoutNames& names : kLayouts) {
    if (names.layout == layout) return names;
  }
  // Reached only by a value without a row, which then goes by the delimited table's names.
  return kLayouts.front();
}

}  // namespace

std::string_view LayoutName(MatrixLayout layout) { return NamesOf(layout).name; }
std::string_view LayoutKey(MatrixLayout layout) { return NamesOf(layout).key; }

// The match is exact, case included: "spss" gives kSpssTable, "SPSS" gives nullopt.
std::optional<MatrixLayout> LayoutFromKey(std::string_view key) {
  for (const LayoutNames& names : kLayouts) {
    if (names.key == key) return names.layout;
  }
  return std::nullopt;
}

std::vector<std::string> LayoutKeyList() {
  std::vector<std::string> keys;
  for (const LayoutNames& names : kLayouts) keys.emplace_back(names.key);
  return keys;
}

std::string LayoutKeys() {
  std::string joined;
  // The text is empty only before the first key, so no separator leads or trails.
  for (const std::string& key : LayoutKeyList()) joined.append(joined.empty() ? "" : ", ").append(key);
  return joined;
}

bool HidesSmallLoadings(MatrixLayout layout) {
  return layout == MatrixLayout::kRPrinted || layout == MatrixLayout::kPsychPrinted ||
         layout == MatrixLayout::kSpssTable || layout == MatrixLayout::kJamoviJaspTable;
}

}  // namespace tandelo::solutions
