// Feeds arbitrary bytes to the loading-matrix and target readers with the layout forced, as
// `--layout` and the windows' layout lists force it, and checks that each reading gives a
// matrix in that layout or an error placed inside the text; and that a text read in the
// layout it was recognised in reads the same when that layout is forced.
// Input layout: the first byte picks the layout (its value modulo the number of layouts, the
// first being none: recognised from the text), its lowest bit after that whether the text is
// read as a target (NA cells unspecified); the rest is the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"
#include "solutions/target_matrix.h"

namespace {

using tandelo::fuzz::Require;
using namespace tandelo::solutions;

std::optional<LoadingMatrix> Read(std::string_view text, bool asTarget, std::optional<MatrixLayout> layout) {
  try {
    LoadingMatrix matrix = asTarget ? ParseTargetMatrix(text, "A", layout) : ParseLoadingMatrix(text, "A", layout);
    Require(matrix.source == "A");
    Require(!layout || matrix.reading.layout == *layout);
    Require(matrix.variableCount >= 2 && matrix.FactorCount() >= 1);
    Require(matrix.loadings.size() == matrix.variableCount * matrix.FactorCount());
    Require(!matrix.HasVariableNames() || matrix.variableNames.size() == matrix.variableCount);
    Require(std::set<std::string>(matrix.factorNames.begin(), matrix.factorNames.end()).size() ==
            matrix.FactorCount());
    for (double loading : matrix.loadings) Require(std::isfinite(loading) || (asTarget && std::isnan(loading)));
    Require(HidesSmallLoadings(matrix.reading.layout) || matrix.reading.blanksReadAsZero == 0);
    Require(!DescribeReading(matrix).empty());
    return matrix;
  } catch (const InputError& error) {
    Require(!error.Problem().empty());
    Require(std::string_view(error.what()).starts_with("A:"));
    const TextPlace place = error.Place();
    if (place.line != 0) Require(place.column >= 1 && static_cast<std::size_t>(place.column) <= text.size() + 1);
    return std::nullopt;
  }
}

bool SameLoadings(const LoadingMatrix& x, const LoadingMatrix& y) {
  if (x.loadings.size() != y.loadings.size()) return false;
  for (std::size_t i = 0; i < x.loadings.size(); ++i) {
    const bool bothUnspecified = std::isnan(x.loadings[i]) && std::isnan(y.loadings[i]);
    if (!bothUnspecified && x.loadings[i] != y.loadings[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  static const std::vector<std::optional<MatrixLayout>> layouts = [] {
    std::vector<std::optional<MatrixLayout>> all = {std::nullopt};
    for (const std::string& key : LayoutKeyList()) all.push_back(LayoutFromKey(key));
    return all;
  }();
  const auto pick = static_cast<unsigned char>(input.front());
  const std::optional<MatrixLayout> layout = layouts[pick % layouts.size()];
  const bool asTarget = (pick / layouts.size()) % 2 == 1;
  const std::string_view text = input.substr(1);

  const std::optional<LoadingMatrix> forced = Read(text, asTarget, layout);
  if (layout) return 0;
  // Recognised: forcing the layout recognised reads the same matrix.
  if (!forced) return 0;
  const std::optional<LoadingMatrix> again = Read(text, asTarget, forced->reading.layout);
  Require(again.has_value());
  Require(again->variableNames == forced->variableNames && again->factorNames == forced->factorNames);
  Require(SameLoadings(*again, *forced));
  return 0;
}
